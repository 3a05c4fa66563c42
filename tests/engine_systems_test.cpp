// The engine's systems run at their declared place in each phase of the
// frame, whatever order they were registered in, and a scene change clears
// every system's hold on the old scene.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_probe.h"
#include "platform/display/camera_brain.h"
#include "platform/display/camera_rig.h"
#include "platform/scenes/scene_manager.h"
#include "platform/scenes/standard_systems.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tween.h"

namespace {

using namespace cs;
using cs::test::Probe;

// Writes every phase it is called in to the probe journal, with what the
// standard systems around it have done so far this frame.
class JournalSystem : public EngineSystem {
 public:
  JournalSystem(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
  SystemPhases phases() const override {
    return phaseSet(SystemPhase::PhysicsStep, SystemPhase::AfterInput, SystemPhase::LateFrame,
                    SystemPhase::AfterFrame, SystemPhase::SceneCleared);
  }
  void physicsStep(double) override { note("physicsStep"); }
  void afterInput() override {
    panelAt_ = panelX();
    cameraAt_ = cameraX();
    note("afterInput");
  }
  // Whether the tween and the camera brain have moved their objects yet in
  // this frame.
  void lateFrame(double, double) override {
    note(std::string("lateFrame tween ") + (panelX() != panelAt_ ? "moved" : "waiting") + ", camera " +
         (cameraX() != cameraAt_ ? "moved" : "waiting"));
  }
  void afterFrame() override { note("afterFrame"); }
  void sceneCleared() override {
    ++cleared;
    note("sceneCleared");
  }
  int cleared = 0;

 private:
  float panelX() const {
    GameObject* panel = engine_.find("Panel");
    return panel ? panel->getComponent<UIRect>()->anchoredPosition.x : 0;
  }
  float cameraX() const {
    GameObject* cam = engine_.find("Cam");
    return cam ? cam->position().x : 0;
  }
  void note(const std::string& what) { Probe::journal.push_back(name_ + ":" + what); }
  Engine& engine_;
  std::string name_;
  float panelAt_ = 0, cameraAt_ = 0;
};
class EarlySystem : public JournalSystem {
  using JournalSystem::JournalSystem;
};
class BetweenTweensAndCamera : public JournalSystem {
  using JournalSystem::JournalSystem;
};

class EngineSystems : public cs::test::ProbeFixture {
 protected:
  // A probe, a UI panel that a tween moves right, and a camera at x=0 that a
  // rig at x=10 takes over on the first frame.
  void makeScene() {
    ASSERT_TRUE(loadSceneJson(
        {{"objects",
          {{{"name", "A"}, {"components", {{{"type", "Probe"}}}}},
           {{"name", "Cam"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}},
           {{"name", "Rig"}, {"position", {10, 0}}, {"components", {{{"type", "CameraRig"}, {"blendTime", 0}}}}},
           {{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
            {"children",
             {{{"name", "Panel"}, {"components", {{{"type", "UIRect"}, {"size", {10, 10}}}}}}}}}}}}));
    TweenOptions linear;
    linear.ease = Ease::Linear;
    tweenAnchoredPosition(component<UIRect>("Panel"), {100, 0}, 10.0f, linear);
  }
};

// Fault: a system's place in the frame following the order it was
// registered in (or a phase walking systems that did not ask for it). The
// later-registered EarlySystem runs first in every phase, and the system
// declared between the UI tweens and the camera brain sees the tween moved
// but the camera not yet.
TEST_F(EngineSystems, SystemsRunAtTheirDeclaredPlaceNotInRegistrationOrder) {
  engine->systems().add(std::make_unique<BetweenTweensAndCamera>(*engine, "Between"),
                        (systemOrder::kUITweens + systemOrder::kCameraBrain) / 2);
  engine->systems().add(std::make_unique<EarlySystem>(*engine, "Early"), systemOrder::kPhysics - 1);
  makeScene();
  frames(1);  // creation and start; the camera cuts to the rig
  mustFind("Rig").setPosition({20, 0, 0});
  Probe::journal.clear();
  engine->tick(1.0 / 50);  // exactly one physics step
  EXPECT_EQ(Probe::journal, (std::vector<std::string>{
                                "step:A", "Early:physicsStep", "Between:physicsStep",  //
                                "Early:afterInput", "Between:afterInput",              //
                                "frame:A",                                             //
                                "Early:lateFrame tween waiting, camera waiting",      //
                                "Between:lateFrame tween moved, camera waiting",      //
                                "Early:afterFrame", "Between:afterFrame"}));
  EXPECT_GT(mustFind("Cam").position().x, 10);  // the brain moved it after Between
  EXPECT_EQ(&engine->system<EarlySystem>(), engine->systems().find<EarlySystem>());
  EXPECT_EQ(engine->systems().find<JournalSystem>(), nullptr);
}

// Fault: a scene change that leaves a system holding the old scene (a tween
// of a freed panel, a freed rig as the live one). The old scene's tween and
// live rig are gone the moment the new scene is in, and a system of its own
// hears of the change once.
TEST_F(EngineSystems, SceneChangeClearsEverySystemsHoldOnTheOldScene) {
  auto& mine = engine->systems().add(std::make_unique<JournalSystem>(*engine, "Mine"), 1000);
  makeScene();
  frames(2);
  ASSERT_EQ(engine->uiTweens().count(), 1u);
  ASSERT_NE(engine->cameraBrain().live(), nullptr);
  mine.cleared = 0;

  const auto file = std::filesystem::path(::testing::TempDir()) / "engine_systems_next_scene.json";
  std::ofstream(file) << R"({"objects": [{"name": "Next"}]})";
  engine->scenes().loadFile(file.string());
  frames(1);
  ASSERT_NE(find("Next"), nullptr);
  EXPECT_EQ(find("Panel"), nullptr);
  EXPECT_EQ(mine.cleared, 1);
  EXPECT_EQ(engine->uiTweens().count(), 0u);
  EXPECT_EQ(engine->cameraBrain().live(), nullptr);
  std::filesystem::remove(file);
}

}  // namespace
