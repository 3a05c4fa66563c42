// Flyers chasing a moving hero with the path agent: the agents' cost per
// frame (planning on the grid, steering) beside the physics step of the
// same scene, for 100 and 1,000 flyers. The agents are driven by the
// benchmark itself, once per physics step, so that their time is measured
// apart from the engine's. Both are CPU time of the benchmark's thread; the
// step is the engine's whole frame (one physics step, and the few frame
// entries this scene has).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_world.h"
#include "cpu_clock.h"
#include "platform/navigation/path_agent.h"
#include "platform/navigation/path_grid.h"
#include "platform/scenes/loader.h"

namespace {

using nlohmann::json;
constexpr double kStep = 0.02;  // one physics step per frame at 50 steps a second
constexpr float kLevelWidth = 200;

struct ChaseScene {
  BenchWorld world;
  std::vector<cs::PathAgent*> agents;
  cs::GameObject* hero = nullptr;
  cs::PathGrid* grid = nullptr;
  int frame = 0;

  explicit ChaseScene(int flyers) {
    json objects = json::array();
    objects.push_back({{"name", "Ground"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {kLevelWidth / 2, -0.5}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {kLevelWidth + 10, 1}}}}}});
    // Pillars every 10 units, so that many paths must climb over something.
    for (int x = 10; x < kLevelWidth; x += 10)
      objects.push_back({{"name", "Pillar" + std::to_string(x)}, {"tag", "ground"}, {"layer", "ground"},
                         {"position", {x, 2}}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 4}}}}}});
    objects.push_back({{"name", "Navigation"},
                       {"components", {{{"type", "PathGrid"}, {"obstacles", {"ground"}}, {"boundsMin", {-5, -1}},
                                        {"boundsMax", {kLevelWidth + 5, 14}}}}}});
    objects.push_back({{"name", "Hero"}, {"tag", "Player"}, {"position", {20, 1.5}}});
    for (int i = 0; i < flyers; ++i)
      objects.push_back({{"name", "Flyer" + std::to_string(i)},
                         {"layer", "enemy"},
                         {"position", {5 + (i * 7) % 190, 6 + (i / 190) % 6}},
                         {"components",
                          {{{"type", "RigidBody"}, {"bodyType", "kinematic"}},
                           {{"type", "CircleCollider"}, {"radius", 0.38}},
                           {{"type", "PathAgent"}, {"speed", 3.2}, {"repathInterval", 0.4}, {"enabled", false}},
                           {{"type", "TargetSetterFlyingEnemy"}}}}});
    std::string error;
    if (!cs::loadScene(*world.engine, {{"objects", objects}}, "bench", error)) throw std::runtime_error(error);
    for (cs::GameObject* o : world.engine->objects())
      if (auto* a = o->getComponent<cs::PathAgent>()) agents.push_back(a);
    hero = world.engine->find("Hero");
    grid = world.engine->find("Navigation")->getComponent<cs::PathGrid>();
    world.engine->tick(kStep);
  }

  // The hero runs to and fro across the level at 6 units a second.
  void moveHero() {
    const float span = kLevelWidth - 40;
    const float t = static_cast<float>(frame++) * static_cast<float>(kStep) * 6 / span;
    const float phase = t - 2 * static_cast<float>(static_cast<int>(t / 2));
    const float x = 20 + span * (phase < 1 ? phase : 2 - phase);
    hero->setPosition({x, 1.5f, 0});
  }
};

void BM_FlyersChasingAMovingHero(benchmark::State& state) {
  ChaseScene scene(static_cast<int>(state.range(0)));
  cs::Engine& engine = *scene.world.engine;
  double agentTime = 0, physicsTime = 0;
  const long searches0 = scene.grid->searches(), expanded0 = scene.grid->expanded();
  for (auto _ : state) {
    scene.moveHero();
    const double now = engine.time().time();
    const double t0 = cpuSeconds();
    for (cs::PathAgent* a : scene.agents) a->update(now, static_cast<float>(kStep));
    const double t1 = cpuSeconds();
    engine.tick(kStep);
    const double t2 = cpuSeconds();
    agentTime += t1 - t0;
    physicsTime += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["agents_us"] = agentTime / frames * 1e6;
  state.counters["physics_us"] = physicsTime / frames * 1e6;
  state.counters["agents_per_physics"] = physicsTime > 0 ? agentTime / physicsTime : 0;
  state.counters["us_per_flyer"] = agentTime / frames * 1e6 / static_cast<double>(state.range(0));
  state.counters["searches"] = static_cast<double>(scene.grid->searches() - searches0) / frames;
  state.counters["cells"] = static_cast<double>(scene.grid->expanded() - expanded0) / frames;
}

BENCHMARK(BM_FlyersChasingAMovingHero)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
