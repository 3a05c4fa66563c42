/*
 * Runs the boss's attacks in two steps: a repeating call sets an animation trigger, and the
 * animation calls back AttackEvent, which fires through the muzzle helper. Contact damage is
 * independent of that cycle.
 */
#include "game/enemies/boss_attack.h"

#include "game/enemies/muzzle.h"
#include "game/level/hero_damage.h"
#include "game/player/player_death_script.h"
#include "platform/core/game_object.h"

void bossAttack::describe(cs::Describe<bossAttack>& d) {
  d.field("AtackPos", &bossAttack::AtackPos)
      .field("projectile", &bossAttack::projectile)
      .field("animator", &bossAttack::animator)
      .op("SetAttackAnim", &bossAttack::SetAttackAnim)
      .op("AttackEvent", &bossAttack::AttackEvent);
}

cs::DataCheck bossAttack::checkData() const {
  // Tests the object itself and not the animator field, because onCreate overwrites that field
  // whatever level data put there.
  if (!gameObject().getComponent<cs::AnimationController>()) return {"", "needs an animation controller on its object"};
  return muzzle::check(projectile, "projectile", AtackPos, "AtackPos");
}

void bossAttack::onCreate() {
  animator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
  // Called by name, so the text must match the op in describe. Requests come 8, 13, 18 and so on
  // seconds after creation.
  invokeRepeating("SetAttackAnim", kFirstRequest, kRequestInterval);
}

void bossAttack::SetAttackAnim() {
  if (cs::AnimationController* anim = animator.get()) anim->setTrigger("BossAttack");
}

void bossAttack::AttackEvent() { muzzle::fire(engine(), projectile, AtackPos); }

// No tag is tested: whatever carries the hero's health is the hero.
void bossAttack::onContactBegin(const cs::Collision& collision) {
  if (collision.gameObject && collision.gameObject->getComponent<PlayerDeathScript>()) hero_damage::hurt(*collision.gameObject);
}
