// Level 2 played headless the way a touch player plays it, from the committed
// replay tests/replays/level2_touch.json: a thumb on the on-screen stick,
// taps on the fire and jump buttons (the jumps over its spikes and pit), the
// pause button and the pause panel's Resume, and Next on the level-complete
// panel. Every event is a pointer
// event at window pixels, going through the same UI routing as the window.
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/replay.h"
#include "platform/headless/runner.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace cs::test {
namespace {

using nlohmann::json;

class TouchPlay : public EngineFixture {
 protected:
  // Where an element of Level 2 lies in the window, hit margin included.
  UIBox boxOf(const std::string& path, float margin = 0) {
    for (const GameObject* o : engine->objects())
      if (o->path() == path) return screenBox(*o, {kReplayViewWidth, kReplayViewHeight}).grown(margin);
    ADD_FAILURE() << "no " << path << " in Level2";
    return {};
  }
};

// A level only a keyboard or a pad can finish (a control a finger cannot
// reach, a touch that never reaches the controls, a panel that ignores taps,
// a pause that does not let go) fails here, naming what went wrong.
TEST_F(TouchPlay, LevelTwoByTapsAloneReachesTheNextLevel) {
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(loadReplayFile(std::string(CATSTEP_TESTS) + "/replays/level2_touch.json", events, error)) << error;

  // The replay's presses land on the controls a touch player uses, in this
  // order; a control moved on screen shows here first.
  ASSERT_TRUE(loadSceneNamed("Level2"));
  frames(1);
  const UIBox jump = boxOf("TouchControls/Jump", 30);
  const struct {
    const char* control;
    UIBox box;
  } presses[] = {
      {"the stick", boxOf("TouchControls/Stick", 40)},
      {"jump", jump},
      {"fire", boxOf("TouchControls/FireButton")},
      {"jump", jump},
      {"jump", jump},
      {"pause", boxOf("GameManager/PauseButton")},
      {"resume", boxOf("GameManager/PausePanel/Resume")},
      {"jump", jump},
      {"next", boxOf("GameManager/LevelCompletePanel/Next")},
  };
  size_t press = 0;
  for (const ReplayEvent& e : events) {
    ASSERT_EQ(e.kind, ReplayEvent::Kind::Pointer) << describeEvent(e) << ": taps alone";
    if (e.name != "down") continue;
    ASSERT_LT(press, std::size(presses)) << describeEvent(e);
    EXPECT_TRUE(presses[press].box.contains({e.x, e.y})) << describeEvent(e) << " misses " << presses[press].control;
    ++press;
  }
  EXPECT_EQ(press, std::size(presses));

  SimOptions o;
  o.assetsRoot = CATSTEP_ASSETS;
  o.scene = "Level2";
  o.seconds = 10;
  o.events = events;
  const TempDir dir;
  o.traceFile = dir.file("trace.jsonl");
  o.watch = {"SmallShot", "GameManager/PausePanel"};
  types.resetCounters();
  const SimResult r = runSim(types, o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.dump["store"]["LevelsCompleat"], 2) << "the goal was not reached";
  EXPECT_EQ(r.dump["scene"]["name"], "Level3") << "the tap on Next did not lead on";
  EXPECT_EQ(r.dump["timeScale"], 1);
  for (const auto& line : r.dump["log"]) EXPECT_NE(line["level"], "error") << line["text"];

  // From the trace: the fire tap shot, the pause tap froze the game under
  // its panel and Resume let it go on.
  bool shot = false, pausedUnderPanel = true, ranAfterResume = true;
  std::ifstream in(o.traceFile);
  std::string text;
  while (std::getline(in, text)) {
    const json line = json::parse(text, nullptr, false);
    ASSERT_TRUE(line.is_object()) << text;
    const double real = line["time"].get<double>();
    bool panel = false;
    for (const auto& obj : line["objects"]) {
      shot = shot || obj["path"] == "SmallShot";
      panel = panel || (obj["path"] == "GameManager/PausePanel" && obj["active"].get<bool>());
    }
    if (real > 3.2 && real < 3.5) pausedUnderPanel = pausedUnderPanel && panel && line["timeScale"] == 0;
    if (real > 3.8 && real < 4.0) ranAfterResume = ranAfterResume && !panel && line["timeScale"] == 1;
  }
  EXPECT_TRUE(shot) << "the fire tap made no small shot";
  EXPECT_TRUE(pausedUnderPanel) << "the pause tap did not freeze the game under the pause panel";
  EXPECT_TRUE(ranAfterResume) << "Resume did not let the game go on";
}

}  // namespace
}  // namespace cs::test
