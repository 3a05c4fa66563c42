// How the engine's cost grows with what a scene holds: N of the game's real
// walkers (behaviour, animator, head trigger, ground and wall rays) and N of
// its coins (trigger circles) on one long ground, beside a bare Box2D world
// of the same bodies doing the same physics work (a velocity per walker per
// step, its two rays, the same fixtures) in the same run.
//
//   BM_WalkersFrame/N:  one frame = one physics step; mean and 99th
//                       percentile of the engine's frame and of the bare
//                       world's step, and their ratio
//   BM_WalkersLoad/N:   building the scene from data, and leaving it (the
//                       scene cleared), against creating and destroying the
//                       bare bodies; leaving is timed twice, straight after
//                       building (warm) and from cold memory (the way the game
//                       leaves a level, after play has drawn the scene out of
//                       the caches)
//   BM_WalkersGrowth:   3,000 walkers' load and leave over 1,000's, median of
//                       pairs built in turn
//
// Times are CPU time of the benchmark's thread; ratios within one run are
// what to compare.
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "bench_world.h"
#include "cpu_clock.h"

#include "platform/scenes/loader.h"
#include "platform/physics/physics_world.h"

namespace {

using nlohmann::json;

constexpr double kStep = 0.02;  // the engine's physics rate: one step a frame
constexpr float kSpacing = 1.5f;
constexpr float kCoinHeight = 4;
constexpr int kSettleFrames = 25;

double seconds(double a, double b) { return b - a; }

json walkerScene(int n) {
  const float length = n * kSpacing + 20;
  json objects = json::array();
  objects.push_back({{"name", "Ground"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {length / 2 - 10, -0.5}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {length, 1}}}}}});
  for (int i = 0; i < n; ++i) {
    objects.push_back({{"template", "walker"}, {"name", "W" + std::to_string(i)}, {"position", {i * kSpacing, 0.0}}});
    objects.push_back({{"template", "coin"}, {"name", "C" + std::to_string(i)}, {"position", {i * kSpacing, kCoinHeight}}});
  }
  return {{"objects", objects}};
}

// The same bodies in a bare b2World: walker boxes with their head sensor,
// coins as static sensor circles, the walkers driven and ray-cast the way
// the walker behaviour does it.
struct BareWalkers {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> walkers, coins;
  b2Body* ground = nullptr;
  int hits = 0;

  explicit BareWalkers(int n) {
    const float length = n * kSpacing + 20;
    b2BodyDef gd;
    gd.position.Set(length / 2 - 10, -0.5f);
    ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(length / 2, 0.5f);
    ground->CreateFixture(&gs, 0);
    for (int i = 0; i < n; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.fixedRotation = true;
      d.gravityScale = 3;
      d.position.Set(i * kSpacing, 0);
      b2Body* b = world.CreateBody(&d);
      b2PolygonShape body;
      body.SetAsBox(0.4f, 0.35f, {0, 0.35f}, 0);
      b2FixtureDef f;
      f.shape = &body;
      f.density = 1;
      f.friction = 0;
      b->CreateFixture(&f);
      // The walker template's Head child: 1.0 x 1.2 at 0.9, a sensor the
      // wall ray starts inside, so both worlds' rays meet it.
      b2PolygonShape head;
      head.SetAsBox(0.5f, 0.6f, {0, 0.9f}, 0);
      b2FixtureDef h;
      h.shape = &head;
      h.isSensor = true;
      b->CreateFixture(&h);
      walkers.push_back(b);
      b2BodyDef cd;
      cd.position.Set(i * kSpacing, kCoinHeight);
      b2Body* c = world.CreateBody(&cd);
      b2CircleShape circle;
      circle.m_radius = 0.3f;
      b2FixtureDef cf;
      cf.shape = &circle;
      cf.isSensor = true;
      c->CreateFixture(&cf);
      coins.push_back(c);
    }
  }
  void destroyAll() {
    for (b2Body* b : walkers) world.DestroyBody(b);
    for (b2Body* b : coins) world.DestroyBody(b);
    walkers.clear();
    coins.clear();
  }
  void step() {
    struct Closest : b2RayCastCallback {
      bool hit = false;
      float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (f->IsSensor()) return -1;
        hit = true;
        return fraction;
      }
    };
    for (b2Body* b : walkers) {
      b->SetLinearVelocity({2, b->GetLinearVelocity().y});
      const b2Vec2 p = b->GetPosition();
      Closest wall, floor;
      world.RayCast(&wall, p + b2Vec2(0.45f, 0.35f), p + b2Vec2(0.45f + 0.2f, 0.35f));
      world.RayCast(&floor, p + b2Vec2(0.45f, 0.05f), p + b2Vec2(0.45f, 0.05f - 0.2f));
      hits += wall.hit + floor.hit;
    }
    world.Step(static_cast<float>(kStep), cs::PhysicsWorld::kVelocityIterations,
               cs::PhysicsWorld::kPositionIterations);
  }
};

struct Stats {
  double mean = 0, p99 = 0;
};
Stats stats(std::vector<double> v) {
  Stats s;
  if (v.empty()) return s;
  for (double x : v) s.mean += x;
  s.mean /= static_cast<double>(v.size());
  std::sort(v.begin(), v.end());
  s.p99 = v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
  return s;
}

// Writes through three times the shared cache so that none of a scene is
// left in any cache. Right after building, a 1,000-walker scene is still
// cached and a 3,000-walker one largely is not, so a warm leave compares the
// caches more than the engine; from cold memory both pay the same per line.
void evictCaches() {
  static std::vector<char> buffer(96u << 20);
  for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::ClobberMemory();
}

