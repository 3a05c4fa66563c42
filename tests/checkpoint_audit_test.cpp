// Every campaign level that takes its replay more than a minute has a
// checkpoint, so a player who falls late does not run it all again. Reads
// the scene list, so levels that land later are audited too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/level/checkpoint_flag.h"
#include "game/waves/spawn_manager.h"
#include "support/engine_fixture.h"

namespace {

// Longer than this, a level needs a checkpoint.
constexpr double kLongestWithoutCheckpoint = 60;

// When the replay's last input comes: the least time the level takes.
double replaySeconds(const std::filesystem::path& file) {
  std::ifstream in(file);
  const nlohmann::json events = nlohmann::json::parse(in, nullptr, false);
  if (!events.is_array() || events.empty()) return -1;
  return events.back().value("t", -1.0);
}

class CheckpointAuditTest : public cs::test::EngineFixture {
 protected:
  template <class T>
  bool sceneHas() const {
    for (cs::GameObject* o : engine->objects())
      if (o->getComponent<T>()) return true;
    return false;
  }
};

// Pins a long level shipped without a checkpoint. Wave levels are left out:
// the hero fights in one arena, and a death there keeps the waves won.
TEST_F(CheckpointAuditTest, LevelsLongerThanAMinuteHaveACheckpoint) {
  int audited = 0;
  for (const cs::SceneEntry& entry : engine->scenes().list()) {
    if (!entry.level) continue;
    std::string replay = entry.name;
    replay[0] = 'l';  // "Level7" plays tests/replays/level7.json
    const double seconds = replaySeconds(std::filesystem::path(CATSTEP_TESTS) / "replays" / (replay + ".json"));
    ASSERT_GE(seconds, 0) << entry.name << " has no replay tests/replays/" << replay << ".json";
    if (seconds <= kLongestWithoutCheckpoint) continue;
    ASSERT_TRUE(loadSceneNamed(entry.name));
    if (sceneHas<SpawnManager>()) continue;
    ++audited;
    EXPECT_TRUE(sceneHas<CheckpointFlag>()) << entry.name << ": its replay takes " << seconds
                                            << " s, and it has no checkpoint";
  }
  RecordProperty("audited", audited);
}

}  // namespace
