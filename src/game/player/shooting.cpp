/*
 * Turns fire input into bullets. A press notes its exact moment and starts the charge effects; the
 * release measures the hold and passes the small or the big template to fire, which spawns it at
 * the muzzle. startAttack reaches the same fire by another path, gated by the attacking flag until
 * a timed call clears it.
 */
#include "game/player/shooting.h"

#include "platform/scenes/assets.h"
#include "platform/core/engine.h"

void Shooting::describe(cs::Describe<Shooting>& d) {
  d.field("firePoint", &Shooting::firePoint)
      .field("bulletTemplate", &Shooting::bulletTemplate)
      .field("BigBullet", &Shooting::BigBullet)
      .field("ps", &Shooting::ps)
      .field("SmallFire", &Shooting::SmallFire)
      .field("BigFire", &Shooting::BigFire)
      .field("ChargeSound", &Shooting::ChargeSound)
      .field("timeBtwnAttack", &Shooting::timeBtwnAttack)
      .field("StartTime", &Shooting::StartTime)
      .field("duration", &Shooting::duration)
      .state("attacking", &Shooting::attacking)
      .op("OnPointerDownFn", &Shooting::OnPointerDownFn)
      .op("OnPointerUpFn", &Shooting::OnPointerUpFn)
      .op("startAttack", &Shooting::startAttack)
      .op("attackingFalse", &Shooting::attackingFalse);
}

void Shooting::OnPointerDownFn() {
  pressedAt_ = engine().time().now();
  StartTime = static_cast<float>(engine().time().time());
  if (ps) ps->Play();
  if (ChargeSound) ChargeSound->Play();
}

void Shooting::OnPointerUpFn() {
  // Measured between two exact moments: a press of exactly 1.2 s is big.
  const double held = engine().time().secondsSince(pressedAt_);
  // The choice below uses the double, because rounding to float first could move a hold across the
  // 1.2 s limit.
  duration = static_cast<float>(held);
  if (ps) {
    ps->Clear();
    ps->Stop();
  }
  if (ChargeSound) ChargeSound->Stop();
  // Every release fires: the fire button has no cooldown.
  if (held < kChargeTime) {
    fire(bulletTemplate);
    if (SmallFire) SmallFire->Play();
  } else {
    fire(BigBullet);
    if (BigFire) BigFire->Play();
  }
}

void Shooting::startAttack() {
  if (attacking) return;
  fire(bulletTemplate);
  // Set even when fire spawned nothing, so an attempt without a template or muzzle still costs the
  // cooldown.
  attacking = true;
  invoke("attackingFalse", timeBtwnAttack);
}

void Shooting::attackingFalse() { attacking = false; }

void Shooting::fire(const cs::TemplateRef& shot) {
  cs::GameObject* point = firePoint.get();
  if (!shot || !point) return;
  engine().instantiate(*shot, point->position(), point->rotation());
}