bool load(BenchWorld& w, int n, benchmark::State& state) {
  std::string error;
  if (cs::loadScene(*w.engine, walkerScene(n), "walkers", error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

void BM_WalkersFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  cs::EngineConfig config;
  config.physicsRate = 1 / kStep;
  BenchWorld w(config);
  if (!load(w, n, state)) return;
  BareWalkers bare(n);
  for (int i = 0; i < kSettleFrames; ++i) {
    w.engine->tick(kStep);
    bare.step();
  }
  std::vector<double> engine, box2d;
  for (auto _ : state) {
    const double t0 = cpuSeconds();
    w.engine->tick(kStep);
    const double t1 = cpuSeconds();
    bare.step();
    const double t2 = cpuSeconds();
    engine.push_back(seconds(t0, t1));
    box2d.push_back(seconds(t1, t2));
    state.SetIterationTime(seconds(t0, t1));
  }
  benchmark::DoNotOptimize(bare.hits);
  state.counters["queries"] = static_cast<double>(w.engine->physics().lastQueryCount());
  const Stats e = stats(engine), b = stats(box2d);
  state.counters["engine_ms"] = e.mean * 1e3;
  state.counters["engine_p99_ms"] = e.p99 * 1e3;
  state.counters["box2d_ms"] = b.mean * 1e3;
  state.counters["box2d_p99_ms"] = b.p99 * 1e3;
  state.counters["ratio"] = b.mean > 0 ? e.mean / b.mean : 0;
}
BENCHMARK(BM_WalkersFrame)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WalkersLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> loads, unloads, coldUnloads, bareLoads, bareUnloads, bareColdUnloads;
  double bodies = 0;
  for (auto _ : state) {
    BenchWorld w;
    const double t0 = cpuSeconds();
    if (!load(w, n, state)) return;
    const double t1 = cpuSeconds();
    w.engine->tick(kStep);  // creation and start phases, one physics step: bodies built, contacts begin
    bodies = static_cast<double>(w.engine->physics().bodyCount());
    const double t2 = cpuSeconds();
    w.engine->clearScene();
    const double t3 = cpuSeconds();
    BareWalkers bare(n);
    const double t4 = cpuSeconds();
    bare.step();
    const double t5 = cpuSeconds();
    bare.destroyAll();
    const double t6 = cpuSeconds();
    loads.push_back(seconds(t0, t1));
    unloads.push_back(seconds(t2, t3));
    bareLoads.push_back(seconds(t3, t4));
    bareUnloads.push_back(seconds(t5, t6));
    state.SetIterationTime(seconds(t0, t1) + seconds(t2, t3));

    // The same again, left from cold memory.
    if (!load(w, n, state)) return;
    w.engine->tick(kStep);
    evictCaches();
    const double c0 = cpuSeconds();
    w.engine->clearScene();
    const double c1 = cpuSeconds();
    BareWalkers coldBare(n);
    coldBare.step();
    evictCaches();
    const double c2 = cpuSeconds();
    coldBare.destroyAll();
    const double c3 = cpuSeconds();
    coldUnloads.push_back(seconds(c0, c1));
    bareColdUnloads.push_back(seconds(c2, c3));
  }
  const Stats l = stats(loads), u = stats(unloads), uc = stats(coldUnloads);
  const Stats bl = stats(bareLoads), bu = stats(bareUnloads), buc = stats(bareColdUnloads);
  state.counters["load_ms"] = l.mean * 1e3;
  state.counters["load_p99_ms"] = l.p99 * 1e3;
  state.counters["unload_ms"] = u.mean * 1e3;
  state.counters["unload_p99_ms"] = u.p99 * 1e3;
  state.counters["unload_cold_ms"] = uc.mean * 1e3;
  state.counters["box2d_load_ms"] = bl.mean * 1e3;
  state.counters["box2d_unload_ms"] = bu.mean * 1e3;
  state.counters["box2d_unload_cold_ms"] = buc.mean * 1e3;
  state.counters["bodies"] = bodies;
}
BENCHMARK(BM_WalkersLoad)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// How load and leave grow from 1,000 to 3,000 walkers, as ratios of scenes
// built and left in turn: on a busy machine the speed drifts between the two
// sizes' runs above, but hardly within one pair.
void BM_WalkersGrowth(benchmark::State& state) {
  struct Times {
    double load = 0, leave = 0, coldLeave = 0;
  };
  const auto measure = [&state](int n, Times& t) {
    BenchWorld w;
    double t0 = cpuSeconds();
    if (!load(w, n, state)) return false;
    t.load = cpuSeconds() - t0;
    w.engine->tick(kStep);
    t0 = cpuSeconds();
    w.engine->clearScene();
    t.leave = cpuSeconds() - t0;
    if (!load(w, n, state)) return false;
    w.engine->tick(kStep);
    evictCaches();
    t0 = cpuSeconds();
    w.engine->clearScene();
    t.coldLeave = cpuSeconds() - t0;
    return true;
  };
  std::vector<double> loads, leaves, coldLeaves;
  for (auto _ : state) {
    Times small, large;
    if (!measure(1000, small) || !measure(3000, large)) return;
    loads.push_back(large.load / small.load);
    leaves.push_back(large.leave / small.leave);
    coldLeaves.push_back(large.coldLeave / small.coldLeave);
  }
  state.counters["load_ratio"] = median(loads);
  state.counters["unload_ratio"] = median(leaves);
  state.counters["unload_cold_ratio"] = median(coldLeaves);
}
BENCHMARK(BM_WalkersGrowth)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
