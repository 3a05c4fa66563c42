// Components attached to scene objects, and behaviours: the components of
// game code that the engine drives through its entries.
//
// Entry order, fixed for every frame (see docs/architecture.md):
//   onCreate    when the object is created (clones too), after its fields are set
//   onStart     just before the behaviour's first frame, after every onCreate of its scene
//   onPhysicsStep, then contact and trigger events    per physics step
//   onFrame     once per frame
// Contact and trigger events also reach switched-off behaviours.
#pragma once

#include <coroutine>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/base/math.h"

namespace cs {

class Engine;
class GameObject;
class Collider;
class RigidBody;
struct TypeInfo;
class Routine;

// One contact point of a solid contact, with a unit normal pointing into the
// receiver (a body resting on the ground receives (0, 1)).
struct ContactPoint {
  Vec2 point;
  Vec2 normal;
};

// What a receiver learns of a solid contact.
// What a component finds wrong with the values level data gave it: the field
// and the problem. An empty problem means the component can run.
struct DataCheck {
  std::string field;
  std::string problem;
  explicit operator bool() const { return !problem.empty(); }
};

struct Collision {
  Collider* collider = nullptr;        // the other collider
  GameObject* gameObject = nullptr;    // its object
  RigidBody* rigidbody = nullptr;      // its body (null for a collider without one)
  Collider* ownCollider = nullptr;     // the receiver's collider that touched
  std::vector<ContactPoint> contacts;  // may be empty for an ending contact
};

class Component {
 public:
  virtual ~Component() = default;
  GameObject& gameObject() const { return *object_; }
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }

  // Engine-side hooks for built-in components (bodies, colliders, displays).
  // attached: added to its object (fields not yet set by data);
  // created: the object's creation phase, fields set (sounds and effects
  // that play on creation start here).
  virtual void attached() {}
  // loaded: the loader has set every field of the tree, before its creation
  // phase. Names in the fields (controllers, operations) resolve here; false
  // refuses the whole load, with `field` and `error` saying why.
  virtual bool loaded(std::string& /*field*/, std::string& /*error*/) { return true; }
  virtual void created() {}
  virtual void activeChanged(bool /*activeInHierarchy*/) {}
  // poseChanged: the object or an ancestor was placed by code; not for the
  // poses the physics step writes back to the objects of moving bodies.
  virtual void poseChanged() {}
  // True for the components that do something in poseChanged (bodies and
  // colliders): an object holding none is passed over when it moves.
  virtual bool listensToPose() const { return false; }
  virtual void detached() {}
  // Level data's last check: called when every field of the tree being
  // loaded is set and its references are resolved, before any creation
  // phase. A problem refuses the whole load; the loader names the file and
  // the object. It must not change anything.
  virtual DataCheck checkData() const { return {}; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool createdOnce_ = false;
};

class Behaviour : public Component {
 public:
  // Switched-off behaviours get no frames or physics steps, but still get
  // contact and trigger events.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onContactBegin(const Collision&) {}
  virtual void onContactEnd(const Collision&) {}
  virtual void onTriggerBegin(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerEnd(Collider&) {}

  // Delayed calls of this behaviour's own operations, by name, in game time.
  void invoke(std::string_view operation, float delay);
  void invokeRepeating(std::string_view operation, float delay, float period);
  bool isInvoking(std::string_view operation) const;
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();

  // Starts a timed routine; it runs at once up to its first wait and ends
  // when its object is destroyed.
  void startRoutine(Routine routine);

 private:
  friend class Engine;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
};

// The per-step entries a behaviour type implements, read from its
// declarations: the engine calls a behaviour only on the entries its class
// (or a base below Behaviour) overrides, so a scene's frame costs what
// implements them, not what it holds.
struct BehaviourEntries {
  bool frame = false;
  bool physicsStep = false;
};
template <class T>
constexpr BehaviourEntries entriesOf() {
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    // &T::onFrame has type `void (Behaviour::*)()` unless some class from
    // Behaviour down to T declares its own.
    return {!std::is_same_v<decltype(&T::onFrame), void (Behaviour::*)()>,
            !std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)()>};
  } else {
    return {};
  }
}

}  // namespace cs
