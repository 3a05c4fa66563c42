/*
 * Casts spells in a cycle of detection, attack and pause. onFrame looks for the hero and starts
 * the attack animation; the animation's AttackEvent fires the spell and calls AfterAttack, which
 * starts the pause routine. The waiting flag links these steps: AfterAttack sets it, the routine
 * clears it, and onFrame starts no attack while it is set.
 */
#include "game/enemies/enemy_shooting_straight.h"

#include "game/enemies/muzzle.h"
#include "game/enemies/rakshas_walk.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

void EnemyShootingStraight::describe(cs::Describe<EnemyShootingStraight>& d) {
  d.field("trollControll", &EnemyShootingStraight::trollControll)
      .field("player", &EnemyShootingStraight::player)
      .field("DetectDistance", &EnemyShootingStraight::DetectDistance)
      .field("attackFrequency", &EnemyShootingStraight::attackFrequency)
      .field("attackPt", &EnemyShootingStraight::attackPt)
      .field("detectPos", &EnemyShootingStraight::detectPos)
      .field("spell", &EnemyShootingStraight::spell)
      .field("IsEneemyInfront", &EnemyShootingStraight::IsEneemyInfront)
      .state("waiting", &EnemyShootingStraight::waiting)
      .op("AttackEvent", &EnemyShootingStraight::AttackEvent)
      .op("AfterAttack", &EnemyShootingStraight::AfterAttack);
}

cs::DataCheck EnemyShootingStraight::checkData() const {
  if (!detectPos.get()) return {"detectPos", "needs the point its rays start from"};
  if (attackFrequency < 0) return {"attackFrequency", "must not be negative"};
  return muzzle::check(spell, "spell", attackPt, "attackPt");
}

// An object without Rakshas_walk is left as it is, so a caster that stands still needs no walker.
void EnemyShootingStraight::setWalking(bool on) {
  if (auto* walker = gameObject().getComponent<Rakshas_walk>()) walker->setEnabled(on);
}

void EnemyShootingStraight::onFrame() {
  cs::GameObject* eye = detectPos.get();
  if (!eye) return;
  cs::PhysicsWorld& physics = engine().physics();
  const cs::Vec2 from = eye->position().xy();
  const cs::Vec2 ahead = eye->right();
  // Runs again each frame while the hero stays in range, until AfterAttack sets waiting; the
  // repeats only set the same values.
  if (physics.rayHits(from, ahead, DetectDistance, player) && !waiting) {
    setWalking(false);
    if (auto* body = gameObject().getComponent<cs::RigidBody>()) body->setVelocity({0, 0});
    if (cs::AnimationController* anim = trollControll.get()) {
      anim->setBool("WizIdle", false);
      anim->setBool("TrollAttacking", true);
    }
  }
  // This longer ray is cast during the pause too, so the flag keeps following the hero while no
  // attack can start.
  IsEneemyInfront = physics.rayHits(from, ahead, kSightDistance, player);
}

void EnemyShootingStraight::AttackEvent() {
  muzzle::fire(engine(), spell, attackPt);
  AfterAttack();
}

void EnemyShootingStraight::AfterAttack() {
  waiting = true;
  if (cs::AnimationController* anim = trollControll.get()) {
    anim->setBool("TrollAttacking", false);
    anim->setBool("WizIdle", true);
  }
  startRoutine(waitTillNextAttack());
}

cs::Routine EnemyShootingStraight::waitTillNextAttack() {
  // The pause is read when it begins.
  co_await cs::WaitSeconds{attackFrequency};
  // Both flags go off to leave the idle pose; once waiting is cleared, the next onFrame may raise
  // "TrollAttacking" again.
  if (cs::AnimationController* anim = trollControll.get()) {
    anim->setBool("WizIdle", false);
    anim->setBool("TrollAttacking", false);
  }
  waiting = false;
  // Passes this behaviour's own enabled state: if it was disabled during the pause, the walker
  // stays off.
  setWalking(enabled());
}
