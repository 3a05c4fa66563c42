// Engine overhead against bare Box2D: N walking boxes on a static ground,
// each setting its velocity every physics step and casting a ray down every
// frame. Each benchmark times the engine and a bare b2World doing the same
// work in the same run and reports the ratio as a counter.
//
//   physics:  Engine::tick at exactly one fixed step per frame, no rays,
//             against b2World::Step with the same velocity setting
//   frame:    a whole frame with rays, against Step plus the same rays
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "bench_world.h"

#include "game/game_types.h"
#include "platform/scenes/assets.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/scenes/loader.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/saves/settings_store.h"

namespace {

using nlohmann::json;

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr float kSpeed = 2;
constexpr float kSpacing = 1.5f;
constexpr int kTurnSteps = 100;  // walkers turn round every 2 s

// One physics step per benchmark frame.
cs::EngineConfig config() {
  cs::EngineConfig c;
  c.physicsRate = 1 / kStep;
  return c;
}

// Walks back and forth and looks for the ground below every frame.
class BenchWalker : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "BenchWalker";
  static void describe(cs::Describe<BenchWalker>& d) {
    d.field("rays", &BenchWalker::rays).field("ground", &BenchWalker::ground);
  }
  bool rays = true;
  cs::LayerMask ground;
  static inline int hits = 0;

  void onStart() override { rb = gameObject().getComponent<cs::RigidBody>(); }
  void onPhysicsStep() override {
    const float dir = (steps++ / kTurnSteps) % 2 == 0 ? 1.f : -1.f;
    rb->setVelocity({dir * kSpeed, rb->velocity().y});
  }
  void onFrame() override {
    if (!rays) return;
    const cs::Vec3 p = gameObject().position();
    if (engine().physics().raycast({p.x, p.y}, {0, -1}, 1.0f, ground)) ++hits;
  }

 private:
  cs::RigidBody* rb = nullptr;
  int steps = 0;
};

struct EngineScene : BenchWorld {
  EngineScene(int n, bool rays) : BenchWorld(config(), [](cs::TypeRegistry& t) { t.add<BenchWalker>("BenchWalker"); }) {
    json objects = json::array();
    objects.push_back({{"name", "Ground"}, {"layer", "ground"}, {"position", {0, -0.5}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {20000, 1}}}}}});
    for (int i = 0; i < n; ++i)
      objects.push_back({{"name", "W" + std::to_string(i)},
                         {"layer", "enemy"},
                         {"position", {i * kSpacing, 0.5}},
                         {"components",
                          {{{"type", "RigidBody"}, {"freezeRotation", true}},
                           {{"type", "BoxCollider"}, {"size", {1, 1}}},
                           {{"type", "BenchWalker"}, {"rays", rays}, {"ground", {"ground"}}}}}});
    std::string error;
    if (!cs::loadScene(*engine, {{"objects", objects}}, "bench", error)) throw std::runtime_error(error);
    for (int i = 0; i < 50; ++i) engine->tick(kStep);  // settle on the ground
  }
};

// The same bodies in a bare Box2D world, driven the way the engine drives them.
struct BareScene {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;
  int steps = 0;
  int hits = 0;

  explicit BareScene(int n) {
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2PolygonShape gs;
    gs.SetAsBox(10000, 0.5f);
    world.CreateBody(&gd)->CreateFixture(&gs, 0);
    for (int i = 0; i < n; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.fixedRotation = true;
      d.position.Set(i * kSpacing, 0.5f);
      b2Body* b = world.CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(0.5f, 0.5f);
      b2FixtureDef f;
      f.shape = &s;
      f.density = 1;
      f.friction = 0.4f;
      b->CreateFixture(&f);
      bodies.push_back(b);
    }
    for (int i = 0; i < 50; ++i) step();
  }
  void step() {
    const float dir = (steps++ / kTurnSteps) % 2 == 0 ? 1.f : -1.f;
    for (b2Body* b : bodies) b->SetLinearVelocity({dir * kSpeed, b->GetLinearVelocity().y});
    world.Step(kStep, cs::PhysicsWorld::kVelocityIterations, cs::PhysicsWorld::kPositionIterations);
  }
  void rays() {
    struct Closest : b2RayCastCallback {
      bool hit = false;
      float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = true;
        return fraction;
      }
    };
    for (b2Body* b : bodies) {
      Closest cb;
      const b2Vec2 p = b->GetPosition();
      world.RayCast(&cb, p, p - b2Vec2(0, 1));
      hits += cb.hit;
    }
  }
};

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void run(benchmark::State& state, bool frame) {
  const int n = static_cast<int>(state.range(0));
  EngineScene engine(n, frame);
  BareScene bare(n);
  double engineTime = 0, bareTime = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.engine->tick(kStep);
    const auto t1 = Clock::now();
    bare.step();
    if (frame) bare.rays();
    const auto t2 = Clock::now();
    engineTime += seconds(t0, t1);
    bareTime += seconds(t1, t2);
    state.SetIterationTime(seconds(t0, t1));
  }
  benchmark::DoNotOptimize(bare.hits);
  benchmark::DoNotOptimize(BenchWalker::hits);
  const double iters = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engineTime / iters * 1e6;
  state.counters["box2d_us"] = bareTime / iters * 1e6;
  state.counters["ratio"] = bareTime > 0 ? engineTime / bareTime : 0;
}

void BM_PhysicsStep(benchmark::State& state) { run(state, false); }
void BM_WholeFrame(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame)->Arg(1)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
