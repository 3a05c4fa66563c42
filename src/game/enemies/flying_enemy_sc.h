// A flyer's body hurts the hero on touch.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class flyingEnemySc : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "flyingEnemySc";
  static void describe(cs::Describe<flyingEnemySc>&) {}

  void onContactBegin(const cs::Collision& c) override;
};
