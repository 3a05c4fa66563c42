// A hovering enemy driven by calls from level data: Attack (with a cooldown
// during which its attack trigger is off), InFront/NotInFront, and Inrange,
// a once-a-second check that turns it toward the hero.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/routine.h"

class StationaryFlyingEnemy2 : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "StationaryFlyingEnemy2";
  static void describe(cs::Describe<StationaryFlyingEnemy2>& d);

  cs::ObjectRef attackTrigger;   // off from each attack until its cooldown ends
  bool inFront = false;
  float AttackFrequency = 2.5f;  // cooldown, seconds

  void InFront();
  void NotInFront();
  void Attack();
  // Each call starts one more once-a-second chain; chains never stop.
  void Inrange();
  cs::Routine ResetAttack();

  cs::DataCheck checkData() const override;
  void onCreate() override;

 private:
  cs::Ref<cs::AnimationController> myanimator;
  bool attacking = false;
};
