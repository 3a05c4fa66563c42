// A coin: the hero touching it pulses the coin display (which adds the coins
// at the pulse's peak), leaves an effect and removes the coin.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class CoinsScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CoinsScript";
  static void describe(cs::Describe<CoinsScript>& d);

  cs::TemplateRef coinEffect;
  int CoinsAdd = 10;

  void onTriggerBegin(cs::Collider& other) override;
};
