// Headless speed of each level with a committed replay: `catstep sim`'s run
// loop in-process (load, every frame, no dump) playing the replay, and a
// minute of the level left alone (the hero idle where it starts, enemies on it),
// reported as simulated seconds per second of CPU time ("x_real_time").
// "load_ms" is the CPU time up to the end of the first frame (reading the
// scene list, the map or scene file and its templates, building it), and
// "play_x_real_time" the speed of the frames after it: a replay of a few
// seconds is mostly its load. "BM_LevelLoad/LEVEL" is that load alone, as a
// fresh `catstep sim` process does it: the run stops after the first frame.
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

// Loading the level and its first frame, nothing after.
void load(benchmark::State& state, const LevelReplay& level) {
  cs::TypeRegistry types;
  cs::registerGameTypes(types);
  cs::SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.scene = level.scene;
  options.seconds = cs::kSimFrameSeconds;
  options.keepDump = false;
  for (auto _ : state) {
    const cs::SimResult r = cs::runSim(types, options);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
}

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
  double cpu = 0, load = 0;
  double firstFrameEnd = 0;
  long long frame = 0;
  options.afterFrame = [&](cs::Engine&) {
    if (++frame == 1) firstFrameEnd = cpuSeconds();
  };
  for (auto _ : state) {
    frame = 0;
    const double t0 = cpuSeconds();
    const cs::SimResult r = cs::runSim(types, options);
    cpu += cpuSeconds() - t0;
    load += firstFrameEnd - t0;
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["x_real_time"] = options.seconds * runs / cpu;
  state.counters["load_ms"] = load / runs * 1e3;
  state.counters["play_x_real_time"] = cpu > load ? options.seconds * runs / (cpu - load) : 0;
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
    benchmark::RegisterBenchmark(("BM_LevelLoad/" + level.scene).c_str(),
                                 [level](benchmark::State& s) { load(s, level); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
