// Headless speed of each level: `catstep sim`'s run loop in-process (load,
// every frame, no dump) playing the level's committed replay, and a minute
// of the level left alone (the hero idle where it starts, enemies on it),
// reported as simulated seconds per second of CPU time ("x_real_time").
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cpu_clock.h"

#include "game/game_types.h"
#include "platform/core/reflect.h"
#include "platform/headless/replay.h"
#include "platform/headless/runner.h"

namespace {

struct LevelReplay {
  const char* scene;
  const char* replay;  // tests/replays/NAME.json
  double seconds;      // as long as the level tests play it
};
constexpr LevelReplay kLevels[] = {
    {"Level1", "level1", 7}, {"Level2", "level2", 7}, {"Level3", "level3", 9},
    {"Level4", "level4", 13}, {"Level5", "level5", 15},
};

constexpr double kIdleSeconds = 60;

void run(benchmark::State& state, bool idle) {
  const LevelReplay& level = kLevels[state.range(0)];
  cs::TypeRegistry types;
  cs::registerGameTypes(types);
  cs::SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.scene = level.scene;
  options.seconds = idle ? kIdleSeconds : level.seconds;
  options.keepDump = false;
  std::string error;
  if (!idle && !cs::loadReplayFile(std::string(CATSTEP_REPLAYS) + "/" + level.replay + ".json", options.events, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(level.scene);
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

void BM_ReplaySpeed(benchmark::State& state) { run(state, false); }
void BM_IdleSpeed(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_ReplaySpeed)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleSpeed)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
