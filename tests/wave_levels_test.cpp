// Wave levels on the real engine: authored waves in order with their labels,
// showers and stream bonus, one victory after the last wave; the enemy
// streams of wave spawners; the simple looping spawner; and bad wave data
// refused at load.
#include <vector>

#include "game/core/on_trigger_win.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/wave_enemy_spawner.h"
#include "game/waves/wave_spawner.h"
#include "waves_support.h"

namespace cs::testing {
namespace {

using nlohmann::json;

class WaveLevels : public WavesFixture {
 protected:
  static json entry(const char* what, json rule, double wait) {
    return {{"EnemyToSpawn", what}, {"spawnpos", rule}, {"Spawntime", wait}};
  }
  bool loadLevel(json waves) {
    json manager = {{"name", "Waves"},
                    {"components",
                     {{{"type", "SpawnManager"},
                       {"waves", std::move(waves)},
                       {"spawnPoints", pointRefs(12)},
                       {"timeBetweenWaves", 3},
                       {"coin", "Gold"},
                       {"heart", "Life"},
                       {"YPos", {"Drops/D0", "Drops/D1"}},
                       {"WaveText", "Label/Text"}}}}};
    json goal = {{"template", "goal"}, {"name", "Goal"}, {"position", {-50, 0}}};
    return loadSceneJson({{"objects", {points(12), dropPoints(), label(), goal, manager}}});
  }
  SpawnManager& manager() const { return component<SpawnManager>("Waves"); }
};

// Three waves: labels 1, 2, 3 and then 4; a shower after each wave but the
// last; the stream bonus at 4; the goal fired once; and no wave placed again
// although the countdown runs out after the victory.
TEST_F(WaveLevels, ThreeWavesEndInOneVictory) {
  ASSERT_TRUE(loadLevel({{{"name", "One"}, {"enemies", {entry("Grunt", "Upper", 1)}}},
                         {{"name", "Two"}, {"enemies", {entry("Grunt", "Lower", 1), entry("Brute", "Middle", 0.5)}}},
                         {{"name", "Three"}, {"enemies", {entry("Boss", "TopOrBottom", 2)}}}}));
  std::vector<std::string> labels;
  int placed = 0;
  auto play = [&](double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      frames(1);
      if (labels.empty() || labels.back() != labelText()) labels.push_back(labelText());
      placed += countTagged("enemy");
      killAll();
    }
  };
  play(40);
  EXPECT_EQ(labels, (std::vector<std::string>{"Wave 1", "Wave 2", "Wave 3", "Wave 4"}));
  EXPECT_EQ(placed, 4);
  EXPECT_EQ(countTagged("coin") + countTagged("heart"), 30);
  EXPECT_EQ(GameCanvasManager::Additive, 4);
  EXPECT_TRUE(manager().allWavesDone());
  EXPECT_EQ(stateOf(component<OnTriggerWin>("Goal"), "count"), 1);
  EXPECT_TRUE(logged("ALL WAVES COMPLETE! Yay..!"));
  for (const char* name : {"One", "Two", "Three"}) EXPECT_TRUE(logged(std::string("Spawning Wave: ") + name));

