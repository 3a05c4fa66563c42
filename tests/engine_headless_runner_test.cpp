// The headless runner behind `catstep sim`: replays, determinism, errors.
#include <cstdio>
#include <fstream>

#include "platform/headless/replay.h"
#include "platform/headless/runner.h"
#include "support/engine_fixture.h"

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

// The command line end to end: exit codes, the scene list, the dump file.
TEST(HeadlessRunner, CommandLine) {
  const std::string dir = ::testing::TempDir();
  const std::string dump = dir + "/catstep_cli_dump.json", list = dir + "/catstep_cli_list.txt";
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
