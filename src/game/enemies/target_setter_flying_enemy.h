// Points the path-following agent on its own object at the hero, once, at
// creation.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class TargetSetterFlyingEnemy : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "TargetSetterFlyingEnemy";
  static void describe(cs::Describe<TargetSetterFlyingEnemy>&) {}

  cs::DataCheck checkData() const override;
  void onCreate() override;
};
