// Drawing cost per frame on SDL's software renderer, off-screen at 1280x720:
// N sprites through the scene renderer (sorting, animation lookup, tint,
// culling) against a bare SDL_RenderCopy loop of the same texture and
// rectangles in the same run, with the ratio as a counter; and a whole frame
// of the demo scene (tick plus draw).
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_world.h"
#include <nlohmann/json.hpp>

#include "game/game_types.h"
#include "platform/scenes/assets.h"
#include "platform/display/sprite_sheet.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/loader.h"
#include "platform/core/reflect.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/saves/settings_store.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Both benchmarks load a scene into a BenchWorld and draw it with a SceneRenderer into the memory
// surface held here. BM_DrawSprites takes the rectangles of its bare loop from that scene and
// times the two ways one after the other in each iteration, on one renderer. BM_DemoFrame draws
// from the engine's onDraw hook, so its loop only has to tick.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

using World = BenchWorld;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_DrawSprites(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w;
  json objects = json::array();
  objects.push_back({{"name", "Cam"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}, {"orthographicSize", 6}}}}});
  for (int i = 0; i < n; ++i) {
    // A grid of 40 columns and 20 rows, half a unit apart, that starts over after 800 sprites:
    // number 845 gets column 5, row 1, so (-7.5, -4.5), the same place as number 45. With 10000
    // sprites each place holds 12 or 13.
    const float x = -10 + static_cast<float>(i % 40) * 0.5f, y = -5 + static_cast<float>((i / 40) % 20) * 0.5f;
    objects.push_back({{"name", "S" + std::to_string(i)},
                       {"position", {x, y}},
                       {"components", {{{"type", "SpriteDisplay"}, {"sheet", "hero"}, {"frame", "idle_0"}, {"order", i % 7}}}}});
  }
  std::string error;
  if (!cs::loadScene(*w.engine, {{"objects", objects}}, "bench", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  w.engine->tick(1.0 / 60);
  Target t;
  cs::SceneRenderer scene(t.renderer, *w.engine, t.surface->format->format);
  scene.draw(1280, 720);  // loads the texture

  // The bare loop: the same picture and rectangles, nothing else.
  const cs::SpriteSheet* sheet = w.assets->findSheet("hero", error);
  const cs::SpriteFrame* f = sheet->frame("idle_0");
  SDL_Surface* img = IMG_Load((w.assets->root() / "pictures" / sheet->image).string().c_str());
  SDL_Texture* tex = SDL_CreateTextureFromSurface(t.renderer, img);
  // The texture has its own copy of the pixels, so the surface can go.
  SDL_FreeSurface(img);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  std::vector<SDL_FRect> rects;
  // Worked out once, before the timing: the timed loop never ticks the engine, so the sprites stay
  // where they are.
  for (cs::GameObject* o : w.engine->objects()) {
    if (o->name() == "Cam") continue;
    const cs::Vec2 s = scene.toScreen(o->position().xy());
    // 60 by 60 pixels, centred on the point across and standing on it.
    rects.push_back({s.x - 30, s.y - 60, 60, 60});
  }
  const SDL_Rect src{f->x, f->y, f->w, f->h};

  double engineTime = 0, bareTime = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scene.draw(1280, 720);
    const auto t1 = Clock::now();
    SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
    SDL_RenderClear(t.renderer);
    for (const SDL_FRect& r : rects) SDL_RenderCopyF(t.renderer, tex, &src, &r);
    const auto t2 = Clock::now();
    engineTime += seconds(t1 - t0);
    bareTime += seconds(t2 - t1);
    benchmark::ClobberMemory();
  }
  // Must come before the Target's destructor, since destroying a renderer frees its textures too.
  SDL_DestroyTexture(tex);
  // The summed seconds become milliseconds per iteration: 2 s over 500 iterations shows as 4.
  state.counters["engine_ms"] = benchmark::Counter(engineTime * 1000, benchmark::Counter::kAvgIterations);
  state.counters["bare_ms"] = benchmark::Counter(bareTime * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = bareTime > 0 ? engineTime / bareTime : 0;
}
BENCHMARK(BM_DrawSprites)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DemoFrame(benchmark::State& state) {
  World w;
  std::string error;
  // The order of the tests matters: byName looks in the list that loadList has just read.
  if (!w.engine->scenes().loadList(error) || !w.engine->scenes().loadNow(*w.engine->scenes().byName("Demo"), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Target t;
  cs::SceneRenderer scene(t.renderer, *w.engine, t.surface->format->format);
  cs::PoseHistory poses;
  w.engine->onDraw = [&] {
    poses.capture(*w.engine);
    scene.draw(1280, 720, &poses);
  };
  for (auto _ : state) w.engine->tick(1.0 / 60);
  // The hook holds references to the renderer and poses, which are destroyed before the engine.
  w.engine->onDraw = nullptr;
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// main() comes from engine_bench.cpp (one bench binary).
