// Starts the dying animation when an "enemy" object runs into this one, and
// pushes the body up and back when that animation calls DeathStroke.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"

class wizardDie : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "wizardDie";
  static void describe(cs::Describe<wizardDie>& d);

  cs::Ref<cs::AnimationController> myanimator;
  cs::Ref<cs::RigidBody> rb;
  float force = 0;

  // A force of (-1, 1) × force for one physics step.
  void DeathStroke();

  void onContactBegin(const cs::Collision& collision) override;
};
