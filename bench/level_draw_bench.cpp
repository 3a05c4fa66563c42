// A real level frame on SDL's software renderer at 1280x720, the renderer
// every machine without a GPU gets: each level's committed replay played
// headless with a drawing after every frame, so every view of the level
// counts. Mean and 99th percentile of the drawing alone and of the whole
// frame (engine tick plus drawing), in CPU time.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cpu_clock.h"
#include "level_replays.h"

#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/headless/replay.h"
#include "platform/headless/runner.h"
#include "platform/sdl/scene_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

double percentile99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
}
double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// The window's own format (XRGB8888 under X11), as a software window gets it.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

void levelFrame(benchmark::State& state, const LevelReplay& level) {
  cs::TypeRegistry types;
  cs::registerGameTypes(types);
  cs::SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.scene = level.scene;
  options.seconds = level.seconds;
  options.keepDump = false;
  std::string error;
  if (!cs::loadReplayFile(level.replayFile, options.events, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> draws, frames;
  for (auto _ : state) {
    Target t;
    std::unique_ptr<cs::SceneRenderer> scene;
    double frameStart = cpuSeconds();
    int drawn = 0;
    options.afterFrame = [&](cs::Engine& engine) {
      if (!scene) scene = std::make_unique<cs::SceneRenderer>(t.renderer, engine, t.surface->format->format);
      const double t0 = cpuSeconds();
      scene->draw(kWidth, kHeight);
      const double t1 = cpuSeconds();
      if (drawn++ > 0) {  // the first drawing loads every picture: not a frame of play
        draws.push_back(t1 - t0);
        frames.push_back(t1 - frameStart);
      }
      frameStart = cpuSeconds();
    };
    const cs::SimResult r = cs::runSim(types, options);
    scene.reset();
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
  state.counters["draw_ms"] = mean(draws) * 1e3;
  state.counters["draw_p99_ms"] = percentile99(draws) * 1e3;
  state.counters["frame_ms"] = mean(frames) * 1e3;
  state.counters["frame_p99_ms"] = percentile99(frames) * 1e3;
}
const bool registered = [] {
  for (const LevelReplay& level : levelReplays())
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + level.scene).c_str(),
                                 [level](benchmark::State& s) { levelFrame(s, level); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
