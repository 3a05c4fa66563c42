/*
 * Adds the coins through the CoinNLifeUI on the object tagged "GameController"; without one,
 * nothing is granted.
 */
#include "game/level/coin_add.h"

#include "game/ui/coin_n_life_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

void coinAdd::onCreate() {
  if (cs::GameObject* hud = engine().findWithTag("GameController"))
    if (auto* ui = hud->getComponent<CoinNLifeUI>()) ui->AddCoins(CoinsAdd);
}
