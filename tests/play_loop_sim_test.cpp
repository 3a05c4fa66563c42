// Level 1 played end to end by the real binary from a replay: run right,
// take the spikes, jump the pit, reach the goal.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Pins the whole loop together: pickups credited through the HUD, the goal
// storing the level, level complete freezing the game and storing coins.
TEST(PlayLoopSim, Level1ReplayReachesLevelComplete) {
  namespace fs = std::filesystem;
  const fs::path dump = fs::temp_directory_path() / ("catstep-level1-" + std::to_string(::getpid()) + ".json");
  const fs::path replay = fs::path(CATSTEP_ASSETS).parent_path() / "tests/replays/level1.json";
  const std::string cmd = std::string("\"") + CATSTEP_BIN + "\" sim Level1 --input \"" + replay.string() +
                          "\" --seconds 7 --dump \"" + dump.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(dump);
  const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
  fs::remove(dump);
  ASSERT_TRUE(d.is_object());

  EXPECT_EQ(d["scene"]["name"], "Level1");
  EXPECT_EQ(d["store"]["LevelsCompleat"], 1);
  EXPECT_EQ(d["store"]["coinsReg"], 50) << "all five coins of level 1";
  EXPECT_EQ(d["statics"]["CoinNLifeUI.noOfCoins"], 50);
  EXPECT_EQ(d["statics"]["PlayerDeathScript.noOfLives"], 3) << "3, a heart, one spike hit";
  EXPECT_EQ(d["timeScale"], 0.0);
  bool panelShown = false;
  for (const auto& o : d["objects"])
    if (o["path"] == "GameManager/LevelCompletePanel") panelShown = o["activeSelf"].get<bool>();
  EXPECT_TRUE(panelShown);
}

}  // namespace
