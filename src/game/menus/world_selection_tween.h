// The main menu's panels sliding in and out: forward panels leave to the
// left (x = -1500), closed ones to the right (x = 1500), the shop upward
// (y = 950); (0, 0) is on screen. The moves of one operation start in the
// same frame and run side by side. The campaign button opens the world the
// player owns. At start the privacy notice slides in until accepted, and a
// level that sent the player to a world's level list opens it at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class WorldSelectionTween : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "WorldSelectionTween";
  static void describe(cs::Describe<WorldSelectionTween>& d);

  cs::Ref<cs::UIRect> mainMenu;
  cs::Ref<cs::UIRect> InfoMenu;
  cs::Ref<cs::UIRect> PrivacyMenu;
  cs::Ref<cs::UIRect> SelectionMenu;
  cs::Ref<cs::UIRect> ShopMenu;
  cs::Ref<cs::UIRect> world1;
  cs::Ref<cs::UIRect> world2;

  void privacyButton();
  void privacyAgreeButton();
  void infoButton();
  void CloseInfoButton();
  void MenuToSelectionMenu();
  void CloseSelectionButton();
  void SelectionMenuToWorld1();
  void SelectionMenuToWorld2();
  void World1To2();
  void World2To1();
  void shopButton();
  void CloseshopButton();
  void OnCampaignButton();

  void onStart() override;
  void onFrame() override;

 private:
  // The world whose level list reopens where it was left, on the first frame:
  // at start the list's own view still sets its bar to the top.
  int reopenList_ = 0;
};
