/*
 * Turns the hero's entry into the goal into saved progress, sound and animation, and opens the
 * level-complete screen in a separate, later step. The furthest level is read once in onStart, and
 * fire compares the current scene with that cached value.
 */
#include "game/core/on_trigger_win.h"

#include "game/core/store_keys.h"
#include "game/ui/game_canvas_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/scenes/scene_manager.h"

void OnTriggerWin::describe(cs::Describe<OnTriggerWin>& d) {
  d.field("nooflevelscompleat", &OnTriggerWin::nooflevelscompleat)
      .field("WinAudio", &OnTriggerWin::WinAudio)
      .field("animator", &OnTriggerWin::animator)
      .state("count", &OnTriggerWin::count)
      .op("VictoryTrigger", &OnTriggerWin::VictoryTrigger)
      .op("VictoryEvent", &OnTriggerWin::VictoryEvent);
}

void OnTriggerWin::onStart() {
  count = 0;
  nooflevelscompleat = engine().store().getInt(kLevelsCompleat, kLevelsCompleatDefault);
}

void OnTriggerWin::onTriggerBegin(cs::Collider& other) {
  // A nonzero count turns away repeated entries; VictoryTrigger goes straight to fire and skips
  // this test.
  if (!other.gameObject().compareTag("Player") || count != 0) return;
  fire();
}

void OnTriggerWin::VictoryTrigger() { fire(); }

void OnTriggerWin::fire() {
  const int level = engine().scenes().currentIndex();
  // With 5 saved, winning level 3 writes nothing and winning level 6 stores 6, so replaying an
  // early level never lowers progress.
  if (nooflevelscompleat < level) engine().store().setInt(kLevelsCompleat, level);
  if (WinAudio) WinAudio->Play();
  if (animator) animator->setTrigger("VictoryTrigger");
  ++count;
}

void OnTriggerWin::VictoryEvent() {
  if (cs::GameObject* manager = engine().find("GameManager"))
    if (auto* screens = manager->getComponent<GameCanvasManager>()) screens->OnLevelCompleat();
}
