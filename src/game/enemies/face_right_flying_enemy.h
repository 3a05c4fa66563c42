// Mirrors a chasing flyer's picture to the way its path agent wants to go:
// faces left by default, right while the agent heads right.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/navigation/path_agent.h"

class faceRightFlyingEnemy : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "faceRightFlyingEnemy";
  static void describe(cs::Describe<faceRightFlyingEnemy>& d);

  cs::Ref<cs::PathAgent> pathAgent;

  cs::DataCheck checkData() const override;
  void onPhysicsStep() override;
};
