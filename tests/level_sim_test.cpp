// The demo levels 4 and 5 played end to end by the real binary from their
// replays: blocks, walkers stomped and shot through the on-screen fire
// button, the checkpoint's spawned walkers, the floor switch that opens the
// brick wall, the camera switch of the skeleton's arena, then the goal.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_binary.h"

namespace {

struct LevelRun {
  const char* scene;
  const char* replay;  // tests/replays/NAME.json
  int index;  // the level's place in the scene list
  double seconds;
};

// A level that cannot be finished (a wall that stays shut, a shot that
// never lands, a misplaced pit) leaves the goal untouched: nothing stored,
// no level-complete panel.
TEST(LevelSim, DemoLevelReplaysReachTheGoal) {
  const LevelRun runs[] = {{"Level4", "level4", 4, 13}, {"Level5", "level5", 5, 15}};
  for (const LevelRun& run : runs) {
    SCOPED_TRACE(run.scene);
    const nlohmann::json d = cs::test::playReplay(run.scene, run.replay, run.seconds);
    ASSERT_TRUE(d.is_object());

    EXPECT_EQ(d["scene"]["name"], run.scene);
    EXPECT_EQ(d["store"]["LevelsCompleat"], run.index);
    bool panelShown = false;
    for (const auto& o : d["objects"])
      if (o["path"] == "GameManager/LevelCompletePanel") panelShown = o["activeSelf"].get<bool>();
    EXPECT_TRUE(panelShown);
    for (const auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
  }
}

}  // namespace
