// A small level for the play-loop tests: floor, hero, HUD, game screens,
// the ads manager and the camera rig, written to a file so it can be loaded
// with a scene index of its own.
#pragma once

#include <filesystem>
#include <fstream>

#include "game/ads/ads_manager.h"
#include "game/player/player_death_script.h"
#include "game/ui/coin_n_life_ui.h"
#include "game/ui/game_canvas_manager.h"
#include "platform/ads/local_ads_service.h"
#include "platform/ads/replay_ads_service.h"
#include "platform/animation/animation_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/services.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace cs::testing {

class PlayLoopFixture : public EngineFixture {
 protected:
  static nlohmann::json levelJson(nlohmann::json extra = nlohmann::json::array()) {
    nlohmann::json objects = nlohmann::json::parse(R"([
      { "name": "Floor", "tag": "ground", "layer": "ground", "position": [0, -0.5],
        "components": [ { "type": "BoxCollider", "size": [60, 1] } ] },
      { "template": "hero", "name": "Hero", "position": [0, 0] },
      { "template": "hud", "name": "HUD" },
      { "template": "game_manager", "name": "GameManager" },
      { "template": "ads_manager", "name": "AdsManager" },
      { "template": "zorv_vcam", "name": "Zorv vcam1", "set": { "CameraRig": { "follow": "Hero" } } },
      { "template": "main_camera", "name": "Camera" }
    ])");
    for (auto& e : extra) objects.push_back(e);
    return {{"objects", objects}};
  }

  // Loads the level as scene `index` and runs its first frame.
  bool loadLevel(int index = 1, nlohmann::json extra = nlohmann::json::array()) {
    const auto file = std::filesystem::temp_directory_path() / ("catstep-play-loop-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << levelJson(std::move(extra)).dump();
    std::string error;
    const bool ok = engine->scenes().loadNow({index, "test-level", file.string()}, error);
    std::filesystem::remove(file);
    if (!ok) ADD_FAILURE() << error;
    frames(1);
    return ok;
  }

  // By name, active or not (find skips inactive objects).
  GameObject& anyObject(const std::string& name) const {
    for (GameObject* o : engine->objects())
      if (!o->destroyed() && o->name() == name) return *o;
    throw std::runtime_error("no object \"" + name + "\"");
  }
  GameObject& hero() const { return mustFind("Hero"); }
  PlayerDeathScript& death() const { return component<PlayerDeathScript>("Hero"); }
  AnimationController& heroAnim() const { return component<AnimationController>("Hero"); }
  GameCanvasManager& screens() const { return component<GameCanvasManager>("GameManager"); }
  GameObject& panel(const std::string& name) const { return *mustFind("GameManager").findChild(name); }
  ReplayAdsService& ads() const { return *dynamic_cast<ReplayAdsService*>(engine->services().ads); }
  float timeScale() const { return engine->time().timeScale(); }

  // A hazard touch, as every hazard does it, then the damage animation's event.
  void hit() {
    heroAnim().setBool("damaged", true);
    tick(0.5);
  }
  // The player taps the offer's watch button: the video starts showing.
  void watchVideo() { mustFind("GameManager").findChild("AdsPanel/Watch")->getComponent<Button>()->click(); }
  // Lets an ads notification reach the manager (delivered in the next frame).
  void adsSays(const std::string& state) {
    ASSERT_TRUE(ads().feed(state));
    frames(1);
  }
};

}  // namespace cs::testing
