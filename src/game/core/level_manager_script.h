// Scene changes bound to buttons: a level in the background behind the
// loading screen, the next level, a restart, the main menu, survival, and
// the main menu opened on world two. Every scene starts unfrozen.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/ui/ui.h"

class LevelManagerScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "LevelManagerScript";
  static void describe(cs::Describe<LevelManagerScript>& d);

  static int ShowWorldTwoPanel;  // 1: the main menu opens on world two
  static int ShowWorldOnePanel;  // 1: the main menu opens on world one's level list
  static constexpr int kLevelsPerWorld = 12;
  cs::ObjectRef loadingScreen;
  cs::Ref<cs::Slider> slider;

  void LoadLevel(int sceneIndex);
  // After the last level: the menu's level list of that level's world.
  void LoadNextLevel();
  void ShowWorldTwo();
  void LoadMainMenu(std::string level);
  void LoadGameplay(std::string level);
  void Restart(std::string level);
  // The bar is full once the load reports 0.9.
  cs::Routine LoadAsynchronously(int sceneIndex);

  void onCreate() override;
};
