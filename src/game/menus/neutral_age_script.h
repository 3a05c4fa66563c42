// The age question of the first start: plus and minus buttons set the
// stored age (5 to begin with, never below 1), the confirm button closes
// the panel. At every start an age of 13 or less switches usage statistics
// off before the first frame; the switches themselves are never stored.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class neutralAgeScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "neutralAgeScript";
  static void describe(cs::Describe<neutralAgeScript>& d);

  static constexpr int kFirstAge = 5;          // shown when the age was never asked
  static constexpr int kYoungestForStats = 14;  // 13 or less: no usage statistics
  cs::Ref<cs::Text> ageText;

  void OnAgeSelect();
  void PlusButton();
  void MinusButton();
  void UpdatePlayerAgeText();

  void onCreate() override;
};
