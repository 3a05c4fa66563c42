// Turns its object back at walls; something else moves it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class Smiley : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "Smiley";
  static void describe(cs::Describe<Smiley>& d);

  cs::ObjectRef wallCheck;  // the ray runs 1 unit along its right direction
  cs::LayerMask ground;

  void onPhysicsStep() override;
};
