// Multiplies the saved coin balance by 10 once per installation, at
// creation, so the shop and the coin labels of the same scene already read
// the new balance when they start.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class OneTimeCoinMultiplier : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "OneTimeCoinMultiplier";
  static void describe(cs::Describe<OneTimeCoinMultiplier>& d);

  static constexpr int kFactor = 10;

  void onCreate() override;

 private:
  int Coins = 0;
};
