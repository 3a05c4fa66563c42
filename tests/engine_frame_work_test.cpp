// Work the engine saves in every frame and physics step: the debug
// overlay's list of queries kept only while it is drawn, the sprite frame a
// visibility check looks up kept between frames.
#include "engine_probe.h"
#include "platform/display/sprite_display.h"
#include "platform/physics/physics_world.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EngineFrameWork : public ProbeFixture {};

// The overlay draws the last step's rays and circles; nothing else reads
// them, so they are stored only while it is on (they used to be stored in
// every step of every headless run). The count stays for the benchmarks.
TEST_F(EngineFrameWork, QueriesAreStoredOnlyWhileRecorded) {
  json floor = {{"name", "Floor"}, {"components", {{{"type", "BoxCollider"}, {"size", {4, 1}}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {floor}}}));
  tick(0.1);
  PhysicsWorld& world = engine->physics();
  const auto castTwice = [&] {
    world.raycast({0, 3}, {0, -1}, 5, LayerMask{~0u});
    world.overlapCircle({0, 0}, 1, LayerMask{~0u});
    world.step(0.02);  // its queries become the last step's
  };
  castTwice();
  EXPECT_EQ(world.lastQueryCount(), 2u);
  EXPECT_TRUE(world.lastQueries().empty());

  world.recordQueries(true);
  castTwice();
  ASSERT_EQ(world.lastQueries().size(), 2u);
  EXPECT_FALSE(world.lastQueries()[0].circle);
  EXPECT_TRUE(world.lastQueries()[0].hit);
  EXPECT_TRUE(world.lastQueries()[1].circle);

  world.recordQueries(false);
  castTwice();
  EXPECT_TRUE(world.lastQueries().empty());
}

// A sprite's world rectangle comes from its sheet and frame, which it keeps
// between calls; a new sheet or frame name must be looked up at once, and a
// frame the sheet does not have counts as a unit square.
TEST_F(EngineFrameWork, SpriteBoundsFollowTheSheetAndFrameNames) {
  json cloud = {{"name", "Cloud"},
                {"position", {10, 2}},
                {"components", {{{"type", "SpriteDisplay"}, {"sheet", "background"}, {"frame", "sky"}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {cloud}}}));
  frames(1);
  auto& sprite = *mustFind("Cloud").getComponent<SpriteDisplay>();
  struct Case {
    const char* sheet;
    const char* frame;
    Vec2 min, max;
  } cases[] = {
      {"background", "sky", {2, -2.5f}, {18, 6.5f}},        // 512 x 288 px, pivot at the middle
      {"background", "hills_far", {10, 2}, {30, 7}},       // 640 x 160 px, pivot at the corner
      {"items", "coin_0", {9.75f, 1.75f}, {10.25f, 2.25f}},  // another sheet
      {"items", "no_such_frame", {9.5f, 1.5f}, {10.5f, 2.5f}},
      {"background", "sky", {2, -2.5f}, {18, 6.5f}},
  };
  for (const Case& c : cases) {
    sprite.sheet = c.sheet;
    sprite.frame = c.frame;
    const auto [mn, mx] = sprite.bounds();
    EXPECT_FLOAT_EQ(mn.x, c.min.x) << c.sheet << " " << c.frame;
    EXPECT_FLOAT_EQ(mn.y, c.min.y) << c.sheet << " " << c.frame;
    EXPECT_FLOAT_EQ(mx.x, c.max.x) << c.sheet << " " << c.frame;
    EXPECT_FLOAT_EQ(mx.y, c.max.y) << c.sheet << " " << c.frame;
  }
}

}  // namespace
}  // namespace cs::test
