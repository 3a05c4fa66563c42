/*
 * Moves the menu panels between fixed anchored positions with short tweens; where one panel
 * replaces another, both moves start together. onStart turns the static return flags left in
 * LevelManagerScript into panel moves, and onFrame completes that return by loading the matching
 * level list. The lists belong to CanvasManagerScript, looked up on this same game object. The
 * campaign button takes the same two steps, slide and list, from the stored world number.
 */
#include "game/menus/world_selection_tween.h"

#include "game/core/level_manager_script.h"
#include "game/core/store_keys.h"
#include "game/menus/canvas_manager_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_tween.h"

namespace {

constexpr cs::Vec2 kOnScreen{0, 0};
constexpr cs::Vec2 kLeftOut{-1500, 0};   // a panel the player went past
constexpr cs::Vec2 kRightOut{1500, 0};   // a panel the player closed
constexpr cs::Vec2 kShopOut{0, 950};     // the shop leaves upward
constexpr float kSlide = 0.25f;
// Practically at once: world 1 gets out of the way when world 2 opens directly.
constexpr float kJump = 0.001f;

// Targets are absolute, so repeating an operation sends a panel to the same place again; an empty
// reference is skipped.
void move(cs::Ref<cs::UIRect>& panel, cs::Vec2 target, float seconds) {
  if (cs::UIRect* r = panel.get()) cs::tweenAnchoredPosition(*r, target, seconds);
}

}  // namespace

void WorldSelectionTween::describe(cs::Describe<WorldSelectionTween>& d) {
  d.field("mainMenu", &WorldSelectionTween::mainMenu)
      .field("InfoMenu", &WorldSelectionTween::InfoMenu)
      .field("PrivacyMenu", &WorldSelectionTween::PrivacyMenu)
      .field("SelectionMenu", &WorldSelectionTween::SelectionMenu)
      .field("ShopMenu", &WorldSelectionTween::ShopMenu)
      .field("world1", &WorldSelectionTween::world1)
      .field("world2", &WorldSelectionTween::world2)
      .op("privacyButton", &WorldSelectionTween::privacyButton)
      .op("privacyAgreeButton", &WorldSelectionTween::privacyAgreeButton)
      .op("infoButton", &WorldSelectionTween::infoButton)
      .op("CloseInfoButton", &WorldSelectionTween::CloseInfoButton)
      .op("MenuToSelectionMenu", &WorldSelectionTween::MenuToSelectionMenu)
      .op("CloseSelectionButton", &WorldSelectionTween::CloseSelectionButton)
      .op("SelectionMenuToWorld1", &WorldSelectionTween::SelectionMenuToWorld1)
      .op("SelectionMenuToWorld2", &WorldSelectionTween::SelectionMenuToWorld2)
      .op("World1To2", &WorldSelectionTween::World1To2)
      .op("World2To1", &WorldSelectionTween::World2To1)
      .op("shopButton", &WorldSelectionTween::shopButton)
      .op("CloseshopButton", &WorldSelectionTween::CloseshopButton)
      .op("OnCampaignButton", &WorldSelectionTween::OnCampaignButton);
}

void WorldSelectionTween::onStart() {
  // Only a stored 0 brings the notice in; any other value counts as accepted.
  if (engine().store().getInt(kPrivacyAccept, kPrivacyAcceptDefault) == 0) privacyButton();
  // World 2 is tested first, so it wins if both flags are set.
  if (LevelManagerScript::ShowWorldTwoPanel == 1) {
    move(mainMenu, kLeftOut, kSlide);
    move(SelectionMenu, kLeftOut, kSlide);
    // Parks world 1 on the left, so a later World2To1 brings it in from that side while world 2
    // leaves to the right.
    move(world1, kLeftOut, kJump);
    move(world2, kOnScreen, kSlide);
    reopenList_ = 2;  // back from the last level of world 2 too: its list where it was left
    LevelManagerScript::ShowWorldTwoPanel = 0;
  } else if (LevelManagerScript::ShowWorldOnePanel == 1) {
    // Back from the last level of world 1: its level list, where it was left.
    move(mainMenu, kLeftOut, kSlide);
    move(SelectionMenu, kLeftOut, kSlide);
    move(world1, kOnScreen, kSlide);
    reopenList_ = 1;
  }
  // The flags are static and outlive this object. Clearing this one outside the branches also
  // covers the case where world 2 won; otherwise world 1 would open at the next start.
  LevelManagerScript::ShowWorldOnePanel = 0;
}

