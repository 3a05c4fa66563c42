// A missile that turns its right axis toward the scene object named
// "WizArdX", fastest when the target is at right angles to it, not at all
// when it points straight at it. Its forward motion comes from other
// components of its template (MissileThrust); it only turns.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigid_body.h"

class HomingMissile : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "HomingMissile";
  static void describe(cs::Describe<HomingMissile>& d);
  static constexpr const char* kTargetName = "WizArdX";

  float rotateSpeed = 200;  // degrees per second at full deviation

  cs::DataCheck checkData() const override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  cs::ObjectRef target;
  cs::Ref<cs::RigidBody> rb;
};
