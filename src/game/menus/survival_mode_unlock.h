// The survival mode button: locked, with its "locked" caption, until 24
// levels are completed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class SurvivalModeUnlock : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SurvivalModeUnlock";
  static void describe(cs::Describe<SurvivalModeUnlock>& d);

  static constexpr int kLevelsToUnlock = 24;
  cs::ObjectRef UnlockText;

  void onStart() override;
};
