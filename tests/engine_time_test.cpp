// Fixed physics steps, delayed calls and routines against game and real time.
#include "platform/headless/headless_services.h"
#include "platform/scenes/standard_systems.h"
#include "engine_probe.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EngineTime : public ProbeFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadSceneJson({{"objects", {{{"name", "P"}, {"components", {{{"type", "Probe"}}}}}}}}));
    frames(1);  // started
    Probe::journal.clear();
  }
};

struct StepCase {
  const char* name;
  double frame;
  int frames;
  float timeScale;
  int steps;
};

// The step count per frame decides how fast the game runs: it must follow
// game time at 50 steps a second, cap a hitch at 8 and stop when frozen.
TEST_F(EngineTime, PhysicsStepsFollowGameTime) {
  const StepCase cases[] = {
      {"60 fps for a second", 1.0 / 60, 60, 1, 50},
      {"30 fps for a second", 1.0 / 30, 30, 1, 50},
      {"one 0.5 s hitch", 0.5, 1, 1, 8},
      {"half speed for a second", 1.0 / 60, 60, 0.5f, 25},
      {"frozen for a second", 1.0 / 60, 60, 0, 0},
  };
  for (const StepCase& c : cases) {
    // A fresh engine per case: no accumulated remainder from the last one.
    engine.reset();
    engine = std::make_unique<Engine>(types, *assets, store, log);
    installStandardSystems(*engine);
    installHeadlessServices(*engine);
    ASSERT_TRUE(loadSceneJson({{"objects", {{{"name", "P"}, {"components", {{{"type", "Probe"}}}}}}}}));
    engine->time().setTimeScale(c.timeScale);
    Probe::journal.clear();
    frames(c.frames, c.frame);
    EXPECT_EQ(Probe::count("step:P"), c.steps) << c.name;
  }
}

// A scene loaded after another one starts its physics steps afresh: the
// part of a step the menu left over once moved a level's steps against its
// frames, so the same key presses played it differently after the menus.
TEST_F(EngineTime, NewSceneStartsItsStepsAfresh) {
  frames(3);  // frames of 1/60 s against steps of 1/50 s: part of a step is left over
  ASSERT_TRUE(loadSceneJson({{"objects", {{{"name", "Q"}, {"components", {{{"type", "Probe"}}}}}}}}));
  Probe::journal.clear();
  frames(1);  // 1/60 s: no whole step yet in the new scene
  EXPECT_EQ(Probe::count("step:Q"), 0);
  frames(1);
  EXPECT_EQ(Probe::count("step:Q"), 1);
}

// Delayed calls: a single one runs once when due, a repeating one at its
// period, isInvoking reports both, cancel stops them, and none run while
// the game is frozen.
TEST_F(EngineTime, DelayedCallsRunInGameTime) {
  Probe& p = probe("P");
  p.invoke("Ping", 0.5f);
  EXPECT_TRUE(p.isInvoking("Ping"));
  tick(0.45);
  EXPECT_EQ(p.pings, 0);
  tick(0.1);
  EXPECT_EQ(p.pings, 1);
  EXPECT_FALSE(p.isInvoking("Ping"));

  p.pings = 0;
  p.invokeRepeating("Ping", 0.1f, 0.2f);
  tick(1.0);  // due at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(p.pings, 5);
  EXPECT_TRUE(p.isInvoking("Ping"));
  engine->time().setTimeScale(0);
  tick(2.0);
  EXPECT_EQ(p.pings, 5) << "ran while frozen";
  engine->time().setTimeScale(1);
  p.cancelInvoke("Ping");
  EXPECT_FALSE(p.isInvoking("Ping"));
  tick(1.0);
  EXPECT_EQ(p.pings, 5);
}

// WaitSeconds counts game time and so stops while frozen; WaitRealSeconds
// runs on (menus and countdowns over a frozen game rely on it).
TEST_F(EngineTime, RoutinesWaitInGameOrRealTime) {
  Probe& p = probe("P");
  engine->time().setTimeScale(0);
  p.WaitGame();
  p.WaitReal();
  tick(1.5);
  EXPECT_EQ(Probe::count("realWaited:P"), 1);
  EXPECT_EQ(Probe::count("gameWaited:P"), 0);
  engine->time().setTimeScale(1);
  tick(1.1);
  EXPECT_EQ(Probe::count("gameWaited:P"), 1);
}

// A routine whose object is destroyed must never resume (it would touch a
// freed behaviour).
TEST_F(EngineTime, RoutineEndsWithItsObject) {
  Probe& p = probe("P");
  p.WaitGame();
  p.WaitReal();
  engine->destroy(p.gameObject());
  tick(2.0);
  EXPECT_EQ(Probe::count("gameWaited:P"), 0);
  EXPECT_EQ(Probe::count("realWaited:P"), 0);
}

}  // namespace
}  // namespace cs::test
