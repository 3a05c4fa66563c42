/*
 * Times an enemy's attacks by the hero's presence in a trigger zone. Entry stamps starttime and
 * sets inRange, onFrame attacks and restamps once the interval has run out, and exit clears
 * inRange, which halts the timer check. Turning is separate: while the hero stays inside,
 * onTriggerStay compares x positions and keeps facingLeft in step with each half-turn it makes.
 */
#include "game/enemies/stationary_flying_enemy_script.h"

#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace {
constexpr std::string_view kAttackTrigger = "attacking";

// A stable number for a parameter name (32-bit FNV-1a), as the controller's
// identifier of the trigger.
int parameterId(std::string_view name) {
  // The arithmetic is unsigned, so the product wraps modulo 2^32 by definition, and the cast keeps
  // characters above 127 from being sign-extended.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(h);
}
}  // namespace

void StationaryFlyingEnemyScript::describe(cs::Describe<StationaryFlyingEnemyScript>& d) {
  d.field("StationaryEnemy", &StationaryFlyingEnemyScript::StationaryEnemy)
      .field("IsFlying", &StationaryFlyingEnemyScript::IsFlying)
      .field("AttackFrequency", &StationaryFlyingEnemyScript::AttackFrequency)
      .state("myanimator", &StationaryFlyingEnemyScript::myanimator)
      .state("attackTriggerid", &StationaryFlyingEnemyScript::attackTriggerid)
      .state("count", &StationaryFlyingEnemyScript::count)
      .state("facingLeft", &StationaryFlyingEnemyScript::facingLeft)
      .state("inRange", &StationaryFlyingEnemyScript::inRange)
      .state("starttime", &StationaryFlyingEnemyScript::starttime);
}

cs::DataCheck StationaryFlyingEnemyScript::checkData() const {
  const cs::GameObject* enemy = StationaryEnemy.get();
  if (!enemy) return {"StationaryEnemy", "is not set"};
  if (!enemy->getComponent<cs::AnimationController>())
    return {"StationaryEnemy", "object \"" + enemy->path() + "\" has no AnimationController"};
  return {};
}

void StationaryFlyingEnemyScript::onCreate() {
  cs::GameObject* enemy = StationaryEnemy.get();
  myanimator = cs::Ref<cs::AnimationController>(enemy ? enemy->getComponent<cs::AnimationController>() : nullptr);
  attackTriggerid = parameterId(kAttackTrigger);
}

void StationaryFlyingEnemyScript::attack() {
  if (cs::AnimationController* a = myanimator.get()) a->setTrigger(kAttackTrigger);
}

void StationaryFlyingEnemyScript::onTriggerBegin(cs::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // Every entry restarts the interval, so a hero who leaves and returns waits the full
  // AttackFrequency for the next attack.
  starttime = engine().time().time();
  inRange = true;
  // Only the hero's very first entry attacks at once.
  if (count == 0) {
    attack();
    count = 1;
  }
}

void StationaryFlyingEnemyScript::onFrame() {
  if (!inRange) return;
  const double now = engine().time().time();
  // With 2.5 s and a stamp of 10, a frame at 12.5 does nothing, one at 12.6 attacks, and the next
  // attack then needs a time past 15.1.
  if (now - starttime > AttackFrequency) {  // strictly: not at exactly AttackFrequency
    attack();
    starttime = now;
  }
}

void StationaryFlyingEnemyScript::onTriggerStay(cs::Collider& other) {
  if (!other.gameObject().compareTag("Player") || !IsFlying) return;
  const float x = gameObject().position().x;
  const float p = other.gameObject().position().x;
  // A zone at x = 3 and a hero at 5 give -2, so a left-facing zone turns once and later steps find
  // facingLeft false; at equal x neither test passes and the facing stays.
  if (x - p < 0 && facingLeft) {
    gameObject().halfTurn();
    facingLeft = false;
  }
  if (x - p > 0 && !facingLeft) {
    gameObject().halfTurn();
    facingLeft = true;
  }
}

void StationaryFlyingEnemyScript::onTriggerEnd(cs::Collider& other) {
  if (other.gameObject().compareTag("Player")) inRange = false;
}
