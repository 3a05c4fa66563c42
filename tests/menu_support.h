// The main menu scene on the real engine: its panels, buttons and level
// lists by path, and a longer campaign for the rules that need more levels
// than the game has yet.
#pragma once

#include <string>
#include <vector>

#include "game/core/level_manager_script.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace cs::test {

class MenuFixture : public EngineFixture {
 protected:
  // Loads "MainMenu" and runs its first frame.
  bool openMenu() {
    if (!loadSceneNamed("MainMenu")) return false;
    frames(1);
    return true;
  }
  // The menu again, as a player coming back from a level sees it.
  bool reopenMenu() { return openMenu(); }

  // A campaign of `levels` levels (all played on level 1's map).
  void useCampaignOf(int levels) {
    std::vector<SceneEntry> list = engine->scenes().list();
    std::vector<SceneEntry> longer{list[0]};
    for (int i = 1; i <= levels; ++i) longer.push_back({i, "Level" + std::to_string(i), "scenes/level1.tmx", true});
    longer.push_back({levels + 1, "Demo", "scenes/demo.json", false});
    engine->scenes().setList(longer);
  }

  GameObject& ui(const std::string& path) const {
    GameObject* o = mustFind("Menu").findChild(path);
    if (!o) throw std::runtime_error("no menu object \"" + path + "\"");
    return *o;
  }
  Button& button(const std::string& path) const { return *ui(path).getComponent<Button>(); }
  Text& label(const std::string& path) const { return *ui(path).getComponent<Text>(); }
  Vec2 at(const std::string& panel) const { return ui(panel).getComponent<UIRect>()->anchoredPosition; }
  // Clicks and lets the slides finish.
  void click(const std::string& path) {
    button(path).click();
    tick(0.4);
  }
  // Level button n (1-based) of the lists.
  std::string levelButton(int n) const {
    return (n <= LevelManagerScript::kLevelsPerWorld ? "World1" : "World2") + std::string("/List/Content/Level") +
           std::to_string(n);
  }
  // A player who answered the age question and accepted the notice.
  void returningPlayer(int age = 20) {
    store.setInt("PlayerAge", age);
    store.setInt("PrivacyAccept", 1);
  }
};

}  // namespace cs::test
