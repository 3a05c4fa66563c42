// The campaign's levels made in the Tiled editor, each played from its start
// by the real binary with its committed replay: the level-complete panel
// shows, the level is recorded as completed and the coins picked up are
// stored. A replay that falls short names the level and where the hero
// ended, so a designer knows which change broke it.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_binary.h"

namespace {

struct CampaignLevel {
  const char* scene;
  const char* replay;  // tests/replays/NAME.json
  double seconds;      // a little more than the replay needs
};

// Far below every level's pits: an enemy down there fell past them and
// falls for ever.
constexpr double kBelowThePits = -100;

const CampaignLevel kLevels[] = {
    {"Level6", "level6", 46},
    {"Level7", "level7", 86},
    {"Level8", "level8", 46},
    {"Level11", "level11", 46},
    {"Level12", "level12", 46},
    {"Level13", "level13", 46},
    {"Level14", "level14", 40},
    {"Level15", "level15", 45},
    {"Level16", "level16", 60},
    {"Level17", "level17", 60},
    {"Level18", "level18", 60},
    {"Level19", "level19", 60},
    {"Level20", "level20", 60},
    {"Level21", "level21", 60},
    {"Level22", "level22", 60},
    {"Level23", "level23", 45},
    {"Level24", "level24", 58},
};

TEST(CampaignSim, EveryReplayReachesItsGoal) {
  for (const CampaignLevel& level : kLevels) {
    SCOPED_TRACE(level.scene);
    const nlohmann::json d = cs::test::playReplay(level.scene, level.replay, level.seconds);
    ASSERT_TRUE(d.is_object());
    const nlohmann::json* panel = cs::test::dumpedObject(d, "GameManager/LevelCompletePanel");
    // Levels with homing missiles name their hero "WizArdX", the missiles' target.
    const nlohmann::json* hero = cs::test::dumpedObject(d, "Hero");
    if (!hero) hero = cs::test::dumpedObject(d, "WizArdX");
    const bool complete = panel && (*panel)["activeSelf"].get<bool>();
    EXPECT_TRUE(complete) << level.scene << ": the replay ended at " << d["time"]["real"] << " s with the hero at "
                          << (hero ? (*hero)["position"].dump() : std::string("(no hero)"))
                          << ", short of the goal";
    // Each pit has a remover under it: enemies that fall in are gone by the end.
    for (const auto& o : d["objects"])
      if (o.value("tag", "") == "enemy" && o["position"][1].get<double>() < kBelowThePits)
        ADD_FAILURE() << level.scene << ": " << o["path"].get<std::string>() << " fell out of the level to "
                      << o["position"].dump();
    if (!complete) continue;
    EXPECT_EQ(d["store"]["LevelsCompleat"], d["scene"]["index"]);
    EXPECT_GT(d["store"].value("coinsReg", 0), 0) << "the coins picked up are stored with the level";
    EXPECT_EQ(d["store"]["coinsReg"], d["statics"]["CoinNLifeUI.noOfCoins"]);
    for (const auto& line : d["log"]) EXPECT_NE(line["level"], "error") << line["text"];
  }
}

}  // namespace