// Acts at most once per start: reopenList_ goes from 1 or 2 back to 0 on the first frame, and
// later frames return at once.
void WorldSelectionTween::onFrame() {
  if (reopenList_ == 0) return;
  if (auto* levels = gameObject().getComponent<CanvasManagerScript>())
    reopenList_ == 1 ? levels->LoadLevelSelection1() : levels->LoadLevelSelection2();
  // Cleared even when no CanvasManagerScript was found, so the request is dropped rather than
  // retried each frame.
  reopenList_ = 0;
}

void WorldSelectionTween::privacyButton() { move(PrivacyMenu, kOnScreen, kSlide); }

// Stored first, so leaving the game mid-slide never shows the notice again.
void WorldSelectionTween::privacyAgreeButton() {
  engine().store().setInt(kPrivacyAccept, 1);
  move(PrivacyMenu, kLeftOut, kSlide);
}

void WorldSelectionTween::infoButton() {
  move(mainMenu, kLeftOut, kSlide);
  move(InfoMenu, kOnScreen, kSlide);
}

void WorldSelectionTween::CloseInfoButton() {
  move(mainMenu, kOnScreen, kSlide);
  move(InfoMenu, kRightOut, kSlide);
}

void WorldSelectionTween::MenuToSelectionMenu() {
  move(mainMenu, kLeftOut, kSlide);
  move(SelectionMenu, kOnScreen, kSlide);
}

void WorldSelectionTween::CloseSelectionButton() {
  move(mainMenu, kOnScreen, kSlide);
  move(SelectionMenu, kRightOut, kSlide);
}

void WorldSelectionTween::SelectionMenuToWorld1() {
  move(SelectionMenu, kLeftOut, kSlide);
  move(world1, kOnScreen, kSlide);
}

// World 1 is sent left as well, although it was not on screen, so the panels end up as they would
// after World1To2 and World2To1 works from here.
void WorldSelectionTween::SelectionMenuToWorld2() {
  move(SelectionMenu, kLeftOut, kSlide);
  move(world1, kLeftOut, kJump);
  move(world2, kOnScreen, kSlide);
}

void WorldSelectionTween::World1To2() {
  move(world1, kLeftOut, kSlide);
  move(world2, kOnScreen, kSlide);
}

// Mirrors World1To2: world 2 ends at x = 1500, so the next World1To2 slides it in from the right.
void WorldSelectionTween::World2To1() {
  move(world1, kOnScreen, kSlide);
  move(world2, kRightOut, kSlide);
}

void WorldSelectionTween::shopButton() { move(ShopMenu, kOnScreen, kSlide); }

// Neither shop operation moves another panel, so whichever one was on screen is still in place
// after closing.
void WorldSelectionTween::CloseshopButton() { move(ShopMenu, kShopOut, kSlide); }

// Any world other than 1 or 2 (a damaged save) leaves the button inert.
void WorldSelectionTween::OnCampaignButton() {
  // May be null; the panels still slide then, but no list is loaded.
  auto* levels = gameObject().getComponent<CanvasManagerScript>();
  switch (engine().store().getInt(kWorldUnlocked, kWorldUnlockedDefault)) {
    case 2:
      SelectionMenuToWorld2();
      if (levels) levels->LoadLevelSelection2();
      break;
    case 1:
      SelectionMenuToWorld1();
      if (levels) levels->LoadLevelSelection1();
      break;
    default:
      break;
  }
}
