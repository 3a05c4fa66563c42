// The survival generator on the real engine: when the first enemy comes,
// which lists and points each wave draws from, how waves grow and speed up,
// the coin shower, the stream bonus and the throttled search.
#include <set>

#include "game/waves/infinite_spawn_manager.h"
#include "waves_support.h"

namespace cs::testing {
namespace {

class SurvivalWaves : public WavesFixture {
 protected:
  bool loadArena(int startCount = 3, int pointCount = 13, double countdown = 5) {
    nlohmann::json manager = {
        {"name", "Spawner"},
        {"tag", "spawnmanager"},
        {"components",
         {{{"type", "InfiniteSpawnManager"},
           {"smallEnemies", {"Grunt"}},
           {"WaveEnemies", {"Brute"}},
           {"bigEnemies", {"Boss"}},
           {"wave", {{"name", "Endless"}, {"count", startCount}}},
           {"spawnPoints", pointRefs(pointCount)},
           {"timeBetweenWaves", countdown},
           {"coin", "Gold"},
           {"heart", "Life"},
           {"YPos", {"Drops/D0", "Drops/D1"}},
           {"WaveText", "Label/Text"}}}}};
    return loadSceneJson({{"objects", {points(pointCount), dropPoints(), label(), manager}}});
  }
  InfiniteSpawnManager& manager() const { return component<InfiniteSpawnManager>("Spawner"); }
  int waveCount() const { return manager().wave.count; }
  // Ends the wave at once through the manager's own operation.
  void completeWave() { manager().WaveCompleted(); }
};

// A countdown that skipped its first frame or a wait placed after the enemy
// instead of before it would bring the first enemy outside 10 to 14 s.
TEST_F(SurvivalWaves, FirstEnemyComesBetweenTenAndFourteenSeconds) {
  ASSERT_TRUE(loadArena());
  ASSERT_TRUE(tickUntil([&] { return countTagged("enemy") > 0; }, 20));
  const double t = engine->time().time();
  EXPECT_GE(t, 10.0);
  EXPECT_LE(t, 14.0 + kFrame);
  EXPECT_EQ(countTagged("enemy"), 1);
  EXPECT_TRUE(logged("Spawning Wave: Endless"));
}

// The last enemy of a wave must come from WaveEnemies at a middle point or
// from bigEnemies at a top-or-bottom point; the others from smallEnemies at
// points 1-9. Checked on every enemy of many generated waves.
TEST_F(SurvivalWaves, EachWaveDrawsItsListsAndPointsByTheRules) {
  // The countdown never runs out: the test places each enemy itself.
  ASSERT_TRUE(loadArena(3, 14, 1e6));
  frames(1);
  std::set<int> lastPoints, smallPoints;
  for (int w = 0; w < 40; ++w) {
    InfiniteSpawnManager::Wave& wave = manager().wave;
    for (int i = 0; i < wave.count; ++i) {
      const InfiniteSpawnManager::Enemy& e = wave.enemies[static_cast<size_t>(i)];
      manager().SpawnEnemy(e);
      GameObject* placed = engine->objects().back();
      const int point = static_cast<int>(placed->position().x);
      EXPECT_EQ(placed->position().y, 100);
      if (i + 1 < wave.count) {
        EXPECT_EQ(placed->name(), "Grunt");
        EXPECT_EQ(e.spawnpos, InfiniteSpawnManager::SpawnPos::AnyNotBorder);
        EXPECT_TRUE(point >= 1 && point <= 9) << point;
        smallPoints.insert(point);
      } else if (placed->name() == "Brute") {
        EXPECT_TRUE(point >= 4 && point <= 6) << point;
        lastPoints.insert(point);
      } else {
        EXPECT_EQ(placed->name(), "Boss");
        EXPECT_TRUE(point >= 11 && point <= 13) << point;
        lastPoints.insert(point);
      }
    }
    killAll();
    completeWave();
    frames(1);
  }
  // Every allowed point is reached, the border points 0 and 10 never.
  EXPECT_EQ(smallPoints, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(lastPoints, (std::set<int>{4, 5, 6, 11, 12, 13}));
  EXPECT_EQ(errorCount(), 0);
}

// Waits that never shrank, shrank below 1 to 2 s, or counts that grew past
// 15 without being drawn from 15 to 20: the table of waves from the start
// count 3 (every wait drawn in a wave lies in its band).
TEST_F(SurvivalWaves, WavesGrowAndSpeedUpByTheTable) {
  ASSERT_TRUE(loadArena(3));
  frames(1);
  struct Row { int wave, minWait, maxWait, minCount, maxCount; };
  const Row rows[] = {{1, 5, 9, 3, 3},  {2, 4, 8, 5, 5},  {3, 3, 7, 7, 7},   {4, 2, 6, 9, 9},
                      {5, 1, 5, 11, 11}, {6, 1, 4, 13, 13}, {7, 1, 3, 15, 15}, {8, 1, 2, 15, 20}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.wave);
    EXPECT_EQ(manager().WaveNo, r.wave);
    EXPECT_GE(waveCount(), r.minCount);
    EXPECT_LE(waveCount(), r.maxCount);
    for (int i = 0; i < waveCount(); ++i) {
      const float t = manager().wave.enemies[static_cast<size_t>(i)].Spawntime;
      EXPECT_GE(t, r.minWait);
      EXPECT_LE(t, r.maxWait);
      EXPECT_EQ(t, static_cast<float>(static_cast<int>(t)));  // whole seconds
    }
    completeWave();
  }
  // Later waves stay at 1-2 s and 15-20 enemies, drawn anew each time.
  std::set<int> counts;
  std::set<float> waits;
  for (int w = 9; w < 200; ++w) {
    counts.insert(waveCount());
    for (int i = 0; i < waveCount(); ++i) waits.insert(manager().wave.enemies[static_cast<size_t>(i)].Spawntime);
    completeWave();
  }
  EXPECT_EQ(counts, (std::set<int>{15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(waits, (std::set<float>{1, 2}));
  EXPECT_EQ(stateOf(manager(), "minTime"), 1);
  EXPECT_EQ(stateOf(manager(), "maxTime"), 3);
}

// A start count of 4 steps through the even numbers to 16 (over 15 by the
// last +2), then is drawn from 15 to 20.
TEST_F(SurvivalWaves, StartCountFourGrowsByTwoToSixteen) {
  ASSERT_TRUE(loadArena(4));
  frames(1);
  for (int expected : {4, 6, 8, 10, 12, 14, 16}) {
    EXPECT_EQ(waveCount(), expected);
    EXPECT_GE(manager().wave.enemies.size(), static_cast<size_t>(expected));
    completeWave();
  }
  for (int w = 0; w < 20; ++w) {
    EXPECT_GE(waveCount(), 15);
    EXPECT_LE(waveCount(), 20);
    completeWave();
  }
}

// A shower that stopped short, ran on, or dropped its pickups outside the
// drop points; and hearts far from one in twenty.
TEST_F(SurvivalWaves, EachCompletedWaveDropsFifteenPickups) {
  ASSERT_TRUE(loadArena(3, 13, 1e6));
  frames(1);
  completeWave();
  const double start = engine->time().time();
  tick(7.0);
  EXPECT_EQ(countTagged("coin") + countTagged("heart"), 15);
  EXPECT_LE(engine->time().time() - start, 7.0 + kFrame);
  for (GameObject* o : engine->objects())
    if (o->compareTag("coin") || o->compareTag("heart")) {
      ASSERT_NE(o->parent(), nullptr);
      EXPECT_TRUE(o->parent()->name() == "D0" || o->parent()->name() == "D1");
    }
  tick(3.0);
  EXPECT_EQ(countTagged("coin") + countTagged("heart"), 15);

  // 100 more showers: 1,500 pickups, about 75 hearts.
  for (int i = 0; i < 100; ++i) {
    completeWave();
    tick(8.0);
    killAll();
  }
  const int pickups = countTagged("coin") + countTagged("heart");
  EXPECT_EQ(pickups, 15 * 101);
  EXPECT_GT(countTagged("heart"), 40);
  EXPECT_LT(countTagged("heart"), 115);
}

// The stream bonus of wave spawners: reset at the scene's start (a value
// left from an earlier scene would leak in), then 2 per completed wave.
TEST_F(SurvivalWaves, AdditiveIsTwicetheCompletedWaves) {
  GameCanvasManager::Additive = 40;
  ASSERT_TRUE(loadArena());
  frames(1);
  EXPECT_EQ(GameCanvasManager::Additive, 0);
  EXPECT_EQ(labelText(), "Wave 1");
  for (int done = 1; done <= 6; ++done) {
    completeWave();
    EXPECT_EQ(GameCanvasManager::Additive, 2 * done);
    EXPECT_EQ(labelText(), "Wave " + std::to_string(done + 1));
  }
}

// The search for living enemies runs once a second: the last enemy killed
// just after a search keeps the wave going until the next one, up to a
// second later, and no longer.
TEST_F(SurvivalWaves, WaveCompletesAtTheNextSearch) {
  ASSERT_TRUE(loadArena(1));
  ASSERT_TRUE(tickUntil([&] { return manager().currentState() == InfiniteSpawnManager::SpawnState::WAITING; }, 20));
  // Wait for a search (the countdown jumps back up), then kill the enemy.
  float before = stateOf(manager(), "searchCountdown").get<float>();
  for (;;) {
    frames(1);
    const float now = stateOf(manager(), "searchCountdown").get<float>();
    if (now > before) break;
    before = now;
  }
  ASSERT_EQ(manager().currentState(), InfiniteSpawnManager::SpawnState::WAITING);
  killAll();
  const double killedAt = engine->time().time();
  ASSERT_TRUE(tickUntil([&] { return manager().currentState() == InfiniteSpawnManager::SpawnState::COUNTING; }, 3));
  const double late = engine->time().time() - killedAt;
  EXPECT_GT(late, 0.9);
  // Sixty frames of 1/60 s summed in floats may fall just short of the
  // second, so the search can land one frame later.
  EXPECT_LE(late, 1.0 + 1.5 * kFrame);
  EXPECT_TRUE(logged("Wave Completed!"));
  EXPECT_EQ(manager().WaveNo, 2);
}

// A level without spawn points says so once, at the start.
TEST_F(SurvivalWaves, NoSpawnPointsIsReportedAtStart) {
  ASSERT_TRUE(loadArena(3, 0));
  frames(2);
  EXPECT_TRUE(logged("No spawn points referenced.", LogLevel::Error));
}

}  // namespace
}  // namespace cs::testing
