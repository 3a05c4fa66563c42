// The Space key toggles frozen and running; no panel changes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class OnSpacePause : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "OnSpacePause";
  static void describe(cs::Describe<OnSpacePause>&) {}
  void onFrame() override;
};
