// Scene objects: a name, a tag, a physics layer, an active flag, a placement
// in a parent/children hierarchy, and attached components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/inline_list.h"
#include "platform/core/transform.h"

namespace cs {

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return engine_; }
  ObjectRef ref() const { return ObjectRef(&engine_, slot_, generation_); }
  // Creation order: earlier objects have smaller numbers.
  uint64_t sequence() const { return sequence_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  // Own flag, and whether it and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // True from destroy() until the object is gone at the end of the frame.
  bool destroyed() const { return destroyed_; }
  bool freeing() const { return freeing_; }  // in the batch the engine frees now
  // False while the loader still builds the object and its fields are unset.
  bool live() const { return live_; }

  // ---- placement --------------------------------------------------------
  Vec3 position() const { return worldPose().position; }
  void setPosition(Vec3 world);
  Rotation rotation() const { return worldPose().rotation; }
  void setRotation(Rotation world);
  Vec3 localPosition() const { return local_.position; }
  void setLocalPosition(Vec3 p);
  Rotation localRotation() const { return local_.rotation; }
  void setLocalRotation(Rotation r);
  Vec2 localScale() const { return local_.scale; }
  void setLocalScale(Vec2 s);
  Vec2 lossyScale() const { return worldPose().scale; }
  const Pose& localPose() const { return local_; }
  Pose worldPose() const { return parent_ ? parent_->worldPose() * local_ : local_; }
  // Turns the object 180 degrees about the vertical axis in its own frame:
  // its right direction, its children and its colliders are mirrored.
  void halfTurn();
  // The world direction of the object's local x axis.
  Vec2 right() const;

  GameObject* parent() const { return parent_; }
  // Re-parents the object; with keepWorldPose it stays where it is on screen.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  const std::vector<GameObject*>& children() const { return children_; }
  // A descendant by a relative path "Child/Grandchild".
  GameObject* findChild(std::string_view path) const;
  // Names from the top of the hierarchy joined by "/".
  std::string path() const;

  // ---- components -------------------------------------------------------
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // On this object, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // On this object, then its descendants depth first.
  template <class T>
  T* getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  Component* findComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The components that are behaviours, in attach order (kept so the engine
  // need not cast every component on every step).
  const InlineList<Behaviour*, 2>& behaviours() const { return behaviours_; }

  // Attaches a component by its registered type name (null if unknown).
  Component* addComponent(std::string_view typeName);
  template <class T>
  T& addComponent(std::string_view typeName) {
    return *static_cast<T*>(addComponent(typeName));
  }

  // Calls the operation named `operation` on every component of this object
  // and of all objects beneath it that has one.
  void sendMessage(std::string_view operation);

 private:
  friend class Engine;
  friend class PhysicsWorld;
  void poseChanged();
  // The world pose the physics step gave the object's body, written back
  // without telling any component: the body and the colliders it carries
  // already stand there, and nothing else listens to poses.
  void followBody(const Vec3* position, const Rotation* rotation);
  void placeWorldPosition(Vec3 world);
  void placeWorldRotation(Rotation world);
  void refreshActive(bool parentActive);

  Engine& engine_;
  uint32_t slot_ = 0, generation_ = 0;
  uint64_t sequence_ = 0;  // creation order, for deterministic iteration
  std::string name_, tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true, activeInHierarchy_ = true;
  bool destroyed_ = false, persistent_ = false;
  bool freeing_ = false;  // in the batch the engine frees now
  // False while the loader builds the object: its creation phase waits
  // until every field of the tree is set.
  bool live_ = true;
  Pose local_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  InlineList<Behaviour*, 2> behaviours_;
  int poseListeners_ = 0;  // components that listen to poseChanged
};

template <class T>
Ref<T>::Ref(T* component) : object_(component ? component->gameObject().ref() : ObjectRef()), component_(component) {}
template <class T>
T* Ref<T>::get() const {
  return object_.get() ? component_ : nullptr;
}

}  // namespace cs
