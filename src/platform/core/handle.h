// Generation-checked references to scene objects. A stale reference (its
// object destroyed, the slot reused) resolves to null instead of dangling.
#pragma once

#include <cstdint>

namespace cs {

class Engine;
class GameObject;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const Engine* engine, uint32_t index, uint32_t generation)
      : engine_(engine), index_(index), generation_(generation) {}
  explicit ObjectRef(const GameObject* object);

  // The object, or null when it was destroyed or never set.
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return index_ == o.index_ && generation_ == o.generation_ && engine_ == o.engine_; }
  bool empty() const { return engine_ == nullptr; }

 private:
  const Engine* engine_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// A reference to a component of type T on some object (a rigid body, a sound
// source, an animation controller ...), as level data sets it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  const ObjectRef& object() const { return object_; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace cs
