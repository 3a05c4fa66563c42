// The contact trigger of a small walker (its head) or of a hazard. On a
// walker, a hero falling at 3 units/s or faster stomps it and bounces up at
// 18; touched any other way it hurts the hero. A hazard hurts the hero on
// entry and in every physics step it stays inside. Hurting sets the hero's
// "damaged" unless its PlayerDeathScript.NoDamage holds.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"

class triggerScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "triggerScript";
  static void describe(cs::Describe<triggerScript>& d);

  static constexpr float kStompSpeed = -3;
  static constexpr float kBounceSpeed = 18;

  bool smallEnemy = false;  // head trigger of a small walker; else a hazard

  void onCreate() override;
  void onTriggerBegin(cs::Collider& other) override;
  void onTriggerStay(cs::Collider& other) override;

 private:
  cs::Ref<cs::AnimationController> myanimator;  // the walker's, on this object or above
  cs::Ref<cs::RigidBody> rb;
};
