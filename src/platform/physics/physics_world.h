// Physics on Box2D. The contact listener only records; after each world step
// the recorded events are delivered to behaviours, which may then create and
// destroy objects freely. Ending contacts of destroyed objects are delivered
// once, never to a destroyed behaviour.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/engine_system.h"
#include "platform/physics/physics_settings.h"
#include "platform/core/reflect.h"

namespace cs {
// A number fit for the physics engine: NaN becomes 0 and anything beyond
// +-1e9 (infinities too) stops there.
inline float physicsSafe(float v) {
  constexpr float kLimit = 1e9f;
  return v != v ? 0.0f : v > kLimit ? kLimit : v < -kLimit ? -kLimit : v;
}
}  // namespace cs

namespace cs {

class Engine;
class GameObject;
class Collider;
class RigidBody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

// An engine system: each fixed step it steps the world and delivers its
// events; when an object is freed it delivers the contacts that ended.
class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld(Engine& engine, const PhysicsSettings& settings);
  ~PhysicsWorld() override;

  SystemPhases phases() const override {
    return phaseSet(SystemPhase::PhysicsStep, SystemPhase::ObjectFreed, SystemPhase::SceneFreeing);
  }
  void physicsStep(double fixedDelta) override { step(fixedDelta); }
  void objectFreed() override { deliverPending(); }
  void sceneFreeing() override { dropIfAllFreeing(); }

  // The contact solver's rounds per step. Nothing in the game stacks: the
  // hero, walkers and crates stand on ground, blocks and platforms, and six
  // and two rounds settle those as well as eight and three (every level's
  // replay plays to the same end, coins and lives; a few resting bodies sit
  // a hundred-thousandth of a unit apart) for a tenth less of a frame.
  static constexpr int kVelocityIterations = 6;
  static constexpr int kPositionIterations = 2;

  const PhysicsSettings& settings() const { return settings_; }
  Vec2 gravity() const { return settings_.gravity; }

  // Single-hit ray cast: the nearest collider on `mask` layers along the ray.
  std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  // Whether raycast() would hit anything: the same answer, without looking
  // past the first collider found for a nearer one.
  bool rayHits(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  // Every collider on `mask` layers whose shape overlaps the circle, each
  // once, in creation order of their objects.
  std::vector<Collider*> overlapCircle(Vec2 centre, float radius, LayerMask mask);

  // The last step's queries, for the debug overlay. They are kept only
  // while something draws them (recordQueries); counted always.
  struct QueryRecord {
    bool circle;
    Vec2 a, b;
    float radius;
    bool hit;
  };
  const std::vector<QueryRecord>& lastQueries() const { return lastQueries_; }
  size_t lastQueryCount() const { return lastQueryCount_; }
  void recordQueries(bool on) { recordingQueries_ = on; }
  // Every shape the world holds, in world coordinates, for the debug
  // overlay: a circle, or an outline (closed for polygons).
  struct ShapeOutline {
    enum Kind { Trigger, Fixed, Moving } kind = Fixed;
    bool circle = false;
    bool closed = false;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> points;
  };
  std::vector<ShapeOutline> shapeOutlines() const;

  // ---- engine side ----
  void track(GameObject& o);            // bodies and colliders of a new object
  void step(double dt);                 // sync, world step, write back, events
  void deliverPending();                // events recorded outside a step
  void syncAll() {                      // builds and places what changed
    if (!dirtyBodies_.empty() || !dirtyColliders_.empty()) syncDirty();  // every ray cast asks
  }
  void markDirty(RigidBody& body);
  void markDirty(Collider& collider);
  // A body changed its type or was switched on or off behind the world's back.
  void shapesChanged();
  void forget(Collider& c);
  void forget(RigidBody& b);
  // When a scene ends and every body in the world belongs to an object of
  // the batch being freed, the world is dropped whole and a fresh one takes
  // its place; the components' own forget() then only lets go of what they
  // held in the old one. False (nothing done) otherwise.
  bool dropIfAllFreeing();
  size_t bodyCount() const;

 private:
  class Listener;
  struct NativeWorld;  // the physics library's world
  struct Event;
  // Both ray casts: the nearest hit into `hit` (if given), or with `anyHit`
  // the first found. True if there is one.
  bool castRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool anyHit, RaycastHit* hit);
  void build(Collider& c);
  void destroyFixtures(Collider& c);
  void build(RigidBody& b);
  void dispatch();
  void applyMass(RigidBody& b);
  void compactBodies();
  void syncDirty();
  void sortFixedShapes();
  void sortMovingShapes();
  void noteQuery(const QueryRecord& q) {
    ++queryCount_;
    if (recordingQueries_) queries_.push_back(q);
  }

  Engine& engine_;
  PhysicsSettings settings_;
  std::unique_ptr<NativeWorld> world_;
  std::unique_ptr<Listener> listener_;
  // Queued for the next sync, and every built body in build order; a
  // forgotten entry is null until the queue is taken or the list closed up.
  std::vector<RigidBody*> dirtyBodies_, bodies_;
  std::vector<Collider*> dirtyColliders_;
  std::vector<RigidBody*> spareBodies_;  // emptied queues, kept for their memory
  std::vector<Collider*> spareColliders_;
  size_t bodyHoles_ = 0;
  // Counts the worlds made: a body or collider stamped with an older one
  // holds pointers into a dropped world, never to be followed.
  uint32_t worldNumber_ = 1;
  std::vector<QueryRecord> queries_, lastQueries_;
  size_t queryCount_ = 0, lastQueryCount_ = 0;
  bool recordingQueries_ = false;
  std::vector<std::pair<uint32_t, uint64_t>> stayKeys_;  // this step's overlaps (slot, begin order), reused
  bool dispatching_ = false;
};

}  // namespace cs
