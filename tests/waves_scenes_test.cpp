// The survival scene and the wave levels as shipped: they load cleanly, the
// arena keeps its spawn-point layout, and the survival result reads the
// generator's wave.
#include "game/waves/infinite_spawn_manager.h"
#include "game/waves/spawn_manager.h"
#include "play_loop_support.h"

namespace cs::testing {
namespace {

class WavesScenes : public PlayLoopFixture {};

// Fewer than 12 spawn points leave the top-or-bottom rule with nothing to
// draw; empty lists leave waves without enemies.
TEST_F(WavesScenes, SurvivalArenaKeepsItsLayout) {
  ASSERT_TRUE(loadSceneNamed("Gameplay"));
  frames(2);
  GameObject* holder = engine->findWithTag("spawnmanager");
  ASSERT_NE(holder, nullptr);
  const InfiniteSpawnManager& m = *holder->getComponent<InfiniteSpawnManager>();
  EXPECT_GE(m.spawnPoints.size(), 12u);
  EXPECT_FALSE(m.smallEnemies.empty());
  EXPECT_FALSE(m.bigEnemies.empty());
  EXPECT_FALSE(m.WaveEnemies.empty());
  EXPECT_FALSE(m.YPos.empty());
  // Points 1-3 stand above 4-6, which stand above 7-9.
  auto y = [&](int i) { return m.spawnPoints[static_cast<size_t>(i)].get()->position().y; };
  for (int i = 1; i <= 3; ++i)
    for (int j = 4; j <= 6; ++j) EXPECT_GT(y(i), y(j));
  for (int i = 4; i <= 6; ++i)
    for (int j = 7; j <= 9; ++j) EXPECT_GT(y(i), y(j));
  EXPECT_TRUE(component<GameCanvasManager>("GameManager").survivalMode);
  EXPECT_EQ(errorCount(), 0);
}

struct Result {
  int wave, best;
  const char* score;
  const char* high;
  int stored;
};

// The survival result: a new best is shown and stored, an equal one is not
// written again.
TEST_F(WavesScenes, SurvivalResultShowsScoreAndBest) {
  for (const Result& r : {Result{7, 5, "Ur Score : 7", "HighScore : 7", 7}, Result{5, 5, "Ur Score : 5", "HighScore : 5", 5}}) {
    SCOPED_TRACE(r.wave);
    store.setInt("SurvivalHighscore", r.best);
    ASSERT_TRUE(loadSceneNamed("Gameplay"));
    frames(2);
    engine->findWithTag("spawnmanager")->getComponent<InfiniteSpawnManager>()->WaveNo = r.wave;
    PlayerDeathScript::noOfLives = 1;
    hit();
    EXPECT_TRUE(panel("SurvivalPanel").activeSelf());
    EXPECT_EQ(panel("SurvivalPanel/Score").getComponent<Text>()->text, r.score);
    EXPECT_EQ(panel("SurvivalPanel/HighScore").getComponent<Text>()->text, r.high);
    EXPECT_EQ(store.getInt("SurvivalHighscore"), r.stored);
    EXPECT_EQ(timeScale(), 0.0f);
  }
}

// Each wave level loads, names its flag and has waves to play.
TEST_F(WavesScenes, WaveLevelsLoadWithFlagAndWaves) {
  for (const char* level : {"Level9", "Level10"}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(loadSceneNamed(level));
    frames(2);
    EXPECT_NE(engine->findWithTag("VictoryFlag"), nullptr);
    const SpawnManager& m = component<SpawnManager>("Waves");
    EXPECT_GE(m.waves.size(), 3u);
    EXPECT_GE(m.spawnPoints.size(), 12u);
    EXPECT_EQ(errorCount(), 0);
  }
}

}  // namespace
}  // namespace cs::testing
