// The edges of the levels: nobody leaves the world past the goal, and the
// skeleton of level 5 stays in its arena.
#include <algorithm>

#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;

class LevelEdges : public EngineFixture, public ::testing::WithParamInterface<const char*> {};

// The ground stopped a little past the goal: a hero holding right after the
// goal ran off the end of the world.
TEST_P(LevelEdges, HoldingRightPastTheGoalStaysOnTheGround) {
  ASSERT_TRUE(loadSceneNamed(GetParam()));
  frames(1);
  cs::GameObject& hero = mustFind("Hero");
  hero.setPosition(mustFind("Goal").position() + cs::Vec3(2, 0.1f, 0));
  engine->input().setAxis("Horizontal", 1);
  tick(3);
  EXPECT_GT(hero.position().y, -0.5f) << "x " << hero.position().x;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEdges, ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5"));

// Nothing closed the skeleton's arena on the left: left alone, it walked all
// the way back toward the start of the level.
class LevelArena : public EngineFixture {};
TEST_F(LevelArena, SkeletonStaysInItsArena) {
  ASSERT_TRUE(loadSceneNamed("Level5"));
  // The arena is the view-switch zone "Arena", 12 wide.
  const float arenaLeft = mustFind("Arena").position().x - 6.5f;
  const float arenaRight = mustFind("Arena").position().x + 6.5f;
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 60 * 30; ++i) {
    frames(1);
    const float x = mustFind("Skeleton").position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_GT(lowest, arenaLeft);
  EXPECT_LT(highest, arenaRight);
  EXPECT_GT(highest - lowest, 4.0f);  // it still patrols
}

}  // namespace
