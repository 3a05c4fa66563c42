// A flyer that heads left at a constant speed and climbs or sinks, at full
// speed or not at all, to keep level with the hero (minus an offset).
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"

class FlyingControllMatchY : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "FlyingControllMatchY";
  static void describe(cs::Describe<FlyingControllMatchY>& d);

  float speedX = 0;   // leftward, world units per second
  float speedY = 0;   // climbing and sinking, world units per second
  float offsetY = 0;  // aims at the hero's height minus this (positive: below)

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onPhysicsStep() override;

 private:
  cs::Ref<cs::RigidBody> rb;
  cs::ObjectRef player;  // the hero; once gone, the flyer keeps its height
  float dir = 0;         // -1, 0 or 1
};
