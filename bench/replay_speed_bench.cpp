// Headless speed of each level with a committed replay: `catstep sim`'s run
// loop in-process (load, every frame, no dump) playing the replay, and a
// minute of the level left alone (the hero idle where it starts, enemies on it),
// reported as simulated seconds per second of CPU time ("x_real_time").
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cpu_clock.h"
#include "level_replays.h"

#include "game/game_types.h"
#include "platform/core/reflect.h"
#include "platform/headless/replay.h"
#include "platform/headless/runner.h"

namespace {

constexpr double kIdleSeconds = 60;

void run(benchmark::State& state, const LevelReplay& level, bool idle) {
  cs::TypeRegistry types;
  cs::registerGameTypes(types);
  cs::SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.scene = level.scene;
  options.seconds = idle ? kIdleSeconds : level.seconds;
  options.keepDump = false;
  std::string error;
  if (!idle && !cs::loadReplayFile(level.replayFile, options.events, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  double cpu = 0;
  for (auto _ : state) {
    const double t0 = cpuSeconds();
    const cs::SimResult r = cs::runSim(types, options);
    cpu += cpuSeconds() - t0;
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
  state.counters["x_real_time"] = options.seconds * static_cast<double>(state.iterations()) / cpu;
}

// One benchmark per level and way of playing it, named after the level.
const bool registered = [] {
  for (const LevelReplay& level : levelReplays()) {
    benchmark::RegisterBenchmark(("BM_ReplaySpeed/" + level.scene).c_str(),
                                 [level](benchmark::State& s) { run(s, level, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_IdleSpeed/" + level.scene).c_str(),
                                 [level](benchmark::State& s) { run(s, level, true); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
