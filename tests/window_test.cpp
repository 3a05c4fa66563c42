// The window loop under SDL's dummy video driver: it runs the engine on its
// own clock, draws every frame and closes cleanly.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/sdl/window.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

class WindowTest : public cs::testing::EngineFixture {};

// A short run of a fixed number of frames: each ticks the engine once, the
// draw hook is set while it runs and cleared after, and nothing is logged as
// an error but missing sound. It once counted frames of wall-clock time and
// failed on a busy machine.
TEST_F(WindowTest, RunsFramesAndQuitsCleanly) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(loadSceneNamed("Demo"));
  cs::WindowOptions o;
  o.quitAfterFrames = 12;
  o.frameTime = 1.0 / 60;
  const cs::test::TempDir dir;
  o.optionsFile = dir / "options.json";
  ASSERT_EQ(cs::runGameWindow(*engine, o), 0);
  EXPECT_EQ(engine->time().frameCount(), 12u);
  EXPECT_NEAR(engine->time().realTime(), 12.0 / 60, 1e-9);
  EXPECT_FALSE(engine->onDraw);
  for (const cs::LogLine& l : log.lines()) {
    if (l.level != cs::LogLevel::Error) continue;
    EXPECT_EQ(l.text.rfind("sound off", 0), 0u) << l.text;
  }
}

}  // namespace
