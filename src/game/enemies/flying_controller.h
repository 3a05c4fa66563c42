// A flyer that heads left at a constant speed and bobs on a sine wave around
// the height it was created at.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"

class FlyingController : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "FlyingController";
  static void describe(cs::Describe<FlyingController>& d);

  float Speed = 0;      // leftward, world units per second
  float amplitude = 0;  // world units above and below the starting height
  float frequency = 0;  // radians per second

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onPhysicsStep() override;

 private:
  double StartTime = 0;
  float StartPosY = 0;
  cs::Ref<cs::RigidBody> rb;
  cs::Vec2 MovePosition;
};
