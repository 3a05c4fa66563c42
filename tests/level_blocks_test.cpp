// Blocks: the knock test for each way the hero can touch a block, the coin
// block's drawn count, and the walker kill circles.
#include <gtest/gtest.h>

#include "game/level/block_sc_xx.h"
#include "game/level/surprise_block_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/media/sound_source.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

json heroAt(cs::Vec2 at, json collider) {
  return {{"name", "Hero"}, {"tag", "Player"}, {"layer", "Player"}, {"position", {at.x, at.y}},
          {"components", json::array({{{"type", "RigidBody"}, {"gravityScale", 0}, {"freezeRotation", true}}, collider})}};
}
const json kHeroBox = {{"type", "BoxCollider"}, {"size", {0.8, 0.9}}, {"offset", {0, 0.45}}};

json bumpBlock(float size) {
  return {{"name", "Block"}, {"tag", "block"}, {"layer", "block"}, {"position", {0, 3}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 1}}},
                                      {{"type", "AnimationController"}, {"controller", "block"}},
                                      {{"type", "SoundSource"}, {"clip", "block_bump.wav"}},
                                      {{"type", "BlockScXX"}, {"size", size}, {"enemyLayer", {"enemy"}}}})}};
}
json walkerAt(const std::string& name, float x, float y) {
  return {{"name", name}, {"layer", "enemy"}, {"position", {x, y}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 1}}},
                                      {{"type", "SmallEnemySc"}, {"BlockdeathEffect", "test_blast"}}})}};
}

class LevelBlocksTest : public EngineFixture {
 protected:
  void SetUp() override { assets->addTemplate("test_blast", cs::ownData({{"name", "Blast"}})); }
  void push(cs::Vec2 v) { component<cs::RigidBody>("Hero").setVelocity(v); }
  int named(const std::string& n) {
    int k = 0;
    for (auto* o : engine->objects()) k += o->name() == n && !o->destroyed();
    return k;
  }
  // One square knock from below, then back down out of reach.
  void knock() {
    mustFind("Hero").setPosition({0, 1.4f});
    push({0, 5});
    tick(0.2);
    mustFind("Hero").setPosition({0, 0});
    push({0, 0});
    tick(0.5);
  }
};

// Only the hero's flat top meeting the block's underside squarely counts: a
// round shape at the corner (normal not exactly up), a landing on top and a
// push against the side do nothing.
TEST_F(LevelBlocksTest, KnockNeedsASquareHitFromBelow) {
  struct Case {
    const char* what;
    cs::Vec2 start, velocity;
    json collider;
    bool knocks;
  } cases[] = {
      {"square", {0, 1.4f}, {0, 5}, kHeroBox, true},
      {"corner", {-0.9f, 1.9f}, {3, 3}, {{"type", "CircleCollider"}, {"radius", 0.4}}, false},
      {"top", {0, 4}, {0, -5}, kHeroBox, false},
      {"side", {-1.5f, 2.6f}, {5, 0}, kHeroBox, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({heroAt(c.start, c.collider), bumpBlock(3)})}}));
    frames(1);
    push(c.velocity);
    bool up = false;
    for (int i = 0; i < 30 && !up; ++i) {
      frames(1);
      up = component<cs::AnimationController>("Block").getBool("BlockUp");
    }
    EXPECT_EQ(up, c.knocks);
    EXPECT_EQ(component<cs::SoundSource>("Block").playCount(), c.knocks ? 1 : 0);
  }
}

// A coin block takes exactly the number of knocks it drew (3 to 9), then
// shows its empty face, turns static and ignores the hero.
TEST_F(LevelBlocksTest, CoinBlockReleasesItsDrawnCount) {
  assets->addTemplate("test_coin", cs::ownData({{"name", "Coin"}}));
  json block = {{"name", "Block"}, {"tag", "block"}, {"layer", "block"}, {"position", {0, 3}},
                {"components", json::array({{{"type", "RigidBody"}, {"bodyType", "kinematic"}},
                                            {{"type", "BoxCollider"}, {"size", {1, 1}}},
                                            {{"type", "SpriteDisplay"}, {"sheet", "tiles"}, {"frame", "block_coin"}},
                                            {{"type", "AnimationController"}, {"controller", "block"}},
                                            {{"type", "SurpriseBlockScript"}, {"isCoins", true}, {"Surprise", "test_coin"},
                                             {"Blank", "block_blank"}, {"instantaniatePos", "Block/Out"}}})},
                {"children", json::array({{{"name", "Out"}, {"position", {0, 1}}}})}};
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({heroAt({0, 0}, kHeroBox), block})}}));
  frames(1);
  const int drawn = component<SurpriseBlockScript>("Block").allowedCount;
  ASSERT_GE(drawn, 3);
  ASSERT_LE(drawn, 9);
  for (int i = 0; i < drawn + 2; ++i) knock();
  EXPECT_EQ(named("Coin"), drawn);
  EXPECT_EQ(component<cs::SpriteDisplay>("Block").frame, "block_blank");
  EXPECT_EQ(component<cs::RigidBody>("Block").type(), cs::BodyType::Static);
}

// The kill circle: 2.6 for a breakable block, `size` for a bump block; a
// walker whose collider reaches inside dies with its effect, one wholly
// outside lives.
TEST_F(LevelBlocksTest, KillCircles) {
  json breakable = {{"name", "Block"}, {"position", {0, 3}},
                    {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 1}}},
                                                {{"type", "BlockScript"}, {"MainBlock", "Block"}, {"BlowEffect", "test_blast"},
                                                 {"enemyLayer", {"enemy"}}}})}};
  // Walkers 1x1: the near one's edge is inside the circle, the far one's is not.
  struct Case {
    const char* what;
    json block;
    float radius;
  } cases[] = {{"breakable", breakable, 2.6f}, {"bump", bumpBlock(1.5f), 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({heroAt({0, 0}, kHeroBox), c.block,
                                                        walkerAt("Near", c.radius + 0.4f, 3), walkerAt("Far", -(c.radius + 0.6f), 3)})}}));
    frames(1);
    knock();
    EXPECT_EQ(find("Near"), nullptr);
    EXPECT_NE(find("Far"), nullptr);
    EXPECT_GE(named("Blast"), 1);
  }
}

// A coin, heart or bump block standing on the ground can never be knocked
// from below: a player who tries finds a block that never opens.
TEST_F(LevelBlocksTest, NoLevelBlockStandsOnTheGround) {
  const cs::LayerMask ground{1u << *engine->physics().settings().layer("ground")};
  for (int n = 1; n <= 24; ++n) {
    const std::string level = "Level" + std::to_string(n);
    SCOPED_TRACE(level);
    ASSERT_TRUE(loadSceneNamed(level));
    frames(1);
    for (cs::GameObject* o : engine->objects()) {
      if (!o->getComponent<SurpriseBlockScript>() && !o->getComponent<BlockScXX>()) continue;
      // From inside the block (its origin is its bottom) to half a tile under it.
      EXPECT_FALSE(engine->physics().raycast(o->position().xy() + cs::Vec2{0, 0.5f}, {0, -1}, 1, ground))
          << level << ": " << o->name() << " at " << o->position().x << " stands on the ground";
    }
  }
}

}  // namespace
