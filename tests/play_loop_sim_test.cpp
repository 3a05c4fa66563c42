// The first levels played end to end by the real binary from replays in
// tests/replays/: run, jump the steps, walls, spikes and pits, take the
// pickups, reach the goal; and a last life lost, revived by a watched video,
// then the goal.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_binary.h"

namespace {

using cs::test::playReplay;

const nlohmann::json* object(const nlohmann::json& dump, const std::string& path) {
  return cs::test::dumpedObject(dump, path);
}

bool shown(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* o = object(dump, path);
  return o && (*o)["activeSelf"].get<bool>();
}

// Pins the whole loop together on each level: pickups credited through the
// HUD, the goal storing the level's index, level complete freezing the game
// and storing every coin of the level.
TEST(PlayLoopSim, ReplaysReachLevelComplete) {
  struct Case { const char* scene; const char* replay; double seconds; int index; int coins; int lives; };
  const Case cases[] = {
      {"Level1", "level1", 30, 1, 200, 3},  // all but two coins and the coin block's; nothing there hurts
      {"Level2", "level2", 7, 2, 70, 4},  // 3 and a heart, nothing hit
      {"Level3", "level3", 9, 3, 80, 5},  // 3 and two hearts, nothing hit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const nlohmann::json d = playReplay(c.scene, c.replay, c.seconds);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"]["name"], c.scene);
    EXPECT_EQ(d["store"]["LevelsCompleat"], c.index);
    EXPECT_EQ(d["store"]["coinsReg"], c.coins) << "every coin of the level";
    EXPECT_EQ(d["statics"]["CoinNLifeUI.noOfCoins"], c.coins);
    EXPECT_EQ(d["statics"]["PlayerDeathScript.noOfLives"], c.lives);
    EXPECT_EQ(d["timeScale"], 0.0);
    EXPECT_TRUE(shown(d, "GameManager/LevelCompletePanel"));
    EXPECT_FALSE(shown(d, "GameManager/GameOverPanel"));
  }
}

// The revive flow through the runner's "ads" events: the hero runs into the
// spikes and the pit until its last life is gone, the offer opens (a video
// is ready), the watch button shows the video, "finished" revives it and
// unfreezes the game; it then jumps the spikes and the pit and completes the
// level, which stores the coins of before and after the revival.
TEST(PlayLoopSim, LastLifeRevivedByAWatchedVideo) {
  const nlohmann::json d = playReplay("Level2", "level2_revive", 14);
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["store"]["LevelsCompleat"], 2);
  EXPECT_EQ(d["store"]["coinsReg"], 70);
  EXPECT_EQ(d["statics"]["PlayerDeathScript.noOfLives"], 2) << "revived with one life, then the heart";
  const nlohmann::json* manager = object(d, "GameManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ((*manager)["components"]["GameCanvasManager"]["AdsAllowedCount"], 1) << "one offer made";
  EXPECT_FALSE(shown(d, "GameManager/AdsPanel"));
  EXPECT_FALSE(shown(d, "GameManager/GameOverPanel"));
  EXPECT_TRUE(shown(d, "GameManager/LevelCompletePanel"));
}

}  // namespace
