/*
 * Collects the coin when the hero enters its trigger: the display's pulse is started first, then
 * the effect is placed and the coin destroyed. Without a display the coin still disappears but
 * adds nothing.
 */
#include "game/level/coins_script.h"

#include "game/ui/coin_n_life_ui.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void CoinsScript::describe(cs::Describe<CoinsScript>& d) {
  d.field("coinEffect", &CoinsScript::coinEffect).field("CoinsAdd", &CoinsScript::CoinsAdd);
}

void CoinsScript::onTriggerBegin(cs::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (cs::GameObject* hud = engine().findWithTag("GameController"))
    if (auto* ui = hud->getComponent<CoinNLifeUI>()) ui->startRoutine(ui->Pulse(CoinsAdd));  // outlives the coin
  if (coinEffect) engine().instantiate(*coinEffect, gameObject().position(), gameObject().rotation());
  engine().destroy(gameObject());
}
