// Cold loading of the game's levels: a fresh asset cache and engine, then
// each level of the scene list built from its files (scene, templates,
// animation controllers, sprite sheets, physics layers, Tiled maps). Reading
// data checks every value; this shows what the checks cost. Before the
// checks (RelWithDebInfo, one core): LoadLevels 4.45 ms, LoadTiledDemo
// 0.529 ms.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_world.h"

#include "platform/scenes/scene_manager.h"

namespace {

void loadScenes(benchmark::State& state, const std::vector<std::string>& names) {
  for (auto _ : state) {
    BenchWorld world;
    std::string error;
    cs::SceneManager& scenes = world.engine->scenes();
    if (!scenes.loadList(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (const std::string& name : names) {
      const cs::SceneEntry* entry = scenes.byName(name);
      if (!entry || !scenes.loadNow(*entry, error)) {
        state.SkipWithError((name + ": " + error).c_str());
        return;
      }
    }
    benchmark::ClobberMemory();
  }
}

void BM_LoadLevels(benchmark::State& state) {
  loadScenes(state, {"Level1", "Level2", "Level3", "Level4", "Level5"});
}
BENCHMARK(BM_LoadLevels)->Unit(benchmark::kMillisecond);

void BM_LoadTiledDemo(benchmark::State& state) {
  for (auto _ : state) {
    BenchWorld world;
    std::string error;
    world.engine->scenes().loadNow({99, "TiledDemo", "scenes/tiled_demo.tmj"}, error);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}
BENCHMARK(BM_LoadTiledDemo)->Unit(benchmark::kMillisecond);

}  // namespace
