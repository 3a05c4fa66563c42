/*
 * Helpers that the wave managers call to choose a spawn point, place an enemy, look for survivors
 * and drop pickups. What must persist between calls, the last point and the search countdown,
 * lives in the caller and is passed by reference. Level data that cannot be used is logged and
 * skipped, so a wave carries on past a broken entry.
 */
#include "game/waves/spawn_rules.h"

#include "platform/base/random.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/assets.h"

namespace waves {

namespace {

// Index ranges of the rules; the upper bound is excluded.
constexpr int kUpperFirst = 1, kMiddleFirst = 4, kLowerFirst = 7, kBorderAfter = 10, kTopOrBottomFirst = 11;
constexpr int kRowSize = 3;

const char* ruleName(SpawnPos rule) {
  const int n = static_cast<int>(rule);
  return n >= 0 && n < 6 ? cs::EnumNames<SpawnPos>::names[n] : "the last point";
}

}  // namespace

// With 13 points, Upper draws 1 to 3, AnyNotBorder 1 to 9, and TopOrBottom 11 or 12. The switch
// has no default, so a rule number outside the enum falls through to -1.
int spawnPointIndex(SpawnPos rule, int pointCount, cs::Random& random) {
  switch (rule) {
    case SpawnPos::Upper: return random.range(kUpperFirst, kUpperFirst + kRowSize);
    case SpawnPos::Middle: return random.range(kMiddleFirst, kMiddleFirst + kRowSize);
    case SpawnPos::Lower: return random.range(kLowerFirst, kLowerFirst + kRowSize);
    case SpawnPos::Any: return random.range(0, pointCount);
    case SpawnPos::AnyNotBorder: return random.range(kUpperFirst, kBorderAfter);
    case SpawnPos::TopOrBottom: return random.range(kTopOrBottomFirst, pointCount);
  }
  return -1;
}

std::string describe(const cs::Behaviour& manager) {
  return manager.type().name + " on \"" + manager.gameObject().path() + "\"";
}

void placeEnemy(const cs::Behaviour& manager, const cs::TemplateRef& enemy, SpawnPos rule,
                const std::vector<cs::ObjectRef>& spawnPoints, cs::ObjectRef& lastPoint) {
  cs::Engine& engine = manager.engine();
  const int count = static_cast<int>(spawnPoints.size());
  const int i = spawnPointIndex(rule, count, engine.random());
  if (i >= 0) {
    // An empty range (too few points) draws its lower bound, which is then
    // past the end of the list.
    if (i >= count || !spawnPoints[i].get()) {
      engine.log().error(describe(manager) + ": no spawn point " + std::to_string(i) + " for the rule " + ruleName(rule) +
                         " (the level gives " + std::to_string(count) + ")");
      return;
    }
    // Stored before the template check, so an entry without EnemyToSpawn still moves the point
    // that a later out-of-range rule reuses.
    lastPoint = spawnPoints[i];
  }
  cs::GameObject* point = lastPoint.get();
  if (!point) {
    engine.log().error(describe(manager) + ": an enemy reuses the last spawn point before any was chosen");
    return;
  }
  if (!enemy) {
    engine.log().error(describe(manager) + ": a wave entry has no EnemyToSpawn");
    return;
  }
  engine.instantiate(*enemy, point->position());
}

bool enemyIsAlive(cs::Engine& engine, float& searchCountdown, const char* tag) {
  // Starting from 1 with frames of 0.25 s, three calls answer true without a search and the fourth
  // one looks. The countdown runs only when this is called, and the end of a wave can be noticed
  // about a second late.
  searchCountdown -= static_cast<float>(engine.time().deltaTime());
  if (searchCountdown > 0) return true;
  searchCountdown = kSearchPeriod;
  return engine.findWithTag(tag) != nullptr;
}

bool dropShowerPickup(const cs::Behaviour& manager, const cs::TemplateRef& coin,
                      const cs::TemplateRef& heart, const std::vector<cs::ObjectRef>& dropPoints) {
  cs::Engine& engine = manager.engine();
  if (dropPoints.empty()) {
    engine.log().error(describe(manager) + ": the coin shower has no drop points (YPos)");
    return false;
  }
  const bool isHeart = engine.random().range(0, kHeartOdds) == 0;
  const cs::TemplateRef& pickup = isHeart ? heart : coin;
  cs::GameObject* point = dropPoints[engine.random().range(0, static_cast<int>(dropPoints.size()))].get();
  if (!pickup) engine.log().error(describe(manager) + (isHeart ? ": no heart to drop" : ": no coin to drop"));
  else if (point) engine.instantiate(*pickup, *point);
  // True even when the pickup or the point is missing, so the caller still counts this drop and
  // its chain ends after the usual number.
  return true;
}

std::string waveLabel(int waveNo) { return "Wave " + std::to_string(waveNo); }

}  // namespace waves
