// Survival under load. Two runs on the survival arena "Gameplay":
//
//  Waves: wave 1 to wave 100 headless, played by a bench-only bot that keeps
//  the hero unhurt and, each time the generator has placed a whole wave,
//  beats every living enemy through Enemy.TakeDamage (and sweeps the
//  shower's pickups), so each wave completes at the next search. The wave
//  spawners' streams grow by 2 a wave as in play.
//
//  Crowd: the same arena with the live enemy count raised step by step
//  through the generator's own lists and spawn rules (WaveGenrator and
//  SpawnEnemy), nothing killed, headless and drawn with SDL's software
//  renderer at 1280x720.
//
// Each run prints frame-time percentiles by live enemy count and reports the
// highest live count whose frames stay within 16.7 ms at the 99th
// percentile ("live_within_16ms"). Run it on one core:
//   taskset -c 2 ./build/catstep_bench --benchmark_filter=Survival
//
// Figures on the shared 15-core build machine under a load of about 40
// (RelWithDebInfo, one core): waves 1-100 in 3,204 s of play, at most 91
// enemies alive, p99 0.15 ms (0-49 live) and 0.34 ms (50-99), 2.4
// allocations per steady frame, all in the engine. Crowd headless: within
// 16.7 ms at p99 up to 550-650 live enemies (runs differ by a bucket or two
// on the loaded machine); Box2D's time-of-impact pass is 40 % of the time,
// the game's behaviours under 1 %. Crowd drawn: the
// empty arena draws in 5.4 ms (p50); within 16.7 ms at p99 up to about 500
// live enemies.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "game/player/enemy.h"
#include "game/player/player_death_script.h"
#include "game/ui/game_canvas_manager.h"
#include "game/waves/infinite_spawn_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/display/camera_brain.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/scene_renderer.h"

// Every allocation of the bench binary is counted, so the waves run can tell
// how many a frame of steady play makes.
namespace {
long gAllocations = 0;
}  // namespace

// g++ 12 takes free() in a replaced operator delete for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// g++ 12 takes free() in a replaced operator delete for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetMs = 16.7;
constexpr int kBucket = 50;  // live enemies per row of the table
constexpr int kKillDamage = 1 << 20;

// Frame times binned by the live enemy count at the end of the frame.
class FrameTable {
 public:
  void add(int live, double ms) { rows_[live / kBucket].push_back(ms); }

  // Prints the table; returns the highest live count (bucket top) whose p99
  // and every lower bucket's p99 stay within the budget.
  int report(const char* title) {
    std::printf("\n%s\n%12s %8s %8s %8s %8s %8s\n", title, "live", "frames", "p50 ms", "p90 ms", "p99 ms", "max ms");
    int within = 0;
    bool broken = false;
    for (auto& [b, v] : rows_) {
      std::sort(v.begin(), v.end());
      auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
      const double p99 = at(0.99);
      std::printf("%5d-%-6d %8zu %8.3f %8.3f %8.3f %8.3f\n", b * kBucket, b * kBucket + kBucket - 1, v.size(), at(0.5),
                  at(0.9), p99, v.back());
      if (p99 > kBudgetMs) broken = true;
      if (!broken) within = b * kBucket + kBucket - 1;
    }
    return within;
  }

 private:
  std::map<int, std::vector<double>> rows_;
};

struct Arena {
  BenchWorld w;
  InfiniteSpawnManager* manager = nullptr;
  PlayerDeathScript* hero = nullptr;

  bool load(std::string& error) {
    if (!w.engine->scenes().loadList(error)) return false;
    const cs::SceneEntry* e = w.engine->scenes().byName("Gameplay");
    if (!e) {
      error = "no Gameplay scene";
      return false;
    }
    if (!w.engine->scenes().loadNow(*e, error)) return false;
    w.engine->tick(kFrame);
    cs::GameObject* m = w.engine->findWithTag("spawnmanager");
    manager = m ? m->getComponent<InfiniteSpawnManager>() : nullptr;
    cs::GameObject* h = w.engine->findWithTag("Player");
    hero = h ? h->getComponent<PlayerDeathScript>() : nullptr;
    if (!manager || !hero) error = "the arena has no spawn manager or hero";
    return manager && hero;
  }
  // The bot's shield: hazards leave the hero alone.
  void protectHero() {
    hero->NoDamage = true;
    PlayerDeathScript::noOfLives = 3;
  }
  int live() const { return static_cast<int>(w.engine->findAllWithTag("enemy").size()); }
  void beatEveryone() {
    for (cs::GameObject* o : w.engine->findAllWithTag("enemy"))
      if (Enemy* e = o->getComponent<Enemy>()) e->TakeDamage(kKillDamage);
      else w.engine->destroy(*o);
    for (const char* tag : {"coin", "heart"})
      for (cs::GameObject* o : w.engine->findAllWithTag(tag)) w.engine->destroy(*o);
  }
  // Adds n enemies as a generated wave of n would place them.
  void addCrowd(int n) {
    InfiniteSpawnManager::Wave extra;
    extra.count = n;
    manager->WaveGenrator(extra);
    for (int i = 0; i < n; ++i) manager->SpawnEnemy(extra.enemies[static_cast<size_t>(i)]);
  }
};

