/*
 * Loads the coin balance from the store at start and writes lives and coins into their labels each
 * frame. AddCoins starts a routine that swells the coin label, adds the amount at the peak and
 * shrinks it again, so the next onFrame shows the new sum. This code does not write the balance
 * back to the store.
 */
#include "game/ui/coin_n_life_ui.h"

#include <string>

#include "game/core/store_keys.h"
#include "game/player/player_death_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

int CoinNLifeUI::noOfCoins = 0;

void CoinNLifeUI::describe(cs::Describe<CoinNLifeUI>& d) {
  d.field("lifeCounter", &CoinNLifeUI::lifeCounter)
      .field("CoinsCounter", &CoinNLifeUI::CoinsCounter)
      .counter("noOfCoins", &CoinNLifeUI::noOfCoins)
      .op("AddCoins", &CoinNLifeUI::AddCoins);
}

void CoinNLifeUI::onStart() { noOfCoins = engine().store().getInt(kCoinsReg, kCoinsRegDefault); }

void CoinNLifeUI::onFrame() {
  if (lifeCounter) lifeCounter->text = std::to_string(PlayerDeathScript::noOfLives);
  if (CoinsCounter) CoinsCounter->text = std::to_string(noOfCoins);
}

void CoinNLifeUI::AddCoins(int noOfcoinstoAdd) { startRoutine(Pulse(noOfcoinstoAdd)); }

cs::Routine CoinNLifeUI::Pulse(int noOfcoinsToAdd) {
  for (float i = 1.0f; i <= 1.2f; i += 0.05f) {
    scaleTo(i);
    co_await cs::EndOfFrame{};
  }
  scaleTo(1.2f);
  noOfCoins = cs::addSaturated(noOfCoins, noOfcoinsToAdd);
  for (float i = 1.2f; i >= 1.0f; i -= 0.05f) {
    scaleTo(i);
    co_await cs::EndOfFrame{};
  }
  // Repeated float steps need not land on 1.0, so the resting size is set exactly.
  scaleTo(1.0f);
}

void CoinNLifeUI::scaleTo(float s) {
  if (!CoinsCounter) return;
  if (auto* rect = CoinsCounter->gameObject().getComponent<cs::UIRect>()) rect->scale = {s, s};
}
