// A cannon: once level data calls StartShooting it plays its shot animation
// on a fixed rhythm ("ShootOne"), and the animation fires through Shoot, as
// long as the cannon still has a child (its barrel) left.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"

class CannonScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CannonScript";
  static void describe(cs::Describe<CannonScript>& d);

  cs::ObjectRef ShootPos;      // muzzle
  cs::TemplateRef Projectile;
  float shootEvery = 0;        // seconds between shots
  float offset = 0;            // seconds before the first shot

  // Each call starts a further repeating call beside any earlier one.
  void StartShooting();
  void ShootAnime();
  // Animation event of the shot animation.
  void Shoot();

  cs::DataCheck checkData() const override;
  void onStart() override;

 private:
  cs::Ref<cs::AnimationController> myanimator;
};
