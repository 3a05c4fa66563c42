// What both wave managers share: the three states of a wave, the rules that
// pick a spawn point by its place in the list, the wait between searches for
// living enemies, and the pickups of the coin shower.
//
// Spawn points are laid out by index: 1-3 high, 4-6 in the middle, 7-9 low,
// 0 and 10 only reached by Any, 11 and above the top-or-bottom points.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/reflect.h"
#include "platform/core/reflect_record.h"

namespace cs {
class Behaviour;
class Engine;
class Random;
}  // namespace cs

namespace waves {

enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2 };

enum class SpawnPos { Upper = 0, Middle = 1, Lower = 2, Any = 3, AnyNotBorder = 4, TopOrBottom = 5 };

// The index a rule draws from `pointCount` points, or -1 for a number outside
// the rules, which reuses the point chosen last. An index may be past the end
// when the list is too short for the rule; the caller checks.
int spawnPointIndex(SpawnPos rule, int pointCount, cs::Random& random);

// Placing one enemy: the point the rule picks (remembered in `lastPoint`),
// the template cloned there with its own rotation. Level data that cannot
// place it (no template, too few points for the rule) logs one error line
// naming the manager and places nothing.
void placeEnemy(const cs::Behaviour& manager, const cs::TemplateRef& enemy, SpawnPos rule,
                const std::vector<cs::ObjectRef>& spawnPoints, cs::ObjectRef& lastPoint);

// The search for living enemies runs at most once a second: between searches
// the answer is "alive". `searchCountdown` carries over between waves.
inline constexpr float kSearchPeriod = 1;
bool enemyIsAlive(cs::Engine& engine, float& searchCountdown, const char* tag);

// The coin shower: 15 pickups, one at once and the rest 0 to 0.5 s apart; a
// heart one time in 20.
inline constexpr int kShowerPickups = 15;
inline constexpr int kHeartOdds = 20;
inline constexpr float kShowerMaxDelay = 0.5f;
// Drops one pickup as a child of a random drop point. Returns false (and
// logs) when the level gives no drop point.
bool dropShowerPickup(const cs::Behaviour& manager, const cs::TemplateRef& coin,
                      const cs::TemplateRef& heart, const std::vector<cs::ObjectRef>& dropPoints);

// "InfiniteSpawnManager on \"Spawner\"", for error lines.
std::string describe(const cs::Behaviour& manager);

// The label text for a wave number.
std::string waveLabel(int waveNo);

}  // namespace waves

template <>
struct cs::EnumNames<waves::SpawnState> {
  static constexpr const char* names[] = {"SPAWNING", "WAITING", "COUNTING"};
  static constexpr bool anyNumber = false;
};

// Level data may name a rule number outside the six: it reuses the last point.
template <>
struct cs::EnumNames<waves::SpawnPos> {
  static constexpr const char* names[] = {"Upper", "Middle", "Lower", "Any", "AnyNotBorder", "TopOrBottom"};
  static constexpr bool anyNumber = true;
};
