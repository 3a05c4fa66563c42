// The hero's weapon: the fire button fires a small shot on a short press and
// a big one on a press of 1.2 s or more; startAttack fires small shots with a
// cooldown for any other control level data binds to it.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/media/particle_effect.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

class Shooting : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "Shooting";
  static void describe(cs::Describe<Shooting>& d);

  // A press at least this long fires the big shot.
  static constexpr double kChargeTime = 1.2;

  cs::ObjectRef firePoint;  // muzzle; turns with the hero
  cs::TemplateRef bulletTemplate;
  cs::TemplateRef BigBullet;
  cs::Ref<cs::ParticleEffect> ps;  // charge effect, plays while held
  cs::Ref<cs::ParticleEffect> SmallFire;
  cs::Ref<cs::ParticleEffect> BigFire;
  cs::Ref<cs::SoundSource> ChargeSound;  // hums while the fire button is held
  float timeBtwnAttack = 0;  // cooldown of startAttack, seconds
  float StartTime = 0;       // game time of the last press
  float duration = 0;        // length of the last press

  void OnPointerDownFn();
  void OnPointerUpFn();
  void startAttack();
  void attackingFalse();

 private:
  void fire(const cs::TemplateRef& shot);
  bool attacking = false;
  cs::Moment pressedAt_;  // exact moment of the last press
};
