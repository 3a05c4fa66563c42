/*
 * Runs a hovering enemy's attack cooldown and its repeating facing check. Attack sets the
 * animation trigger, marks the enemy as attacking and starts ResetAttack, which holds
 * attackTrigger inactive for the cooldown and then clears the mark. Inrange works apart from that,
 * reading only the inFront flag that InFront and NotInFront set.
 */
#include "game/enemies/stationary_flying_enemy2.h"

#include "platform/core/game_object.h"

namespace {
constexpr float kFacingCheckPeriod = 1;  // seconds
}  // namespace

void StationaryFlyingEnemy2::describe(cs::Describe<StationaryFlyingEnemy2>& d) {
  d.field("attackTrigger", &StationaryFlyingEnemy2::attackTrigger)
      .field("inFront", &StationaryFlyingEnemy2::inFront)
      .field("AttackFrequency", &StationaryFlyingEnemy2::AttackFrequency)
      .state("myanimator", &StationaryFlyingEnemy2::myanimator)
      .state("attacking", &StationaryFlyingEnemy2::attacking)
      .op("InFront", &StationaryFlyingEnemy2::InFront)
      .op("NotInFront", &StationaryFlyingEnemy2::NotInFront)
      .op("Attack", &StationaryFlyingEnemy2::Attack)
      .op("Inrange", &StationaryFlyingEnemy2::Inrange);
}

cs::DataCheck StationaryFlyingEnemy2::checkData() const {
  if (!attackTrigger.get()) return {"attackTrigger", "is not set"};
  if (!gameObject().getComponent<cs::AnimationController>()) return {"myanimator", "the enemy has no AnimationController"};
  return {};
}

void StationaryFlyingEnemy2::onCreate() {
  myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
}

void StationaryFlyingEnemy2::InFront() { inFront = true; }
void StationaryFlyingEnemy2::NotInFront() { inFront = false; }

void StationaryFlyingEnemy2::Attack() {
  // Calls that arrive during the cooldown are dropped, not queued.
  if (attacking) return;
  if (cs::AnimationController* a = myanimator.get()) a->setTrigger("Attack");
  attacking = true;
  startRoutine(ResetAttack());
}

cs::Routine StationaryFlyingEnemy2::ResetAttack() {
  if (cs::GameObject* t = attackTrigger.get()) t->setActive(false);
  co_await cs::WaitSeconds{AttackFrequency};
  attacking = false;
  // The reference is looked up again because the object may have gone during the wait.
  if (cs::GameObject* t = attackTrigger.get()) t->setActive(true);
}

void StationaryFlyingEnemy2::Inrange() {
  // The turn does not set inFront, so unless InFront is called before the next check the object
  // turns again.
  if (!inFront) gameObject().halfTurn();
  invoke("Inrange", kFacingCheckPeriod);
}
