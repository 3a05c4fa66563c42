// The headless run loop behind `catstep sim`: loads a scene, plays it at 60
// frames per second of simulated real time as fast as the machine allows,
// applies replay events, and writes the dump and the per-frame trace. Tests
// call it in-process; the app only parses arguments into SimOptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/replay.h"
#include "platform/scenes/scene_manager.h"

namespace cs {

class Engine;
class TypeRegistry;

struct SimOptions {
  std::filesystem::path assetsRoot;
  std::string scene;               // a scene file path, or a name from the scene list
  std::vector<ReplayEvent> events; // already parsed (see loadReplayFile)
  double seconds = 10;             // of real time
  uint64_t seed = 1;
  std::string saveDir;             // empty: the store in memory, options in a temporary folder
  std::string dumpFile;            // empty: no dump file
  // The result holds the dump (in-process callers). Off, and without a
  // dump file, no dump is built: at a big scene it would double the memory.
  bool keepDump = true;
  std::string traceFile;           // empty: no trace
  std::vector<std::string> watch;  // trace only these paths and what lies beneath
  bool echoLog = false;            // log lines also go to stderr as they happen (all levels)

  // Receives "ads" events ("ready", "finished", "skipped", "failed"). Unset,
  // a warning says no advertising service listens.
  std::function<void(Engine&, const std::string&)> adsHook;
  // Called after every frame (the app's summary of the demo uses it).
  std::function<void(Engine&)> afterFrame;
};

struct SimResult {
  bool ok = false;
  std::string error;   // one clear message when !ok
  nlohmann::json dump; // the dump after the last frame, when ok and kept
};

inline constexpr double kSimFrameSeconds = 1.0 / 60.0;

// Finds SCENE: an existing file, else a name in the scene list.
std::optional<SceneEntry> resolveScene(const SceneManager& scenes, const std::filesystem::path& assetsRoot,
                                       const std::string& scene, std::string& error);

SimResult runSim(const TypeRegistry& types, const SimOptions& options);

// The scene list as "INDEX NAME" lines; false with `error` on bad data.
bool listScenes(const TypeRegistry& types, const std::filesystem::path& assetsRoot, std::vector<std::string>& lines,
                std::string& error);

}  // namespace cs
