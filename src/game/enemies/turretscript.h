// A turret: once level data calls Inrange, it sets its "Attack" trigger and
// calls itself again after AttackFrequency seconds, for as long as it exists.
// Its attack animation fires through another shooter's Shoot event.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"

class Turretscript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "Turretscript";
  static void describe(cs::Describe<Turretscript>& d);

  float AttackFrequency = 0.2f;  // seconds between attack animations

  // A second outside call starts a second chain.
  void Inrange();

  cs::DataCheck checkData() const override;
  void onStart() override;

 private:
  cs::Ref<cs::AnimationController> animator;
};
