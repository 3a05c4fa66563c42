#include "game/menus/shop_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/store_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

void shopScript::describe(cs::Describe<shopScript>& d) {
  d.counter("NoOfCoins", &shopScript::NoOfCoins)
      .field("ShopCanvas", &shopScript::ShopCanvas)
      .field("buyButton", &shopScript::buyButton)
      .field("HealthLevel", &shopScript::HealthLevel)
      .field("ButtonText", &shopScript::ButtonText)
      .field("NoOfLivesText", &shopScript::NoOfLivesText)
      .state("CostOfUpgrade", &shopScript::CostOfUpgrade)
      .state("AddLife", &shopScript::AddLife)
      .op("SetBuyButton", &shopScript::SetBuyButton)
      .op("OnBuy", &shopScript::OnBuy)
      .op("OnShopbutton", &shopScript::OnShopbutton)
      .op("OnBackFromShop", &shopScript::OnBackFromShop);
}

void shopScript::onStart() { SetBuyButton(); }

void shopScript::SetBuyButton() {
  cs::SettingsStore& store = engine().store();
  NoOfCoins = store.getInt(kCoinsReg, kCoinsRegDefault);
  // A damaged count (below 0, or more than the shop ever sells) is read as
  // the nearest count the shop can have sold; the price stays in range.
  const int b = std::clamp(store.getInt(kAddToLife, kAddToLifeDefault), 0, kMaxExtraLives);
  CostOfUpgrade = priceAfter(b);
  AddLife = b;
  if (HealthLevel) HealthLevel->setValue(static_cast<float>(b + kBaseLives));
  const float lives = HealthLevel ? HealthLevel->value : static_cast<float>(b + kBaseLives);
  if (ButtonText) ButtonText->text = std::to_string(CostOfUpgrade);
  if (NoOfLivesText) NoOfLivesText->text = std::to_string(static_cast<int>(std::lround(lives)));
  const bool canBuy = NoOfCoins >= CostOfUpgrade && lives < kMaxLives;
  if (buyButton) buyButton->interactable = canBuy;
  if (!canBuy && lives >= kMaxLives && ButtonText) ButtonText->text = "max";
}

// The button only opens when a purchase is allowed; a call that comes
// anyway (a replay, a stale key press) is refused rather than taking the
// balance below 0 or selling past the maximum.
void shopScript::OnBuy() {
  if (NoOfCoins < CostOfUpgrade || AddLife >= kMaxExtraLives) {
    engine().log().warning("shopScript.OnBuy: no purchase (balance " + std::to_string(NoOfCoins) + ", price " +
                           std::to_string(CostOfUpgrade) + ")");
    return;
  }
  NoOfCoins -= CostOfUpgrade;
  AddLife += 1;
  // Stored before the panel shows it: a crash now keeps coins and life.
  engine().store().setInt(kCoinsReg, NoOfCoins);
  engine().store().setInt(kAddToLife, AddLife);
  SetBuyButton();
}

void shopScript::OnShopbutton() {
  if (cs::GameObject* canvas = ShopCanvas.get()) canvas->setActive(true);
}

void shopScript::OnBackFromShop() {
  if (cs::GameObject* canvas = ShopCanvas.get()) canvas->setActive(false);
}
