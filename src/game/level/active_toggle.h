// Switches one object on and off when an animation event or an event list
// says so: a cloud's solid part while it is blown away, for instance.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class ActiveToggle : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ActiveToggle";
  static void describe(cs::Describe<ActiveToggle>& d);

  cs::ObjectRef Target;

  void SwitchOn();
  void SwitchOff();

  cs::DataCheck checkData() const override;
};
