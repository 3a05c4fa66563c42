// A bare arena for the wave tests: spawn points at known places, plain
// enemy templates (no body, nothing that moves), pickups that only carry
// their tags, and a wave manager under test.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/game_canvas_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace cs::testing {

class WavesFixture : public EngineFixture {
 protected:
  void SetUp() override {
    // One template per list, so every clone shows which list it came from.
    for (const char* name : {"Grunt", "Brute", "Boss"}) assets->addTemplate(name, cs::ownData({{"name", name}, {"tag", "enemy"}}));
    assets->addTemplate("Runner", cs::ownData({{"name", "Runner"}, {"tag", "Enemy"}}));
    assets->addTemplate("Gold", cs::ownData({{"name", "Gold"}, {"tag", "coin"}}));
    assets->addTemplate("Life", cs::ownData({{"name", "Life"}, {"tag", "heart"}}));
  }

  // Spawn point i stands at (i, 100): its x tells the index back.
  static nlohmann::json points(int n) {
    nlohmann::json holder = {{"name", "Points"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < n; ++i)
      holder["children"].push_back({{"name", "P" + std::to_string(i)}, {"position", {i, 100}}});
    return holder;
  }
  static nlohmann::json pointRefs(int n) {
    nlohmann::json refs = nlohmann::json::array();
    for (int i = 0; i < n; ++i) refs.push_back("Points/P" + std::to_string(i));
    return refs;
  }
  static nlohmann::json dropPoints() {
    return {{"name", "Drops"}, {"position", {0, 50}}, {"children", {{{"name", "D0"}, {"position", {0, 0}}}, {{"name", "D1"}, {"position", {5, 0}}}}}};
  }
  static nlohmann::json label() {
    return {{"name", "Label"}, {"components", {{{"type", "Canvas"}}}}, {"children", {{{"name", "Text"}, {"components", {{{"type", "Text"}}}}}}}};
  }

  // Scene objects named `name` (clones keep their template's name).
  int countNamed(const std::string& name) const {
    int n = 0;
    for (GameObject* o : engine->objects()) n += !o->destroyed() && o->name() == name;
    return n;
  }
  int countTagged(const std::string& tag) const {
    int n = 0;
    for (GameObject* o : engine->objects()) n += !o->destroyed() && o->compareTag(tag);
    return n;
  }
  // Every live enemy goes, as if the hero had beaten them all.
  void killAll(const std::string& tag = "enemy") {
    for (GameObject* o : engine->objects())
      if (!o->destroyed() && o->compareTag(tag)) engine->destroy(*o);
  }
  // A run-time value as the dump shows it.
  template <class C>
  static nlohmann::json stateOf(const C& c, const std::string& field) {
    struct NoPaths : DumpContext {
      std::optional<std::string> objectPath(const GameObject*) const override { return std::nullopt; }
    };
    nlohmann::json value;
    c.type().field(field)->get(c, slot(value), NoPaths{});
    return value;
  }
  std::string labelText() const { return mustFind("Label").findChild("Text")->getComponent<Text>()->text; }
};

}  // namespace cs::testing
