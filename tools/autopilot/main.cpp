// A first-draft replay for a new level: plays it headless the way a
// cautious player runs a platformer (hold right; jump at walls, gaps,
// hazards and enemies; air-jump when a fall has no floor; shoot enemies
// that stand in the way) and writes the inputs it used as a replay file.
// The designer then plays the replay (`catstep sim LEVEL --input FILE`),
// trims or hand-edits it, and commits it beside the level's test.
//
//   cmake --build build --target catstep_autopilot
//   ./build/catstep_autopilot LEVEL OUT.json [--seconds N]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/headless/runner.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/saves/settings_store.h"
#include "platform/scenes/assets.h"

namespace {

using namespace cs;

struct Recorded {
  double t;
  std::string what;  // a replay line
};

class Pilot {
 public:
  void frame(Engine& engine) {
    ++frame_;
    // Set now, the input acts on the next frame: its replay time lies
    // between this frame's and the next one's.
    const double t = (frame_ + 0.5) / 60.0;
    Input& input = engine.input();
    if (frame_ == 1) {
      input.setAxis("Horizontal", 1);
      record(t, R"({"t": %.4f, "axis": "Horizontal", "value": 1})");
    }
    if (jumpHeld_) {
      input.releaseButton("Jump");
      record(t, R"({"t": %.4f, "button": "Jump", "down": false})");
      jumpHeld_ = false;
      return;
    }
    if (fireHeld_) {
      input.releaseButton("Fire");
      record(t, R"({"t": %.4f, "button": "Fire", "down": false})");
      fireHeld_ = false;
    }
    GameObject* hero = engine.findWithTag("Player");
    if (!hero || engine.time().timeScale() == 0) return;
    const RigidBody* rb = hero->getComponent<RigidBody>();
    if (!rb) return;
    const Vec3 p3 = hero->position();
    const Vec2 p{p3.x, p3.y};
    const Vec2 v = rb->velocity();
    PhysicsWorld& physics = engine.physics();
    const LayerMask solid = mask(engine, {"ground", "block"});
    const LayerMask enemies = mask(engine, {"enemy"});

    const bool grounded = std::fabs(v.y) < 0.5f && physics.raycast({p.x, p.y + 0.1f}, {0, -1}, 0.3f, solid);
    if (grounded) airJumped_ = false;
    const bool wallAhead = physics.raycast({p.x + 0.3f, p.y + 0.2f}, {1, 0}, 1.0f, solid) ||
                           physics.raycast({p.x + 0.3f, p.y + 0.8f}, {1, 0}, 1.0f, solid);
    const bool gapAhead = !physics.raycast({p.x + 1.1f, p.y + 0.3f}, {0, -1}, 3.0f, solid);
    const bool enemyAhead = !physics.overlapCircle({p.x + 3.4f, p.y + 0.6f}, 1.2f, enemies).empty();
    // Traps are triggers, which queries do not see; they stay put, so their
    // places are read once.
    if (frame_ == 1)
      for (const GameObject* o : engine.objects())
        if (o->findComponent("TrapTrigger") || o->findComponent("triggerScript"))
          hazards_.push_back({o->position().x, o->position().y});
    bool hazardAhead = false;
    for (const Vec2& h : hazards_)
      if (h.x - p.x > 0.6f && h.x - p.x < 2.0f && std::fabs(h.y - p.y) < 1.0f) hazardAhead = true;
    const bool enemyInRange = !physics.overlapCircle({p.x + 5.0f, p.y + 0.6f}, 3.0f, enemies).empty();

    const double since = (frame_ - lastJump_) / 60.0;
    if (grounded && since > 0.2 && (wallAhead || gapAhead || enemyAhead || hazardAhead)) {
      press(input, t, "Jump");
      lastJump_ = frame_;
      return;
    }
    // Falling with no floor below and ahead: the air jump carries on.
    const bool floorBelow = physics.raycast({p.x + 0.8f, p.y}, {0, -1}, 5.0f, solid).has_value();
    if (!grounded && !airJumped_ && v.y < -2 && !floorBelow) {
      press(input, t, "Jump");
      airJumped_ = true;
      lastJump_ = frame_;
      return;
    }
    if (enemyInRange && (frame_ - lastShot_) > 30) {
      input.pressButton("Fire");
      record(t, R"({"t": %.4f, "button": "Fire", "down": true})");
      fireHeld_ = true;
      lastShot_ = frame_;
    }
  }

  void write(std::ostream& out) const {
    out << "[\n";
    for (size_t i = 0; i < lines_.size(); ++i) out << "  " << lines_[i].what << (i + 1 < lines_.size() ? ",\n" : "\n");
    out << "]\n";
  }

 private:
  static LayerMask mask(Engine& engine, std::initializer_list<const char*> names) {
    LayerMask m{};
    const auto& layers = engine.assets().physicsSettings().layers;
    for (const char* n : names)
      for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == n) m.bits |= 1u << i;
    return m;
  }
  void press(Input& input, double t, const char* button) {
    input.pressButton(button);
    char line[96];
    std::snprintf(line, sizeof line, R"({"t": %.4f, "button": "%s", "down": true})", t, button);
    lines_.push_back({t, line});
    jumpHeld_ = true;
  }
  void record(double t, const char* format) {
    char line[96];
    std::snprintf(line, sizeof line, format, t);
    lines_.push_back({t, line});
  }

  long long frame_ = 0, lastJump_ = -100, lastShot_ = -100;
  bool jumpHeld_ = false, fireHeld_ = false, airJumped_ = false;
  std::vector<Recorded> lines_;
  std::vector<Vec2> hazards_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: catstep_autopilot LEVEL OUT.json [--seconds N]\n";
    return 2;
  }
  cs::SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.scene = argv[1];
  options.seconds = argc > 4 && std::string(argv[3]) == "--seconds" ? std::atof(argv[4]) : 240;
  Pilot pilot;
  bool finished = false;
  double finishedAt = 0;
  options.afterFrame = [&](cs::Engine& engine) {
    if (!finished) pilot.frame(engine);
    const cs::GameObject* panel = engine.find("LevelCompletePanel");
    if (!finished && panel && panel->activeSelf()) {
      finished = true;
      finishedAt = engine.time().realTime();
    }
  };
  cs::TypeRegistry types;
  cs::registerGameTypes(types);
  const cs::SimResult result = cs::runSim(types, options);
  if (!result.ok) {
    std::cerr << "catstep_autopilot: " << result.error << "\n";
    return 1;
  }
  std::ofstream out(argv[2]);
  pilot.write(out);
  if (!finished) {
    std::cerr << "catstep_autopilot: the goal was not reached in " << options.seconds << " s\n";
    return 1;
  }
  std::printf("goal reached at %.1f s; replay in %s\n", finishedAt, argv[2]);
  return 0;
}
