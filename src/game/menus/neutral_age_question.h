// A grown-ups' gate: the sum of two random numbers from 1 to 9 must be
// typed before what lies behind the panel opens. A wrong or unreadable
// answer leaves the same question up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class NeutralAgeQuestion : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "NeutralAgeQuestion";
  static void describe(cs::Describe<NeutralAgeQuestion>& d);

  cs::Ref<cs::Text> questionText;
  cs::Ref<cs::InputField> answerField;

  void MakeQuestion();
  void getAns();
  void CheckAns();

 private:
  int a = 0, b = 0, c = 0;
};