double timedTick(cs::Engine& engine) {
  const auto t0 = Clock::now();
  engine.tick(kFrame);
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_SurvivalWaves(benchmark::State& state) {
  for (auto _ : state) {
    Arena a;
    std::string error;
    if (!a.load(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    FrameTable table;
    int peak = 0;
    long frames = 0;
    // Steady frames: no object made or removed in them, none killed by the bot.
    long steadyFrames = 0, steadyAllocations = 0;
    while (a.manager->WaveNo < 100) {
      a.protectHero();
      const bool clearing = a.manager->currentState() == InfiniteSpawnManager::SpawnState::WAITING;
      if (clearing) a.beatEveryone();
      const size_t objectsBefore = a.w.engine->objects().size();
      const long allocationsBefore = gAllocations;
      const double ms = timedTick(*a.w.engine);
      if (!clearing && a.w.engine->objects().size() == objectsBefore) {
        ++steadyFrames;
        steadyAllocations += gAllocations - allocationsBefore;
      }
      const int live = a.live();
      peak = std::max(peak, live);
      table.add(live, ms);
      if (++frames > 60L * 60 * 120) {
        state.SkipWithError("wave 100 not reached in two hours of play");
        return;
      }
    }
    const int within = table.report("Survival, waves 1-100, headless");
    std::printf("reached wave %d after %.0f s of play; peak live enemies %d; Additive %d\n", a.manager->WaveNo,
                static_cast<double>(frames) * kFrame, peak, GameCanvasManager::Additive);
    const double perFrame = steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    std::printf("allocations per steady frame (nothing made or removed): %.2f over %ld frames\n", perFrame, steadyFrames);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["allocs_per_steady_frame"] = perFrame;
    state.counters["peak_live"] = peak;
    state.counters["live_within_16ms"] = within;
  }
}
BENCHMARK(BM_SurvivalWaves)->Iterations(1)->Unit(benchmark::kSecond);

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// Arg 0: headless, 1: drawn. The empty arena first, then the count climbs
// by `step` every `hold` frames until a step's p99 passes twice the budget
// over the empty arena's, or `limit` is reached.
void BM_SurvivalCrowd(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  const int step = drawn ? 25 : 100, limit = drawn ? 1500 : 5000, hold = 180;
  for (auto _ : state) {
    Arena a;
    std::string error;
    if (!a.load(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    Target t;
    cs::SceneRenderer scene(t.renderer, *a.w.engine);
    if (drawn) a.w.engine->onDraw = [&] { scene.draw(1280, 720); };
    FrameTable table;
    int peak = 0;
    double emptyP99 = 0;
    for (int target = 0; target <= limit; target += step) {
      a.addCrowd(std::max(0, target - a.live()));
      std::vector<double> times;
      for (int f = 0; f < hold; ++f) {
        a.protectHero();
        const double ms = timedTick(*a.w.engine);
        const int live = a.live();
        peak = std::max(peak, live);
        table.add(live, ms);
        times.push_back(ms);
      }
      std::sort(times.begin(), times.end());
      const double p99 = times[times.size() * 99 / 100];
      if (target == 0) emptyP99 = p99;
      if (p99 > emptyP99 + 2 * kBudgetMs) break;
    }
    a.w.engine->onDraw = nullptr;
    const int within = table.report(drawn ? "Survival crowd, drawn (software, 1280x720)" : "Survival crowd, headless");
    std::printf("empty arena p99 %.3f ms\n", emptyP99);
    state.counters["peak_live"] = peak;
    state.counters["live_within_16ms"] = within;
    state.counters["empty_p99_ms"] = emptyP99;
  }
}
BENCHMARK(BM_SurvivalCrowd)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
