// Plays a scene through the real `catstep sim` binary with a replay from
// tests/replays/ and hands back the dump of its last frame, the way a tester
// runs a level without a screen.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace cs::test {

// Runs `scene` with tests/replays/REPLAY.json for `seconds` of real time.
// Returns the dump, or null (and a test failure) when the run failed.
inline nlohmann::json playReplay(const std::string& scene, const std::string& replay, double seconds) {
  namespace fs = std::filesystem;
  const fs::path dump =
      fs::temp_directory_path() / ("catstep-" + scene + "-" + replay + "-" + std::to_string(::getpid()) + ".json");
  const fs::path input = fs::path(CATSTEP_TESTS) / "replays" / (replay + ".json");
  const std::string cmd = std::string("\"") + CATSTEP_BIN + "\" sim " + scene + " --input \"" + input.string() +
                          "\" --seconds " + std::to_string(seconds) + " --dump \"" + dump.string() + "\"";
  const int rc = std::system(cmd.c_str());
  std::ifstream in(dump);
  nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
  in.close();
  fs::remove(dump);
  if (rc != 0 || !d.is_object()) {
    ADD_FAILURE() << cmd;
    return nullptr;
  }
  return d;
}

// The dumped object at `path`, or null.
inline const nlohmann::json* dumpedObject(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

}  // namespace cs::test
