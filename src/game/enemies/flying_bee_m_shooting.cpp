/*
 * Separates the timing of an attack from its shot. A repeating call started at creation sets the
 * animation trigger, and the projectile appears only when the animation calls Shoot.
 */
#include "game/enemies/flying_bee_m_shooting.h"

#include "platform/core/engine.h"
#include "platform/scenes/assets.h"

void FlyingBeeMShooting::describe(cs::Describe<FlyingBeeMShooting>& d) {
  d.field("ShootPos", &FlyingBeeMShooting::ShootPos)
      .field("Projectile", &FlyingBeeMShooting::Projectile)
      .field("ShootAfter", &FlyingBeeMShooting::ShootAfter)
      .field("offset", &FlyingBeeMShooting::offset)
      .field("myAnimator", &FlyingBeeMShooting::myAnimator)
      .op("ShootAfterTime", &FlyingBeeMShooting::ShootAfterTime)
      .op("Shoot", &FlyingBeeMShooting::Shoot);
}

cs::DataCheck FlyingBeeMShooting::checkData() const {
  if (!ShootPos.get()) return {"ShootPos", "is not set"};
  if (!Projectile) return {"Projectile", "is not set"};
  if (!myAnimator.get()) return {"myAnimator", "is not set"};
  // Both limits are written as negated tests so that NaN is refused too; zero is accepted for
  // offset, not for the interval.
  if (!(ShootAfter > 0)) return {"ShootAfter", "must be above 0 seconds"};
  if (!(offset >= 0)) return {"offset", "must be 0 or more seconds"};
  return {};
}

// With offset 2 and ShootAfter 3, attacks are requested 2, 5 and 8 seconds after creation, and so
// on.
void FlyingBeeMShooting::onCreate() { invokeRepeating("ShootAfterTime", offset, ShootAfter); }

void FlyingBeeMShooting::ShootAfterTime() {
  if (cs::AnimationController* a = myAnimator.get()) a->setTrigger("attack");
}

void FlyingBeeMShooting::Shoot() {
  cs::GameObject* at = ShootPos.get();
  // The shot is dropped if the shoot position no longer exists.
  if (!at || !Projectile) return;
  engine().instantiate(*Projectile, at->position(), at->rotation());
}
