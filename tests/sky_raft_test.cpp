// The sky raft on the real engine: the hero boards it, the stick flies it with
// the hero aboard, and an empty raft ignores the stick and drifts home.
#include <gtest/gtest.h>

#include "game/level/raft_seat.h"
#include "support/engine_fixture.h"

namespace {

using cs::Vec2;
using nlohmann::json;

class SkyRaftTest : public cs::test::EngineFixture {
 protected:
  void load() {
    const json ground = {{"name", "Ground"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {0, -1}},
                         {"components", {{{"type", "BoxCollider"}, {"size", {40, 1}}}}}};
    ASSERT_TRUE(loadSceneJson({{"objects",
                                {ground,
                                 {{"template", "sky_raft"}, {"name", "Raft"}, {"position", {0, 1}}},
                                 {{"template", "hero"}, {"name", "Hero"}, {"position", {0, 1.7f}}}}}}));
    ASSERT_EQ(errorCount(), 0) << log.lines().back().text;
  }
  Vec2 at(const char* name) { return mustFind(name).position().xy(); }
};

// Riding, the stick carries raft and hero up together; released, the raft
// holds its height instead of sinking under the hero's weight.
TEST_F(SkyRaftTest, StickFliesTheRaftWithTheHeroAboard) {
  load();
  cs::GameObject& hero = mustFind("Hero");
  ASSERT_TRUE(tickUntil([&] { return hero.parent() == &mustFind("Raft"); }, 1));
  const float gap = at("Hero").y - at("Raft").y;
  engine->input().setAxis("Vertical", 1);
  tick(1);
  engine->input().setAxis("Vertical", 0);
  EXPECT_GT(at("Raft").y, 3.0f);
  EXPECT_EQ(hero.parent(), &mustFind("Raft"));
  EXPECT_NEAR(at("Hero").y - at("Raft").y, gap, 0.05f);
  tick(0.5);
  const float held = at("Raft").y;
  tick(1);
  EXPECT_NEAR(at("Raft").y, held, 0.05f);
}

// An empty raft must not wander off with the stick the hero walks by, and one
// left up high comes back down where the hero can board it again.
TEST_F(SkyRaftTest, EmptyRaftIgnoresTheStickAndDriftsHome) {
  load();
  cs::GameObject& hero = mustFind("Hero");
  ASSERT_TRUE(tickUntil([&] { return hero.parent() != nullptr; }, 1));
  engine->input().setAxis("Vertical", 1);
  tick(1);
  engine->input().setAxis("Vertical", 0);
  const float up = at("Raft").y;
  ASSERT_GT(up, 3.0f);
  // The hero steps off sideways and falls to the ground.
  hero.setParent(nullptr, true);
  hero.setPosition({6, 0, 0});
  engine->input().setAxis("Horizontal", 1);
  tick(0.5);
  EXPECT_LT(at("Raft").y, up);
  EXPECT_NEAR(at("Raft").x, 0, 0.05f);
  tick(3);
  EXPECT_NEAR(at("Raft").y, 1, 0.05f);
}

}  // namespace
