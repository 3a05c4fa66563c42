// Stomps, hazards, the one-shot spawner, the view switch and the parallax
// background, on the real engine, headless.
#include <gtest/gtest.h>

#include "game/level/check_pt_instantaniate.h"
#include "game/player/player_death_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/display/camera_rig.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

// A weightless hero that keeps the velocity a test gives it.
json hero(cs::Vec2 at) {
  return {{"name", "Hero"}, {"tag", "Player"}, {"layer", "Player"}, {"position", {at.x, at.y}},
          {"components", json::array({{{"type", "RigidBody"}, {"gravityScale", 0}, {"freezeRotation", true}},
                                      {{"type", "BoxCollider"}, {"size", {0.8, 0.9}}, {"offset", {0, 0.45}}},
                                      {{"type", "AnimationController"}, {"controller", "hero"}},
                                      {{"type", "PlayerDeathScript"}}, {{"type", "HeroSounds"}}})}};
}
json box(const std::string& name, cs::Vec2 at, cs::Vec2 size, json components, const std::string& layer = "Trigger") {
  components.push_back({{"type", "BoxCollider"}, {"size", {size.x, size.y}}, {"isTrigger", true}});
  return {{"name", name}, {"layer", layer}, {"position", {at.x, at.y}}, {"components", components}};
}

class LevelZonesTest : public EngineFixture {
 protected:
  cs::RigidBody& heroBody() { return component<cs::RigidBody>("Hero"); }
  bool damaged() { return component<cs::AnimationController>("Hero").getBool("damaged"); }
};

// The stomp threshold is inclusive: -3.0 stomps and bounces at 18, -2.9
// hurts the hero and leaves the walker alive.
TEST_F(LevelZonesTest, StompAtMinusThreeHurtAtMinusTwoPointNine) {
  struct Case {
    float vy;
    bool stomp;
  } cases[] = {{-3.0f, true}, {-2.9f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    json walker = {{"name", "Walker"}, {"layer", "enemy"}, {"position", {0, 0}},
                   {"components", json::array({{{"type", "RigidBody"}, {"gravityScale", 0}},
                                               {{"type", "AnimationController"}, {"controller", "walker"}},
                                               {{"type", "SmallEnemySc"}, {"myanimator", "Walker"}}})},
                   {"children", json::array({box("Head", {0, 0.5}, {1, 0.3}, json::array({{{"type", "triggerScript"}, {"smallEnemy", true}}}))})}};
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({hero({0, 1.2f}), walker})}}));
    frames(1);
    heroBody().setVelocity({0, c.vy});
    ASSERT_TRUE(tickUntil([&] { return damaged() || heroBody().velocity().y > 0; }, 1.0));
    EXPECT_EQ(component<cs::AnimationController>("Walker").getBool("dying"), c.stomp);
    EXPECT_EQ(damaged(), !c.stomp);
    if (c.stomp) {
      EXPECT_FLOAT_EQ(heroBody().velocity().y, 18);
    }
  }
}

// A hero standing in a hazard is hurt again in the first physics step after
// its protection ends, not only on entry.
TEST_F(LevelZonesTest, HazardHurtsAgainWhenProtectionEnds) {
  PlayerDeathScript::noOfLives = 5;
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({hero({0, 0}), box("Spikes", {0, 0.5}, {2, 1}, json::array({{{"type", "triggerScript"}}}))})}}));
  const double step = 0.02;  // one physics step per frame
  PlayerDeathScript& death = component<PlayerDeathScript>("Hero");
  ASSERT_TRUE(tickUntil([&] { return death.NoDamage; }, 2.0, step));
  EXPECT_TRUE(tickUntil([&] { return !damaged(); }, 3.0, step));
  ASSERT_TRUE(tickUntil([&] { return !death.NoDamage; }, 4.0, step));
  EXPECT_FALSE(damaged());
  frames(1, step);
  EXPECT_TRUE(damaged());
}

// Only the first entry fires the spawner; leaving and coming back clones
// nothing more.
TEST_F(LevelZonesTest, OneShotSpawnerFiresOnce) {
  assets->addTemplate("test_spawned", cs::ownData({{"name", "Spawned"}}));
  json zone = box("Zone", {0, 0}, {1, 2}, json::array({{{"type", "CheckPtInstantaniate"}}}));
  zone["children"] = json::array({{{"name", "Point"}, {"position", {0, 3}},
                                   {"components", json::array({{{"type", "ChildInstantantor"}, {"ToBeInstantaiate", "test_spawned"}}})}}});
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({hero({-3, -0.5f}), zone})}}));
  auto spawned = [&] {
    int n = 0;
    for (auto* o : engine->objects()) n += o->name() == "Spawned";
    return n;
  };
  for (float vx : {10.0f, -10.0f, 10.0f}) {
    frames(1);
    heroBody().setVelocity({vx, 0});
    tick(0.6);
    EXPECT_EQ(spawned(), 1);
  }
  EXPECT_NEAR(mustFind("Spawned").position().y, 3, 1e-4);
}

// Entering hands the view to the second rig (main 8, second active at 10);
// leaving drops the second to 8 and switches it off; entering switches again.
TEST_F(LevelZonesTest, ViewSwitchHandsOverAndBack) {
  json rig = {{"name", "Zorv vcam1"}, {"components", json::array({{{"type", "CameraRig"}, {"priority", 10}}})}};
  json cell = {{"name", "Cell"}, {"active", false}, {"components", json::array({{{"type", "CameraRig"}, {"priority", 3}}})}};
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({hero({-3, -0.5f}), rig, cell,
                                                      box("Switch", {0, 0}, {2, 2}, json::array({{{"type", "CamActivatorGuide"}, {"VCamCell", "Cell"}}}))})}}));
  cs::GameObject* cellFound = nullptr;  // inactive: not found by name
  for (auto* o : engine->objects())
    if (o->name() == "Cell") cellFound = o;
  ASSERT_NE(cellFound, nullptr);
  cs::GameObject& cellObject = *cellFound;
  auto& mainRig = component<cs::CameraRig>("Zorv vcam1");
  auto& cellRig = *cellObject.getComponent<cs::CameraRig>();
  for (int round = 0; round < 2; ++round) {
    mustFind("Hero").setPosition({-3, -0.5f});
    heroBody().setVelocity({10, 0});
    ASSERT_TRUE(tickUntil([&] { return cellObject.activeSelf(); }, 1.0));
    EXPECT_EQ(mainRig.priority, 8);
    EXPECT_EQ(cellRig.priority, 10);
    ASSERT_TRUE(tickUntil([&] { return !cellObject.activeSelf(); }, 1.0));
    EXPECT_EQ(cellRig.priority, 8);
    EXPECT_EQ(mainRig.priority, 8);
  }
}

}  // namespace
