#include "game/core/level_manager_script.h"

#include <algorithm>

#include "game/core/store_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/scenes/scene_manager.h"
#include "platform/stats/usage_statistics.h"

int LevelManagerScript::ShowWorldTwoPanel = 0;
int LevelManagerScript::ShowWorldOnePanel = 0;

void LevelManagerScript::describe(cs::Describe<LevelManagerScript>& d) {
  d.field("loadingScreen", &LevelManagerScript::loadingScreen)
      .field("slider", &LevelManagerScript::slider)
      .counter("ShowWorldTwoPanel", &LevelManagerScript::ShowWorldTwoPanel)
      .counter("ShowWorldOnePanel", &LevelManagerScript::ShowWorldOnePanel)
      .op("LoadLevel", &LevelManagerScript::LoadLevel)
      .op("LoadNextLevel", &LevelManagerScript::LoadNextLevel)
      .op("ShowWorldTwo", &LevelManagerScript::ShowWorldTwo)
      .op("LoadMainMenu", &LevelManagerScript::LoadMainMenu)
      .op("LoadGameplay", &LevelManagerScript::LoadGameplay)
      .op("Restart", &LevelManagerScript::Restart);
}

void LevelManagerScript::onCreate() { engine().time().setTimeScale(1); }

// Only campaign levels load this way: a test or demo scene is never a level.
void LevelManagerScript::LoadLevel(int sceneIndex) {
  if (!engine().scenes().isLevel(sceneIndex)) {
    engine().log().warning("LevelManagerScript.LoadLevel: scene index " + std::to_string(sceneIndex) + " is not a level");
    return;
  }
  if (cs::UsageStatistics* stats = engine().services().stats) stats->record("level_started");
  startRoutine(LoadAsynchronously(sceneIndex));
}

void LevelManagerScript::LoadNextLevel() {
  const int current = engine().scenes().currentIndex();
  // World 2 opens only once bought: its list (and its price) comes first.
  const bool worldTwoLocked = engine().store().getInt(kWorldUnlocked, kWorldUnlockedDefault) < 2;
  if (current == kLevelsPerWorld && worldTwoLocked && engine().scenes().isLevel(current + 1)) {
    ShowWorldTwo();
    return;
  }
  if (engine().scenes().isLevel(current + 1)) {
    LoadLevel(current + 1);
    return;
  }
  // The last level (or a scene outside the campaign): back to the level list.
  if (current > kLevelsPerWorld) {
    ShowWorldTwo();
    return;
  }
  ShowWorldOnePanel = 1;
  engine().scenes().load(std::string("MainMenu"));
}

void LevelManagerScript::ShowWorldTwo() {
  ShowWorldTwoPanel = 1;
  engine().scenes().load(std::string("MainMenu"));
}

void LevelManagerScript::LoadMainMenu(std::string) { engine().scenes().load(std::string("MainMenu")); }

void LevelManagerScript::LoadGameplay(std::string) { engine().scenes().load(std::string("Gameplay")); }

void LevelManagerScript::Restart(std::string) { engine().scenes().load(engine().scenes().currentIndex()); }

cs::Routine LevelManagerScript::LoadAsynchronously(int sceneIndex) {
  const cs::BackgroundLoad* load = engine().scenes().loadInBackground(sceneIndex);
  if (!load) co_return;
  if (cs::GameObject* screen = loadingScreen.get()) screen->setActive(true);
  // The frame runs in a frozen game too: a level may be left from a frozen panel.
  while (load && !load->done) {
    if (slider) slider->setValue(std::clamp(load->progress / 0.9f, 0.0f, 1.0f));
    co_await cs::NextFrame{};
  }
}
