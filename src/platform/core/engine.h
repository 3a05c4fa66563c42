// The engine: one per run of the game. It owns the scene objects, the clock,
// the scheduler and the registry of its systems, and drives every behaviour.
// The systems (physics, scenes, services, UI tweens, the camera brain) are
// registered from outside, in their declared order
// (scenes/standard_systems.h); the core calls them at the phases marked
// [phase] below and knows none of them by name.
//
// One frame (tick):
//   1. start phase of behaviours created since the last frame
//   2. zero or more physics steps at the fixed rate, each: physics-step
//      entries, then [PhysicsStep] (the world step, contact events, trigger
//      begin/stay/end events)
//   3. button presses and releases bound to operations, then [AfterInput]
//      (the advertising service's notifications)
//   4. frame entries, then [LateFrame]: animation controllers (their events
//      call operations), UI tweens, the camera brain (the live rig moves the
//      main camera)
//   5. due delayed calls, then due timed routines
//   6. drawing (a hook; nothing in headless runs)
//   7. end-of-frame waits
//   8. destruction of what was destroyed during the frame (each freed object:
//      [ObjectFreed], its ending contacts), then [AfterFrame] (a pending scene
//      change, then the music hand-over settles)
// A scene change clears the old scene's objects ([SceneFreeing] once they
// are marked, before any is detached), then [SceneCleared].
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/hook_list.h"
#include "platform/base/input.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/reflect.h"
#include "platform/core/scheduler.h"
#include "platform/saves/settings_store.h"

