/*
 * Sets up the level buttons once from saved progress, then moves scroll positions between the
 * settings store and the scrollbars. The two lists share restore and remember, told apart by the
 * bar and key passed in. scrollTo is common to both, so it holds whichever position was handled
 * last.
 */
#include "game/menus/canvas_manager_script.h"

#include <algorithm>
#include <cmath>

#include "game/core/store_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/ui.h"

namespace {
constexpr int kComingSoonFontSize = 22;
}  // namespace

void CanvasManagerScript::describe(cs::Describe<CanvasManagerScript>& d) {
  d.field("scrollBar1", &CanvasManagerScript::scrollBar1)
      .field("scrollBar2", &CanvasManagerScript::scrollBar2)
      .field("LevelButtons", &CanvasManagerScript::LevelButtons)
      .field("noOfLevelsCompleated", &CanvasManagerScript::noOfLevelsCompleated)
      .field("scrollTo", &CanvasManagerScript::scrollTo)
      .field("CurrentLevel", &CanvasManagerScript::CurrentLevel)
      .field("ComingSoonText", &CanvasManagerScript::ComingSoonText)
      .op("LoadLevelSelection1", &CanvasManagerScript::LoadLevelSelection1)
      .op("scrollValue1", &CanvasManagerScript::scrollValue1)
      .op("LoadLevelSelection2", &CanvasManagerScript::LoadLevelSelection2)
      .op("scrollValue2", &CanvasManagerScript::scrollValue2);
}

void CanvasManagerScript::onStart() {
  noOfLevelsCompleated = engine().store().getInt(kLevelsCompleat, kLevelsCompleatDefault);
  // A damaged save below 0 still leaves the first level open.
  const int furthest = std::max(noOfLevelsCompleated, 0);
  const cs::SceneManager& scenes = engine().scenes();
  // With 3 levels completed, buttons 0 to 3 open and button 3, which plays scene index 4, gets the
  // CurrentLevel picture. Once furthest reaches the number of buttons, none gets it.
  for (size_t j = 0; j < LevelButtons.size(); ++j) {
    cs::GameObject* o = LevelButtons[j].get();
    if (!o) continue;
    auto* button = o->getComponent<cs::Button>();
    // Tested before progress, so a high completed count cannot open a button that has no level
    // behind it.
    if (!scenes.isLevel(static_cast<int>(j) + 1)) {
      if (button) button->interactable = false;
      if (cs::GameObject* caption = o->findChild("Caption"))
        if (auto* text = caption->getComponent<cs::Text>()) {
          text->text = ComingSoonText;
          // Only ever shrinks the caption: 30 becomes 22, while 18 stays.
          text->fontSize = std::min(text->fontSize, kComingSoonFontSize);  // fits a level button
        }
      continue;
    }
    if (static_cast<int>(j) > furthest) continue;  // stays as the scene has it: locked
    if (button) button->interactable = true;
    if (static_cast<int>(j) == furthest)
      if (auto* image = o->getComponent<cs::Image>()) image->frame = CurrentLevel;
  }
}

void CanvasManagerScript::restore(cs::ObjectRef& bar, const char* key, float fallback) {
  // scrollTo is updated even when the bar is missing.
  scrollTo = engine().store().getFloat(key, fallback);
  if (!std::isfinite(scrollTo)) scrollTo = fallback;  // a damaged save
  if (cs::GameObject* o = bar.get())
    if (auto* scrollbar = o->getComponent<cs::Scrollbar>()) scrollbar->setValue(scrollTo);
}

void CanvasManagerScript::remember(cs::ObjectRef& bar, const char* key) {
  cs::GameObject* o = bar.get();
  auto* scrollbar = o ? o->getComponent<cs::Scrollbar>() : nullptr;
  // Without a scrollbar there is no position to read, so the saved one stays as it was.
  if (!scrollbar) return;
  scrollTo = scrollbar->value;
  engine().store().setFloat(key, scrollTo);
}

// Each pair must use the same bar and key, or one list would reopen at the other's position.
void CanvasManagerScript::LoadLevelSelection1() { restore(scrollBar1, kScrollvalue1, kScrollvalue1Default); }
void CanvasManagerScript::scrollValue1() { remember(scrollBar1, kScrollvalue1); }
void CanvasManagerScript::LoadLevelSelection2() { restore(scrollBar2, kScrollvalue2, kScrollvalue2Default); }
void CanvasManagerScript::scrollValue2() { remember(scrollBar2, kScrollvalue2); }
