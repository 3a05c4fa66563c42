// The campaign level by level: a cold load of each level of the scene list
// (fresh asset cache and engine: scene or Tiled map, templates, animation
// controllers, sprite sheets), aimed at under 100 ms each. The headless
// speed of each level's replay is in replay_speed_bench.cpp.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_world.h"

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

// One benchmark per level of the scene list, registered before main runs.
struct RegisterLevels {
  RegisterLevels() {
    BenchWorld world;
    std::string error;
    if (!world.engine->scenes().loadList(error)) return;
    for (const cs::SceneEntry& e : world.engine->scenes().list()) {
      if (e.index == 0 || e.name == "Gameplay" || e.name == "Demo") continue;
      benchmark::RegisterBenchmark(("BM_LoadLevel/" + e.name).c_str(), loadLevel, e.name)
          ->Unit(benchmark::kMillisecond);
    }
  }
} registerLevels;

}  // namespace
