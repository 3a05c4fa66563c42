// A detection zone around a hovering enemy: the hero's first entry makes the
// enemy attack at once, and every few seconds while the hero stays inside;
// the zone turns (with the enemy beneath it) to face the hero.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"

class StationaryFlyingEnemyScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "StationaryFlyingEnemyScript";
  static void describe(cs::Describe<StationaryFlyingEnemyScript>& d);

  cs::ObjectRef StationaryEnemy;  // whose animation controller is driven
  bool IsFlying = true;           // the zone turns to face the hero
  float AttackFrequency = 2.5f;   // seconds between attacks while the hero is inside

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onFrame() override;
  void onTriggerBegin(cs::Collider& other) override;
  void onTriggerStay(cs::Collider& other) override;
  void onTriggerEnd(cs::Collider& other) override;

 private:
  void attack();
  cs::Ref<cs::AnimationController> myanimator;
  int attackTriggerid = 0;
  int count = 0;           // immediate attacks so far: 0, then 1 for good
  bool facingLeft = true;  // the zone's picture starts facing left
  bool inRange = false;
  double starttime = 0;    // game time of the last attack or the hero's last entry
};
