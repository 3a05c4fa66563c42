/*
 * Fires through a chain: StartShooting begins a repeating ShootAnime, which only sets a trigger,
 * and the animation then calls Shoot to release the projectile.
 */
#include "game/enemies/cannon_script.h"

#include "game/enemies/muzzle.h"
#include "platform/core/engine.h"

void CannonScript::describe(cs::Describe<CannonScript>& d) {
  d.field("ShootPos", &CannonScript::ShootPos)
      .field("Projectile", &CannonScript::Projectile)
      .field("shootEvery", &CannonScript::shootEvery)
      .field("offset", &CannonScript::offset)
      .state("myanimator", &CannonScript::myanimator)
      .op("StartShooting", &CannonScript::StartShooting)
      .op("ShootAnime", &CannonScript::ShootAnime)
      .op("Shoot", &CannonScript::Shoot);
}

cs::DataCheck CannonScript::checkData() const {
  // The negated comparison also refuses NaN, which a plain "shootEvery <= 0" would let through.
  if (!(shootEvery > 0)) return {"shootEvery", "must be more than 0 seconds"};
  if (offset < 0) return {"offset", "must not be negative"};
  return muzzle::check(Projectile, "Projectile", ShootPos, "ShootPos");
}

void CannonScript::onStart() { myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>()); }

void CannonScript::StartShooting() {
  // Repeats the lookup of onStart, so a call that arrives before onStart still finds the animator.
  myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
  // With offset 1 and shootEvery 3, triggers are set 1, 4 and 7 seconds after this call, and so
  // on.
  invokeRepeating("ShootAnime", offset, shootEvery);
}

void CannonScript::ShootAnime() {
  if (cs::AnimationController* anim = myanimator.get()) anim->setTrigger("ShootOne");
}

// A cannon whose barrel is gone goes through the motion but fires nothing.
void CannonScript::Shoot() {
  if (gameObject().children().empty()) return;
  muzzle::fire(engine(), Projectile, ShootPos);
}
