/*
 * Decides once, in onStart, whether the panel covers its world and whether its button can be
 * pressed, both from saved progress. A purchase then takes the price from the coin count shared
 * with the shop, saves the result and hides the panel itself, since onStart's check is not
 * repeated.
 */
#include "game/menus/blocker_panel_script.h"

#include <string>

#include "game/core/store_keys.h"
#include "game/menus/shop_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

void BlockerPanelScript::describe(cs::Describe<BlockerPanelScript>& d) {
  d.field("UnlockButton", &BlockerPanelScript::UnlockButton)
      .field("ShopMessage", &BlockerPanelScript::ShopMessage)
      .field("UnlockCost", &BlockerPanelScript::UnlockCost)
      .field("WorldNo", &BlockerPanelScript::WorldNo)
      .field("LevelsToEnable", &BlockerPanelScript::LevelsToEnable)
      .field("CostText", &BlockerPanelScript::CostText)
      .op("OnUnlockButton", &BlockerPanelScript::OnUnlockButton);
}

void BlockerPanelScript::onStart() {
  const cs::SettingsStore& store = engine().store();
  if (CostText) CostText->text = std::to_string(UnlockCost);
  // For WorldNo 2, a saved value of 1 shows the panel and 2 hides it.
  gameObject().setActive(store.getInt(kWorldUnlocked, kWorldUnlockedDefault) < WorldNo);
  if (UnlockButton) UnlockButton->interactable = store.getInt(kLevelsCompleat, kLevelsCompleatDefault) >= LevelsToEnable;
}

// The new balance and the world are stored before the panel goes, so a
// crash right after never loses what was paid for.
void BlockerPanelScript::OnUnlockButton() {
  // A balance equal to the price is enough. When it falls short, nothing is deducted or stored.
  if (shopScript::NoOfCoins < UnlockCost) {
    if (cs::GameObject* message = ShopMessage.get()) message->setActive(true);
    return;
  }
  shopScript::NoOfCoins -= UnlockCost;
  engine().store().setInt(kCoinsReg, shopScript::NoOfCoins);
  engine().store().setInt(kWorldUnlocked, WorldNo);
  gameObject().setActive(false);
}
