// Engine systems: the parts of the engine that take part in every frame at
// fixed phases (the physics world, the scene manager, the services, the UI
// tweens, the camera brain). The engine core knows none of them by name: it
// walks the phases of its frame (engine.h) and calls, at each, the systems
// that take part in it, in the order declared when each was registered, so
// a system added late still runs at its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace cs {

enum class SystemPhase : uint8_t {
  PhysicsStep,  // each fixed step, after the physics-step entries
  AfterInput,   // after the button bindings, before the frame entries
  LateFrame,    // after the frame entries, before the delayed calls
  AfterFrame,   // after the frame's destruction: a pending scene change, ...
  ObjectFreed,  // an object being freed has had its components detached
  SceneCleared, // the objects of a scene went (a scene change)
  SceneFreeing, // a scene's objects, all marked as freeing, are about to be detached
};
constexpr size_t kSystemPhaseCount = 7;

using SystemPhases = uint32_t;
constexpr SystemPhases phaseBit(SystemPhase p) { return SystemPhases{1} << static_cast<unsigned>(p); }
template <class... P>
constexpr SystemPhases phaseSet(P... p) {
  return (phaseBit(p) | ...);
}

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // The phases the system takes part in (read once, at registration).
  virtual SystemPhases phases() const = 0;

  virtual void physicsStep(double /*fixedDelta*/) {}
  virtual void afterInput() {}
  virtual void lateFrame(double /*gameDelta*/, double /*realDelta*/) {}
  virtual void afterFrame() {}
  virtual void objectFreed() {}
  virtual void sceneCleared() {}
  virtual void sceneFreeing() {}
};

// The engine's systems, each once, in their declared order. Typed access is
// an index into a table (no search, no names): every system type gets a
// small number the first time it is asked for.
class SystemRegistry {
 public:
  SystemRegistry() = default;
  SystemRegistry(const SystemRegistry&) = delete;
  SystemRegistry& operator=(const SystemRegistry&) = delete;
  ~SystemRegistry() { clear(); }

  // Adds a system that runs, in each of its phases, after every system of a
  // lower `order` and before every system of a higher one (equal orders run
  // in registration order). Systems are added while the engine is put
  // together or between frames, never from inside a phase. A second system
  // of the same type is a programming error and aborts.
  template <class T>
  T& add(std::unique_ptr<T> system, int order) {
    T& s = *system;
    place(key<T>(), static_cast<void*>(&s), std::unique_ptr<EngineSystem>(std::move(system)), order);
    return s;
  }

  // The system of type T, or null when none was registered.
  template <class T>
  T* find() const {
    const size_t k = key<T>();
    return k < typed_.size() ? static_cast<T*>(typed_[k]) : nullptr;
  }
  // The system of type T; aborts (naming it) when none was registered.
  template <class T>
  T& get() const {
    if (T* s = find<T>()) return *s;
    fail(__PRETTY_FUNCTION__);  // names T: asked for a system nobody registered
  }

  // The systems of one phase, in order.
  const std::vector<EngineSystem*>& in(SystemPhase p) const { return byPhase_[static_cast<size_t>(p)]; }
  size_t size() const { return entries_.size(); }

  // Destroys the systems, last in order first.
  void clear();

 private:
  template <class T>
  static size_t key() {
    static const size_t k = takeKey();
    return k;
  }
  static size_t takeKey();
  [[noreturn]] static void fail(const char* what);
  void place(size_t key, void* typed, std::unique_ptr<EngineSystem> system, int order);

  struct Entry {
    std::unique_ptr<EngineSystem> system;
    int order;
    size_t key;
  };
  std::vector<Entry> entries_;  // in order
  std::vector<void*> typed_;    // by type key
  std::vector<EngineSystem*> byPhase_[kSystemPhaseCount];
};

}  // namespace cs
