// The Space key toggles frozen and running; no panel changes.
#pragma once

#include "platform/component.h"
#include "platform/reflect.h"

class OnSpacePause : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "OnSpacePause";
  static void describe(cs::Describe<OnSpacePause>&) {}
  void onFrame() override;
};
