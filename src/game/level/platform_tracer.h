// A platform that keeps moving toward a target at a fixed speed, with no
// arrival test: on the target it steps across and back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class PlatformTracer : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "PlatformTracer";
  static void describe(cs::Describe<PlatformTracer>& d);

  cs::ObjectRef Target;

  cs::DataCheck checkData() const override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  cs::Vec2 dir;  // toward Target, renewed every frame; zero once it is gone
};
