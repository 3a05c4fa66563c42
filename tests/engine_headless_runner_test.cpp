// The headless runner behind `catstep sim`: replays, determinism, errors.
#include <cstdio>
#include <fstream>
#include <map>

#include "platform/headless/replay.h"
#include "platform/headless/runner.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace cs::test {
namespace {

using nlohmann::json;

SimOptions demoOptions() {
  SimOptions o;
  o.assetsRoot = CATSTEP_ASSETS;
  o.scene = "Demo";
  o.seconds = 4;
  o.seed = 42;
  return o;
}

std::vector<ReplayEvent> replay(const json& doc) {
  std::vector<ReplayEvent> events;
  std::string error;
  EXPECT_TRUE(parseReplay(doc, events, error)) << error;
  return events;
}

const json kWalkAndJump = json::array({
    {{"t", 0.2}, {"axis", "Horizontal"}, {"value", 1}},
    {{"t", 1.0}, {"button", "Jump"}, {"down", true}},
    {{"t", 1.1}, {"button", "Jump"}, {"down", false}},
    {{"t", 1.5}, {"key", "Space"}},
    {{"t", 2.0}, {"axis", "Horizontal"}, {"value", -1}},
    {{"t", 2.5}, {"call", "Hero"}, {"op", "CatControl.JumpUp"}},
});

// Replays are only worth anything if the same scene, replay and seed give
// the same game bit for bit; anything hash-, address- or clock-ordered breaks
// this.
TEST(HeadlessRunner, SameReplayAndSeedGiveTheSameDump) {
  TypeRegistry types;
  registerGameTypes(types);
  SimOptions o = demoOptions();
  o.events = replay(kWalkAndJump);
  types.resetCounters();
  SimResult first = runSim(types, o);
  types.resetCounters();
  SimResult second = runSim(types, o);
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(first.dump.dump(), second.dump.dump());
  EXPECT_EQ(first.dump["time"]["frames"], 240);
  EXPECT_EQ(first.dump["scene"]["name"], "Demo");
  // The replay moved the hero: a dump of an idle run differs.
  o.events.clear();
  types.resetCounters();
  EXPECT_NE(runSim(types, o).dump["objects"].dump(), first.dump["objects"].dump());
}

// Events are timed in real time, so a replay can still drive the game while
// it is frozen (time scale 0), e.g. to press through a pause menu.
TEST(HeadlessRunner, EventsArriveWhileFrozen) {
  TypeRegistry types;
  registerGameTypes(types);
  SimOptions o = demoOptions();
  o.seconds = 1;
  std::vector<std::string> ads;
  o.adsHook = [&](Engine&, const std::string& state) { ads.push_back(state); };
  bool froze = false;
  o.afterFrame = [&](Engine& e) {
    if (!froze) e.time().setTimeScale(0);
    froze = true;
  };
  o.events = replay(json::array({{{"t", 0.5}, {"ads", "finished"}}, {{"t", 0.6}, {"ads", "skipped"}}}));
  SimResult r = runSim(types, o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ads, (std::vector<std::string>{"finished", "skipped"}));
  EXPECT_EQ(r.dump["timeScale"], 0);
  EXPECT_LT(r.dump["time"]["game"].get<double>(), 0.02);
}

// The dump of a big scene doubles the run's memory: a run that neither keeps
// it nor writes it must not build it, and a written one is the kept one.
TEST(HeadlessRunner, DumpIsBuiltOnlyWhenAskedFor) {
  TypeRegistry types;
  registerGameTypes(types);
  SimOptions o = demoOptions();
  o.seconds = 0.5;
  o.keepDump = false;
  SimResult r = runSim(types, o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.dump.is_null());

  o.dumpFile = ::testing::TempDir() + "catstep_dump_asked.json";
  types.resetCounters();
  r = runSim(types, o);
  ASSERT_TRUE(r.ok) << r.error;
  std::ifstream in(o.dumpFile);
  const json written = json::parse(in, nullptr, false);
  o.keepDump = true;
  o.dumpFile.clear();
  types.resetCounters();
  const SimResult kept = runSim(types, o);
  EXPECT_EQ(written.dump(), kept.dump.dump());
  std::remove((::testing::TempDir() + "catstep_dump_asked.json").c_str());
}

// Each bad input gives one message that says where the problem is.
TEST(HeadlessRunner, BadInputIsRefusedWithAClearMessage) {
  struct Case {
    const char* what;
    json replay;
    const char* message;
  };
  const Case parseCases[] = {
      {"not a list", json::object(), "a replay must be a JSON list"},
      {"no time", json::array({{{"axis", "Horizontal"}, {"value", 1}}}), "event 0: needs a number \"t\""},
      {"two kinds", json::array({{{"t", 0}, {"axis", "H"}, {"key", "Space"}, {"value", 1}}}), "event 0: needs exactly one"},
      {"button without down", json::array({{{"t", 0}, {"key", "A"}}, {{"t", 1}, {"button", "Jump"}}}), "event 1: a button event needs"},
      {"bad ads state", json::array({{{"t", 0}, {"ads", "maybe"}}}), "event 0: \"ads\" must be"},
      {"misspelt pointer phase", json::array({{{"t", 0}, {"pointer", "donw"}, {"x", 1}, {"y", 1}}}),
       "event 0: \"pointer\" must be \"down\", \"move\" or \"up\""},
      {"pointer without y", json::array({{{"t", 0}, {"pointer", "down"}, {"x", 1}}}), "event 0: a pointer event needs a number \"y\""},
      {"pointer off the window", json::array({{{"t", 0}, {"pointer", "up"}, {"x", 1281}, {"y", 5}}}),
       "event 0: pointer \"x\" lies from 0 to 1280"},
      {"finger 0", json::array({{{"t", 0}, {"pointer", "down"}, {"x", 1}, {"y", 1}, {"finger", 0}}}),
       "event 0: \"finger\" is a whole number from 1"},
      {"finger as text", json::array({{{"t", 0}, {"pointer", "down"}, {"x", 1}, {"y", 1}, {"finger", "1"}}}),
       "event 0: \"finger\" is a whole number"},
      {"pointer with a value", json::array({{{"t", 0}, {"pointer", "down"}, {"x", 1}, {"y", 1}, {"value", 1}}}),
       "event 0: unknown key \"value\" for a pointer event"},
  };
  for (const Case& c : parseCases) {
    std::vector<ReplayEvent> events;
    std::string error;
    EXPECT_FALSE(parseReplay(c.replay, events, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }

  TypeRegistry types;
  registerGameTypes(types);
  SimOptions o = demoOptions();
  o.seconds = 1;
  o.events = replay(json::array({{{"t", 0.1}, {"axis", "Horizontal"}, {"value", 1}},
                                 {{"t", 0.5}, {"call", "Hero/Nobody"}, {"op", "CatControl.JumpUp"}}}));
  SimResult r = runSim(types, o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("event 1"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Hero/Nobody"), std::string::npos) << r.error;

  o.events = replay(json::array({{{"t", 0.5}, {"call", "Hero"}, {"op", "CatControl.Fly"}}}));
  r = runSim(types, o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Fly"), std::string::npos) << r.error;

  o.events.clear();
  o.scene = "NoSuchScene";
  r = runSim(types, o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("unknown scene \"NoSuchScene\""), std::string::npos) << r.error;
}

// Where a button of a scene lies in the window, read from the scene's own
// layout so that moving the button moves the taps.
Vec2 centreOf(const std::string& scene, const std::string& path) {
  struct Layout : EngineFixture {
    void TestBody() override {}
    Vec2 centre(const std::string& scene, const std::string& path) {
      if (!loadSceneNamed(scene)) return {};
      frames(1);
      for (const GameObject* o : engine->objects())
        if (o->path() == path) return screenBox(*o, {kReplayViewWidth, kReplayViewHeight}).centre();
      ADD_FAILURE() << "no " << path << " in " << scene;
      return {};
    }
  };
  return Layout().centre(scene, path);
}

json pointer(double t, const char* phase, Vec2 at, int finger = 0) {
  json e = {{"t", t}, {"pointer", phase}, {"x", at.x}, {"y", at.y}};
  if (finger) e["finger"] = finger;
  return e;
}

// Pointer events must take the window's path through the screens (a tap
// clicks, a press slid off the button does not), and the trace must show the
// clocks, the counters and a store key in the very frame a tap wrote it.
TEST(HeadlessRunner, PointerTapsClickThroughTheScreensAndTheTraceShowsWhatChanged) {
  const Vec2 plus = centreOf("MainMenu", "Menu/AgePanel/Plus"), ok = centreOf("MainMenu", "Menu/AgePanel/Confirm");
  TypeRegistry types;
  registerGameTypes(types);
  SimOptions o = demoOptions();
  o.scene = "MainMenu";
  o.seconds = 1.5;
  const TempDir dir;
  o.traceFile = dir.file("trace.jsonl");
  o.watch = {"Menu/AgePanel"};
  o.events = replay(json::array({
      pointer(0.3, "down", plus), pointer(0.35, "up", plus),                  // the mouse: 6
      pointer(0.4, "down", plus, 2), pointer(0.45, "up", plus, 2),            // a finger: 7
      pointer(0.5, "down", plus, 3), pointer(0.55, "move", {plus.x, 20}, 3),  // slid off: no click
      pointer(0.6, "up", {plus.x, 20}, 3),
      pointer(0.7, "move", ok), pointer(0.8, "up", ok),                       // the mouse is not down: nothing
      pointer(0.9, "down", ok, 1), pointer(1.0, "up", ok, 1),                 // confirms 7
  }));
  const SimResult r = runSim(types, o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.dump["store"]["PlayerAge"], 7);

  // The age panel went away on the Confirm tap, at frame 60.
  bool panelShown = true;
  std::map<long long, int> ageWritten;  // frame -> the value the trace shows
  std::ifstream in(o.traceFile);
  std::string text;
  long long lines = 0;
  while (std::getline(in, text)) {
    const json line = json::parse(text, nullptr, false);
    ASSERT_TRUE(line.is_object()) << text;
    ++lines;
    EXPECT_EQ(line["frame"], lines);
    for (const char* key : {"time", "game", "timeScale", "counters", "store", "objects"})
      ASSERT_TRUE(line.contains(key)) << key << " missing at frame " << lines;
    EXPECT_TRUE(line["counters"].contains("shopScript.NoOfCoins"));
    if (line["store"].contains("PlayerAge")) ageWritten[lines] = line["store"]["PlayerAge"].get<int>();
    if (lines == 59 || lines == 60) {
      ASSERT_FALSE(line["objects"].empty());
      panelShown = line["objects"][0]["active"].get<bool>();
      EXPECT_EQ(panelShown, lines == 59) << "frame " << lines;
    }
  }
  EXPECT_EQ(lines, 90);
  // 5 from the first start's load, then the two taps on Plus (ups at 0.35
  // and 0.45 s); the slid-off press and Confirm write nothing.
  EXPECT_EQ(ageWritten, (std::map<long long, int>{{1, 5}, {21, 6}, {27, 7}}));
  EXPECT_FALSE(panelShown);
}

// The command line end to end: exit codes, the scene list, the dump file.
TEST(HeadlessRunner, CommandLine) {
  const TempDir dir;
  const std::string dump = dir.file("dump.json"), list = dir.file("list.txt");
  const std::string bin = CATSTEP_BIN;
  ASSERT_EQ(std::system((bin + " sim --list > " + list).c_str()), 0);
  std::ifstream in(list);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("0 ", 0), 0u) << first;
  ASSERT_EQ(std::system((bin + " sim Demo --seconds 0.5 --dump " + dump).c_str()), 0);
  std::ifstream d(dump);
  const json doc = json::parse(d, nullptr, false);
  ASSERT_FALSE(doc.is_discarded());
  EXPECT_EQ(doc["time"]["frames"], 30);
  for (const char* key : {"time", "timeScale", "scene", "objects", "store", "statics", "log"}) EXPECT_TRUE(doc.contains(key)) << key;
  EXPECT_NE(std::system((bin + " sim Demo --frobnicate 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((bin + " sim NoSuchScene 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace cs::test
