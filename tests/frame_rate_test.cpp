// The game runs at the same speed whatever the display's refresh rate: the
// physics step is fixed and frames only decide when steps happen.
#include "platform/headless/headless_services.h"
#include "platform/scenes/standard_systems.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;

class FrameRateTest : public EngineFixture {};

// A hero running and jumping for two seconds ends in the same place at 30,
// 60, 144 and 240 frames a second. A fault here (steps tied to frames, the
// controller using frame time for physics) makes fast screens fast games.
TEST_F(FrameRateTest, HeroCoversTheSameGroundAtEveryRefreshRate) {
  const double rates[] = {30, 60, 144, 240};
  float reference = 0;
  for (double hz : rates) {
    SCOPED_TRACE(hz);
    types.resetCounters();
    engine.reset();
    engine = std::make_unique<cs::Engine>(types, *assets, store, log, config());
    cs::installStandardSystems(*engine);
    cs::installHeadlessServices(*engine);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadList(error)) << error;
    ASSERT_TRUE(loadSceneNamed("Demo"));
    tick(0.5, 1 / hz);  // settle on the ground
    const float start = mustFind("Hero").position().x;
    engine->input().setAxis("Horizontal", 1);
    tick(0.5, 1 / hz);
    engine->call(mustFind("Hero"), "CatControl.JumpUp");
    tick(1.5, 1 / hz);
    const float x = mustFind("Hero").position().x;
    EXPECT_GT(x - start, 8) << "the hero ran";
    if (hz == rates[0]) reference = x;
    // Frames decide only when the 50 Hz steps run: at most a step apart.
    EXPECT_NEAR(x, reference, 8.0f / 50) << "at " << hz << " Hz";
  }
}

}  // namespace