  play(30);
  EXPECT_EQ(placed, 4);
  EXPECT_EQ(stateOf(component<OnTriggerWin>("Goal"), "count"), 1);
  EXPECT_EQ(manager().currentState(), SpawnManager::SpawnState::COUNTING);
  EXPECT_EQ(errorCount(), 0);
}

// A level without its goal tagged "VictoryFlag" cannot be won; it says so
// instead of failing quietly.
TEST_F(WaveLevels, MissingVictoryFlagIsReported) {
  json waves = {{"name", "Waves"},
                  {"components",
                   {{{"type", "SpawnManager"},
                     {"waves", {{{"name", "Only"}, {"enemies", json::array()}}}},
                     {"spawnPoints", pointRefs(12)},
                     {"timeBetweenWaves", 1}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {points(12), waves}}}));
  tick(4);
  EXPECT_TRUE(manager().allWavesDone());
  EXPECT_EQ(errorCount(), 1);
}

// A rule that needs more points than the level gives (top-or-bottom with
// five points) must not read past the list: one error naming the manager,
// nothing placed, and the wave still ends.
TEST_F(WaveLevels, TooFewPointsForARuleIsReported) {
  json waves = {{"name", "Waves"},
                {"components",
                 {{{"type", "SpawnManager"},
                   {"waves", {{{"name", "Only"}, {"enemies", {entry("Boss", "TopOrBottom", 0.5), entry("Grunt", 7, 0.5)}}}}},
                   {"spawnPoints", pointRefs(5)},
                   {"timeBetweenWaves", 1}}}}};
  json goal = {{"template", "goal"}, {"name", "Goal"}, {"position", {-50, 0}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {points(5), goal, waves}}}));
  tick(5);
  EXPECT_EQ(countNamed("Boss") + countNamed("Grunt"), 0);
  EXPECT_EQ(errorCount(), 2);  // no point 11; then no last point to reuse
  bool named = false;
  for (const LogLine& l : log.lines()) named |= l.level == LogLevel::Error && l.text.find("SpawnManager on \"Waves\"") == 0;
  EXPECT_TRUE(named);
  EXPECT_TRUE(manager().allWavesDone());
}

struct Stream {
  int noOfEnemies;
  float repeatTime;
  int additive;
  std::vector<double> emittedAt;  // seconds after the spawner's start
};

// A stream that forgot the bonus, counted the first enemy twice, waited
// before the first, or emitted nothing when asked for none.
TEST_F(WaveLevels, WaveEnemySpawnerEmitsItsStream) {
  const Stream cases[] = {{3, 2, 4, {0, 2, 4, 6, 8, 10, 12}}, {0, 1, 0, {0}}, {2, 0.5f, 0, {0, 0.5}}};
  for (const Stream& c : cases) {
    SCOPED_TRACE(c.noOfEnemies);
    json spawner = {{"name", "Stream"},
                    {"position", {3, 4}},
                    {"components",
                     {{{"type", "WaveEnemySpawner"}, {"Enemy", "Grunt"}, {"repeatTime", c.repeatTime}, {"NoOfEnemies", c.noOfEnemies}}}}};
    ASSERT_TRUE(loadSceneJson({{"objects", {spawner}}}));
    GameCanvasManager::Additive = c.additive;
    std::vector<double> seen;
    const double start = engine->time().time();
    for (int f = 0; f < 20 * 60; ++f) {
      const int before = countNamed("Grunt");
      frames(1);
      for (int n = countNamed("Grunt"); n > before; --n) seen.push_back(engine->time().time() - kFrame - start);
    }
    ASSERT_EQ(seen.size(), c.emittedAt.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.emittedAt[i], 1.5 * kFrame) << i;
    EXPECT_NE(find("Stream"), nullptr);  // the spawner stays
    for (GameObject* o : engine->objects())
      if (o->name() == "Grunt") {
        EXPECT_EQ(o->position(), (Vec3{3, 4, 0}));
      }
  }
}

// Wave managers and spawners place a template with its own rotation, not
// the spawn point's (a left-facing template must stay left-facing, a
// turned spawn point must not turn it).
TEST_F(WaveLevels, EnemiesKeepTheTemplatesOwnRotation) {
  assets->addTemplate("Leftie", cs::ownData({{"name", "Leftie"}, {"tag", "enemy"}, {"rotation", {{"degrees", 0}, {"turned", true}}}}));
  json turnedPoints = points(12);
  for (auto& p : turnedPoints["children"]) p["rotation"] = 30;
  json spawner = {{"name", "Stream"}, {"rotation", 45},
                  {"components", {{{"type", "WaveEnemySpawner"}, {"Enemy", "Leftie"}, {"repeatTime", 1}, {"NoOfEnemies", 1}}}}};
  json manager = {{"name", "Waves"},
                  {"components",
                   {{{"type", "SpawnManager"},
                     {"waves", {{{"name", "W"}, {"enemies", {entry("Leftie", "Any", 0.1)}}}}},
                     {"spawnPoints", pointRefs(12)},
                     {"timeBetweenWaves", 0.1}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {turnedPoints, spawner, manager}}}));
  tick(1);
  ASSERT_EQ(countNamed("Leftie"), 2);
  for (GameObject* o : engine->objects())
    if (o->name() == "Leftie") {
      EXPECT_EQ(o->rotation(), (Rotation{0, true}));
    }
}

