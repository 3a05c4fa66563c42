// The in-play heads-up display: lives and coins. It owns the in-play coin
// balance, and coins only land on it at the peak of the coin label's pulse.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/ui/ui.h"

class CoinNLifeUI : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CoinNLifeUI";
  static void describe(cs::Describe<CoinNLifeUI>& d);

  static int noOfCoins;  // in-play balance; stored only by the game screens
  cs::Ref<cs::Text> lifeCounter;
  cs::Ref<cs::Text> CoinsCounter;  // its UIRect is what the pulse scales

  void AddCoins(int noOfcoinstoAdd);
  // Grows the coin label over five frames, adds the coins at the peak,
  // shrinks it over five more. Counts frames, so it also runs while frozen.
  cs::Routine Pulse(int noOfcoinsToAdd);

  void onStart() override;
  void onFrame() override;

 private:
  void scaleTo(float s);
};
