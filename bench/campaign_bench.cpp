// The campaign level by level: a cold load of each level of the scene list
// (fresh asset cache and engine: scene or Tiled map, templates, animation
// controllers, sprite sheets), aimed at under 100 ms each, and each level's
// committed replay played headless, reported as simulated seconds per
// second of CPU time ("x_real_time").
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "cpu_clock.h"

#include "platform/headless/replay.h"
#include "platform/headless/runner.h"
#include "platform/scenes/scene_manager.h"

namespace {

void loadLevel(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    BenchWorld world;
    std::string error;
    cs::SceneManager& scenes = world.engine->scenes();
    const cs::SceneEntry* entry = scenes.loadList(error) ? scenes.byName(name) : nullptr;
    if (!entry || !scenes.loadNow(*entry, error)) {
      state.SkipWithError((name + ": " + error).c_str());
      return;
    }
    benchmark::ClobberMemory();
  }
}

void playReplay(benchmark::State& state, const std::string& name, const std::string& replay) {
  cs::TypeRegistry types;
  cs::registerGameTypes(types);
  cs::SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.scene = name;
  options.seconds = 60;
  options.keepDump = false;
  std::string error;
  if (!cs::loadReplayFile(replay, options.events, error)) {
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

// One benchmark per level of the scene list, registered before main runs.
struct RegisterLevels {
  RegisterLevels() {
    BenchWorld world;
    std::string error;
    if (!world.engine->scenes().loadList(error)) return;
    for (const cs::SceneEntry& e : world.engine->scenes().list()) {
      if (e.index == 0 || e.name == "Gameplay" || e.name == "Demo") continue;
      std::string lower = e.name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      benchmark::RegisterBenchmark(("BM_LoadLevel/" + e.name).c_str(), loadLevel, e.name)
          ->Unit(benchmark::kMillisecond);
      const std::string replay = std::string(CATSTEP_REPLAYS) + "/" + lower + ".json";
      if (std::filesystem::exists(replay))
        benchmark::RegisterBenchmark(("BM_CampaignReplay/" + e.name).c_str(), playReplay, e.name, replay)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
  }
} registerLevels;

}  // namespace
