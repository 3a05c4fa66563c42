/*
 * Decides once, when the scene starts, whether the button on this object can be pressed, from the
 * stored count of completed levels.
 */
#include "game/menus/survival_mode_unlock.h"

#include "game/core/store_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

void SurvivalModeUnlock::describe(cs::Describe<SurvivalModeUnlock>& d) {
  d.field("UnlockText", &SurvivalModeUnlock::UnlockText);
}

void SurvivalModeUnlock::onStart() {
  auto* button = gameObject().getComponent<cs::Button>();
  // A count of 23 stays locked and 24 opens; the locked path returns before the caption is
  // touched.
  if (engine().store().getInt(kLevelsCompleat, kLevelsCompleatDefault) < kLevelsToUnlock) {
    if (button) button->interactable = false;
    return;
  }
  if (button) button->interactable = true;
  if (cs::GameObject* caption = UnlockText.get()) caption->setActive(false);
}
