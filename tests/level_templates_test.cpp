// Every template of the weapon, walkers, blocks and zones builds cleanly.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class LevelTemplatesTest : public cs::test::EngineFixture {};

// A misspelt field, reference or layer in a template shows up as a logged
// error when it is cloned.
TEST_F(LevelTemplatesTest, TemplatesBuildWithoutErrors) {
  ASSERT_TRUE(loadSceneJson({{"objects", nlohmann::json::array()}}));
  for (const char* name : {"walker", "patrol_walker", "skeleton", "shot_small", "shot_big", "impact", "death_puff", "block_bump",
                           "block_coin", "block_surprise", "brick", "spikes", "cloud"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(spawn(name, {0, 0}), nullptr);
    frames(2);
    EXPECT_EQ(errorCount(), 0);
  }
}

}  // namespace
