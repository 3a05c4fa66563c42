// A zone that starts a troll's attack animation when something carrying the
// zone tag "player" (lower case) enters it. It never ends the attack: the
// troll's EndAttackEvent does. The hero carries the tag on its child
// "AttackSense", a sensor that meets only such zones.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"

class OnTriggerAttack : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "OnTriggerAttack";
  static void describe(cs::Describe<OnTriggerAttack>& d);
  static constexpr const char* kZoneTag = "player";

  cs::Ref<cs::AnimationController> myanimator;  // gets "TrollAttacking"

  cs::DataCheck checkData() const override;
  void onTriggerBegin(cs::Collider& other) override;
};
