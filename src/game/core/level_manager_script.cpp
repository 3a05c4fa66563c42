#include "game/core/level_manager_script.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/scene_manager.h"

int LevelManagerScript::ShowWorldTwoPanel = 0;

void LevelManagerScript::describe(cs::Describe<LevelManagerScript>& d) {
  d.field("loadingScreen", &LevelManagerScript::loadingScreen)
      .field("slider", &LevelManagerScript::slider)
      .counter("ShowWorldTwoPanel", &LevelManagerScript::ShowWorldTwoPanel)
      .op("LoadLevel", &LevelManagerScript::LoadLevel)
      .op("LoadNextLevel", &LevelManagerScript::LoadNextLevel)
      .op("ShowWorldTwo", &LevelManagerScript::ShowWorldTwo)
      .op("LoadMainMenu", &LevelManagerScript::LoadMainMenu)
      .op("LoadGameplay", &LevelManagerScript::LoadGameplay)
      .op("Restart", &LevelManagerScript::Restart);
}

void LevelManagerScript::onCreate() { engine().time().setTimeScale(1); }

void LevelManagerScript::LoadLevel(int sceneIndex) { startRoutine(LoadAsynchronously(sceneIndex)); }

void LevelManagerScript::LoadNextLevel() { startRoutine(LoadAsynchronously(engine().scenes().currentIndex() + 1)); }

void LevelManagerScript::ShowWorldTwo() {
  ShowWorldTwoPanel = 1;
  engine().scenes().load(std::string("MainMenu"));
}

void LevelManagerScript::LoadMainMenu(std::string) { engine().scenes().load(std::string("MainMenu")); }

void LevelManagerScript::LoadGameplay(std::string) { engine().scenes().load(std::string("Gameplay")); }

void LevelManagerScript::Restart(std::string) { engine().scenes().load(engine().scenes().currentIndex()); }

cs::Routine LevelManagerScript::LoadAsynchronously(int sceneIndex) {
  const cs::BackgroundLoad* load = engine().scenes().loadInBackground(sceneIndex);
  if (cs::GameObject* screen = loadingScreen.get()) screen->setActive(true);
  // The frame runs in a frozen game too: a level may be left from a frozen panel.
  while (load && !load->done) {
    if (slider) slider->setValue(std::clamp(load->progress / 0.9f, 0.0f, 1.0f));
    co_await cs::NextFrame{};
  }
}
