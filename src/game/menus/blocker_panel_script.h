// Covers a world's level list until the world is bought: shown while the
// saved "WorldUnlocked" is below the world's number; its unlock button opens
// once enough levels are completed, and buys the world for UnlockCost coins.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class BlockerPanelScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "BlockerPanelScript";
  static void describe(cs::Describe<BlockerPanelScript>& d);

  cs::Ref<cs::Button> UnlockButton;
  cs::ObjectRef ShopMessage;  // "not enough coins"
  int UnlockCost = 0;
  int WorldNo = 0;
  int LevelsToEnable = 12;
  cs::Ref<cs::Text> CostText;  // shows the price on the panel

  void OnUnlockButton();

  void onStart() override;
};
