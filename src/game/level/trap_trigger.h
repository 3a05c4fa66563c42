// A trap: hurts the hero once per entry, through the damage protocol.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class TrapTrigger : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "TrapTrigger";
  static void describe(cs::Describe<TrapTrigger>&) {}

  void onTriggerBegin(cs::Collider& other) override;
};
