// A missile's engine: every physics step it drives the body forward along
// its right axis at a fixed speed, so a turning missile flies where it
// points.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class MissileThrust : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "MissileThrust";
  static void describe(cs::Describe<MissileThrust>& d);

  float speed = 4;  // units per second

  cs::DataCheck checkData() const override;
  void onPhysicsStep() override;
};
