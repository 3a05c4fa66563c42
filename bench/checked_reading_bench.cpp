// What reading data the checked way costs, against the cold load of every
// level of the campaign. The same files are read twice per iteration, with
// the same work apart from the checks:
//   checked:   the confined path (no absolute path, no "..", no link out),
//              an open that never blocks and an fstat for a regular file,
//              the size, nesting, string and list limits scanned before
//              parsing, and a parse that never throws (readCheckedJson);
//   unchecked: the bare path, std::ifstream read whole, nlohmann's parse.
// The files are every JSON file a level load can read (scene list, physics
// layers, scenes, Tiled maps and tilesets in JSON, templates, animation
// controllers, sprite sheets): more than one load of all levels reads, so
// the share is if anything overstated. Tiled XML maps go through the same
// reader in both. The checks of single values (types, ranges, names) are
// the loader's own reading of those values and cannot be taken out, so
// they count as load, not as checks. The counter "checksShare" is
// (checked - unchecked) / (campaign load - (checked - unchecked)) in %.
// RelWithDebInfo, one core, CPU time, 147 files (Dec 2026): checked read
// 8.1 ms, unchecked 5.6 ms, cold load of the 23 campaign levels 119 ms:
// the checks cost 2.2 % of a load (the aim: under 10 %).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench_world.h"
#include "cpu_clock.h"

#include "platform/base/checked_json.h"
#include "platform/scenes/asset_json.h"
#include "platform/scenes/scene_manager.h"

namespace {

namespace fs = std::filesystem;

// Paths relative to the assets folder.
std::vector<std::string> levelDataFiles() {
  std::vector<std::string> files = {"scenes.json", "physics.json"};
  for (const char* dir : {"scenes", "templates", "animations", "pictures", "tilesets"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(CATSTEP_ASSETS) / dir, ec)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".json" || ext == ".tmj" || ext == ".tsj"))
        files.push_back((fs::path(dir) / e.path().filename()).string());
    }
  }
  return files;
}

size_t readChecked(const cs::Assets& assets, const std::vector<std::string>& files) {
  size_t items = 0;
  for (const std::string& f : files) {
    std::string error;
    if (auto j = cs::readAssetJson(assets, f, error)) items += j->size();
  }
  return items;
}

size_t readUnchecked(const std::vector<std::string>& files) {
  size_t items = 0;
  for (const std::string& f : files) {
    std::ifstream in(fs::path(CATSTEP_ASSETS) / f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
      items += nlohmann::json::parse(text.str()).size();
    } catch (const nlohmann::json::exception&) {
    }
  }
  return items;
}

bool loadCampaign(std::string& error) {
  BenchWorld world;
  cs::SceneManager& scenes = world.engine->scenes();
  if (!scenes.loadList(error)) return false;
  for (const cs::SceneEntry& e : scenes.list())
    if (e.level && !scenes.loadNow(e, error)) return false;
  return true;
}

void BM_CheckedReadingShare(benchmark::State& state) {
  const std::vector<std::string> files = levelDataFiles();
  BenchWorld world;
  double checked = 0, unchecked = 0, load = 0;
  for (auto _ : state) {
    double t = cpuSeconds();
    benchmark::DoNotOptimize(readChecked(*world.assets, files));
    checked += cpuSeconds() - t;
    t = cpuSeconds();
    benchmark::DoNotOptimize(readUnchecked(files));
    unchecked += cpuSeconds() - t;
    t = cpuSeconds();
    std::string error;
    if (!loadCampaign(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    load += cpuSeconds() - t;
  }
  const double n = static_cast<double>(state.iterations());
  const double checks = (checked - unchecked) / n;
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["checkedReadMs"] = checked / n * 1e3;
  state.counters["uncheckedReadMs"] = unchecked / n * 1e3;
  state.counters["campaignLoadMs"] = load / n * 1e3;
  state.counters["checksShare"] = 100 * checks / (load / n - checks);
}
BENCHMARK(BM_CheckedReadingShare)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
