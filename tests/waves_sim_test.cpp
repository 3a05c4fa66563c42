// Survival and the wave levels played end to end by the real binary from
// their replays: survival until the hero's last life with the score and the
// best wave stored, each wave level to the victory after its last wave.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_binary.h"

namespace {

std::string labelOf(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* o = cs::test::dumpedObject(dump, path);
  return o ? (*o)["components"]["Text"]["text"].get<std::string>() : "";
}

// The survival result must show the wave the hero died in, store it as the
// best, and freeze the game; a score read from the wrong object or a best
// never written fails here.
TEST(WavesSim, SurvivalEndsWithTheScoreStored) {
  const nlohmann::json d = cs::test::playReplay("Gameplay", "gameplay", 104);
  ASSERT_TRUE(d.is_object());
  const nlohmann::json* manager = cs::test::dumpedObject(d, "SpawnManager");
  ASSERT_NE(manager, nullptr);
  const int wave = (*manager)["components"]["InfiniteSpawnManager"]["WaveNo"];
  EXPECT_GE(wave, 2);  // the replay beats the first wave
  EXPECT_EQ(d["statics"]["PlayerDeathScript.noOfLives"], 0);
  EXPECT_EQ(d["timeScale"], 0.0);
  EXPECT_TRUE((*cs::test::dumpedObject(d, "GameManager/SurvivalPanel"))["activeSelf"].get<bool>());
  EXPECT_EQ(labelOf(d, "GameManager/SurvivalPanel/Score"), "Ur Score : " + std::to_string(wave));
  EXPECT_EQ(labelOf(d, "GameManager/SurvivalPanel/HighScore"), "HighScore : " + std::to_string(wave));
  EXPECT_EQ(d["store"]["SurvivalHighscore"], wave);
  EXPECT_EQ(labelOf(d, "WaveLabel/Text"), "Wave " + std::to_string(wave));
  for (const auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

struct WaveLevelRun {
  const char* scene;
  const char* replay;
  int waves;
  double seconds;
};

// A wave level whose waves cannot all be beaten (an enemy out of reach, a
// stream that never ends) never fires its flag: nothing stored, no panel.
TEST(WavesSim, WaveLevelsEndInVictory) {
  const WaveLevelRun runs[] = {{"Level9", "level9", 3, 45}, {"Level10", "level10", 4, 70}};
  for (const WaveLevelRun& run : runs) {
    SCOPED_TRACE(run.scene);
    const nlohmann::json d = cs::test::playReplay(run.scene, run.replay, run.seconds);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"]["name"], run.scene);
    EXPECT_EQ(d["store"]["LevelsCompleat"], d["scene"]["index"]);
    EXPECT_TRUE((*cs::test::dumpedObject(d, "GameManager/LevelCompletePanel"))["activeSelf"].get<bool>());
    EXPECT_EQ(labelOf(d, "WaveLabel/Text"), "Wave " + std::to_string(run.waves + 1));
    int completed = 0;
    for (const auto& line : d["log"]) {
      EXPECT_NE(line["level"], "error") << line["text"];
      completed += line["text"] == "Wave Completed!";
    }
    EXPECT_EQ(completed, run.waves);
  }
}

}  // namespace
