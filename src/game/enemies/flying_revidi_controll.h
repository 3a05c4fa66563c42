// A flying body steered by the player's stick on both axes, its velocity
// smoothed toward the stick's.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"

class FlyingRevidiControll : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "FlyingRevidiControll";
  static void describe(cs::Describe<FlyingRevidiControll>& d);

  float MoveSpeed = 0;              // at full stick deflection, world units per second
  float m_MovementSmoothing = 0.05f;  // seconds, 0 to 0.3

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  float axisX = 0, axisY = 0;
  cs::Ref<cs::RigidBody> rb;
  cs::Vec3 m_Velocity;  // the smoothing's own state
};
