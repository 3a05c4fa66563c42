// A flyer that attacks on a fixed rhythm: each beat sets "attack", and the
// attack animation calls Shoot, which releases one projectile.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"

class FlyingBeeMShooting : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "FlyingBeeMShooting";
  static void describe(cs::Describe<FlyingBeeMShooting>& d);

  cs::ObjectRef ShootPos;       // the projectile's position and rotation
  cs::TemplateRef Projectile;
  float ShootAfter = 0;         // seconds between two attacks
  float offset = 0;             // seconds from creation to the first attack
  cs::Ref<cs::AnimationController> myAnimator;

  void ShootAfterTime();
  void Shoot();

  cs::DataCheck checkData() const override;
  void onCreate() override;
};