// The looping spawner counts its own "Enemy"-tagged enemies, places `count`
// per wave at `rate` a second, and starts over after its last wave.
TEST_F(WaveLevels, WaveSpawnerLoopsOverItsWaves) {
  json spawner = {{"name", "Loop"},
                  {"components",
                   {{{"type", "WaveSpawner"},
                     {"waves", {{{"name", "A"}, {"enemy", "Runner"}, {"count", 2}, {"rate", 2}},
                                {{"name", "B"}, {"enemy", "Runner"}, {"count", 3}, {"rate", 4}}}},
                     {"spawnPoints", pointRefs(3)},
                     {"timeBetweenWaves", 1}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {points(3), spawner}}}));
  int placed = 0;
  for (int f = 0; f < 12 * 60; ++f) {
    frames(1);
    placed += countTagged("Enemy");
    killAll("Enemy");
  }
  EXPECT_TRUE(logged("Spawning Wave: A"));
  EXPECT_TRUE(logged("Spawning Wave: B"));
  EXPECT_TRUE(logged("Spawning Enemy: Runner"));
  EXPECT_TRUE(logged("ALL WAVES COMPLETE! Looping..."));
  EXPECT_GE(placed, 2 + 3 + 2);  // A, B and A again
  EXPECT_EQ(errorCount(), 0);
}

struct BadWave {
  const char* what;
  json manager;  // the SpawnManager component
  const char* name;  // the name the message must mention
};

// Misspelt rule names and keys in wave data are load errors, never a
// silent default rule.
TEST_F(WaveLevels, BadWaveDataIsALoadError) {
  auto with = [](json waves) { return json{{"type", "SpawnManager"}, {"waves", std::move(waves)}}; };
  const BadWave cases[] = {
      {"misspelt rule", with({{{"name", "W"}, {"enemies", {entry("Grunt", "Midle", 1)}}}}), "Midle"},
      {"rule number out of type", with({{{"name", "W"}, {"enemies", {{{"spawnpos", 1.5}}}}}}), "spawnpos"},
      {"unknown entry key", with({{{"name", "W"}, {"enemies", {{{"EnemyToSpawn", "Grunt"}, {"spawntime", 1}}}}}}), "spawntime"},
      {"count in a wave level", with({{{"name", "W"}, {"count", 3}}}), "count"},
      {"unknown template", with({{{"name", "W"}, {"enemies", {entry("Gremlin", "Any", 1)}}}}), "Gremlin"},
      {"survival wave key misspelt", json{{"type", "InfiniteSpawnManager"}, {"wave", json{{"name", "S"}, {"cout", 3}}}}, "cout"},
      {"survival count not a number", json{{"type", "InfiniteSpawnManager"}, {"wave", json{{"count", "3"}}}}, "count"},
      {"looping spawner key misspelt", json{{"type", "WaveSpawner"}, {"waves", json::array({json{{"name", "L"}, {"rates", 2}}})}},
       "rates"},
  };
  for (const BadWave& c : cases) {
    SCOPED_TRACE(c.what);
    engine->clearScene();
    std::string error;
    EXPECT_FALSE(loadScene(*engine, {{"objects", {{{"name", "Waves"}, {"components", {c.manager}}}}}}, "levels/bad.json", error));
    EXPECT_NE(error.find("levels/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Waves"), std::string::npos) << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cs::testing