namespace cs {

class Assets;
// The standard systems, for their typed accessors.
class PhysicsWorld;
class SceneManager;
class Services;
class CameraBrain;
class UITweens;

struct EngineConfig {
  double physicsRate = 50;     // steps per second of game time
  int maxStepsPerFrame = 8;    // catch-up cap after a hitch
  double maxFrameDelta = 1.0 / 3.0;  // longest frame the game clock accepts
  uint64_t seed = 1;
};

class Engine {
 public:
  Engine(const TypeRegistry& types, Assets& assets, SettingsStore& store, Log& log, EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const TypeRegistry& types() const { return types_; }
  Assets& assets() { return assets_; }
  SettingsStore& store() { return store_; }
  Log& log() { return log_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Clock& time() { return clock_; }
  const Clock& time() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  // The registered systems; system<T>() is the one of type T (an index into
  // a table, no search). The standard ones by name:
  SystemRegistry& systems() { return systems_; }
  template <class T>
  T& system() {
    return systems_.get<T>();
  }
  PhysicsWorld& physics() { return system<PhysicsWorld>(); }
  SceneManager& scenes() { return system<SceneManager>(); }
  Services& services() { return system<Services>(); }
  CameraBrain& cameraBrain() { return system<CameraBrain>(); }
  UITweens& uiTweens() { return system<UITweens>(); }
  const EngineConfig& config() const { return config_; }

  // Advances the game by one frame of `realSeconds` of real time.
  void tick(double realSeconds);
  // Called between physics and drawing by the app's renderer.
  std::function<void()> onDraw;
  // Wall-clock seconds the last drawn tick spent in physics steps (debug
  // overlay); not measured while nothing draws.
  double lastPhysicsSeconds() const { return lastPhysicsSeconds_; }

  // ---- objects ------------------------------------------------------------
  // A new empty object (no components), created active.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Clones a template at a world position and rotation, or as a child of
  // `parent` at the template's local placement. Returns null (and logs) when
  // the template fails to build.
  GameObject* instantiate(const Template& t, Vec3 position, Rotation rotation);
  GameObject* instantiate(const Template& t, GameObject& parent);
  // Clones a template at a world position with the template's own rotation.
  GameObject* instantiate(const Template& t, Vec3 position);
  // Destruction contract:
  //  - destroy() marks the object and its children destroyed at once:
  //    destroyed() is true, handles to them still resolve, and they get no
  //    more entries, events or delayed calls. Their memory is freed at the
  //    end of the frame (or after `delay` seconds of game time).
  //  - destroyImmediate() outside a frame (tests, tools, between ticks)
  //    frees at once: its contacts end now and their end events reach the
  //    survivors. Inside a frame, event delivery or a load it acts as
  //    destroy(): nothing is ever freed while the engine walks objects,
  //    colliders or behaviours, so every pointer a hook received stays
  //    valid until the hook returns.
  //  - a clone or scene whose data fails to build frees only the objects it
  //    built itself; nothing else queued for destruction is touched.
  void destroy(GameObject& object, float delay = 0);
  void destroyImmediate(GameObject& object);
  // True while freeing is held back (a frame, event delivery or a load).
  bool freeingDeferred() const { return deferFrees_ > 0; }
  // Holds back freeing for its lifetime (nestable).
  class DeferFrees {
   public:
    explicit DeferFrees(Engine& e) : engine_(e) { ++engine_.deferFrees_; }
    ~DeferFrees() { --engine_.deferFrees_; }
    DeferFrees(const DeferFrees&) = delete;
    DeferFrees& operator=(const DeferFrees&) = delete;

   private:
    Engine& engine_;
  };
  // The object and its children outlive scene loads.
  void keepAcrossScenes(GameObject& object);

  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;
  // Every live object, in creation order.
  const std::vector<GameObject*>& objects() const { return order_; }
  // Inline: every handle and component reference of every behaviour
  // resolves through it, many times a frame.
  GameObject* resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object.get() : nullptr;
  }

  // The loader brackets a build with these: objects created in between wait
  // for created(), which runs their creation phase in order.
  void beginBuild() { ++building_; }
  void endBuild() { --building_; }
  void created(const std::vector<GameObject*>& objects);
  // Frees objects a failed build made, at once: nothing else holds them (they
  // never reached their creation phase) and nothing else is freed.
  void discardBuilt(const std::vector<GameObject*>& objects);
  // Removes every object not kept across scenes (scene change). Objects
  // still being built (a scene that replaces this one) stay.
  void clearScene();

  // Calls `Component.Operation` on `target` with an optional argument. Logs an
  // error and returns false when either name is unknown.
  bool call(GameObject& target, std::string_view componentDotOp, const DataValue& arg = {});

  // Button bindings: the press or release of a named input button calls an
  // operation, as a scene file binds them.
  struct ButtonBinding {
    std::string button;
    bool onPress = true;
    BoundCall call;
  };
  void bindButton(ButtonBinding binding) { buttonBindings_.push_back(std::move(binding)); }
  void clearButtonBindings() { buttonBindings_.clear(); }

  // Frees what was destroyed so far (normally at the end of the frame); does
  // nothing while freeing is held back.
  void flushDestroyed();

  // Delivery of physics events (used by PhysicsWorld after each step).
  void deliverContact(GameObject& receiver, const Collision& c, bool begin);
  void deliverTrigger(GameObject& receiver, Collider& other, int phase);  // 0 begin, 1 stay, 2 end

 private:
  friend class GameObject;
  friend class Behaviour;
  void registerObject(GameObject& o);
  void runFrame(double realSeconds);
  void startPending();
  void physicsStep();
  void runFrameEntries();
  // Ends the object's physics, unlinks it and frees its slot; the caller
  // keeps the memory until the batch is out of the creation order.
  std::unique_ptr<GameObject> destroyNow(GameObject& o);
  std::unique_ptr<GameObject> unlink(GameObject& o);
  // The flags a batch pass reads of an object it does not otherwise touch.
  static void prefetchFlags(const GameObject* o) { __builtin_prefetch(&o->freeing_); }
  void activate(GameObject& o);

  const TypeRegistry& types_;
  Assets& assets_;
  SettingsStore& store_;
  Log& log_;
  EngineConfig config_;
  Input input_;
  Random random_;
  Clock clock_;
  Scheduler scheduler_;
  SystemRegistry systems_;

  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> order_;       // live objects in creation order
  std::vector<GameObject*> destroyQueue_;
  std::vector<Behaviour*> startQueue_;
  // Started behaviours that implement the frame / the physics step.
  HookList frameHooks_, physicsHooks_;
  std::vector<ButtonBinding> buttonBindings_;
  uint64_t nextSequence_ = 1;
  Ticks accumulator_ = 0;  // game time not yet stepped
  double lastPhysicsSeconds_ = 0;
  bool inPhysicsStep_ = false;
  int building_ = 0;
  int deferFrees_ = 0;
  bool leavingScene_ = false;  // clearScene is freeing the scene: [SceneFreeing]
};

}  // namespace cs
