/*
 * Finds the text component on its own object at start and fills it each frame from the static
 * shopScript::NoOfCoins; without that component it does nothing.
 */
#include "game/ui/coins_text_update_script.h"

#include <string>

#include "game/menus/shop_script.h"
#include "platform/core/game_object.h"

void CoinsTextUpdateScript::describe(cs::Describe<CoinsTextUpdateScript>& d) {
  d.state("CoinText", &CoinsTextUpdateScript::CoinText);
}

void CoinsTextUpdateScript::onStart() { CoinText = gameObject().getComponent<cs::Text>(); }

void CoinsTextUpdateScript::onFrame() {
  if (CoinText) CoinText->text = std::to_string(shopScript::NoOfCoins);
}
