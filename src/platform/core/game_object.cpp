/*
 * Keeps an object's local pose, active state and components, and passes changes on down the tree.
 * World poses are worked out up the parent chain at each call, so the world setters convert into
 * the parent's frame and store local values only. An object owns its components, but holds its
 * parent and children as plain pointers.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace cs {

ObjectRef::ObjectRef(const GameObject* object) {
  if (object) *this = object->ref();
}

GameObject* ObjectRef::get() const { return engine_ ? engine_->resolve(index_, generation_) : nullptr; }

Engine& Component::engine() const { return object_->engine(); }

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Tells the components directly, without the listener count that poseChanged checks first.
// Children keep their own layers.
void GameObject::setLayer(int layer) {
  layer_ = layer;
  for (auto& c : components_) c->poseChanged();  // colliders refilter
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// The new state is stored before the components hear of it, so they read the current value. A
// child whose own flag is off stays inactive whatever its parent does.
void GameObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  const bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed) {
    for (auto& c : components_) c->activeChanged(now);
    if (now && live_ && !destroyed_) engine_.activate(*this);
  }
  for (GameObject* c : children_) c->refreshActive(now);
}

void GameObject::poseChanged() {
  // The count only spares objects without listeners the walk; once it is above zero, every
  // component is called. Children are visited either way, as they keep counts of their own.
  if (poseListeners_ > 0)
    for (auto& c : components_) c->poseChanged();
  for (GameObject* c : children_) c->poseChanged();
}

void GameObject::placeWorldPosition(Vec3 world) {
  if (!parent_) {
    local_.position = world;
  } else {
    const Pose p = parent_->worldPose();
    const Vec2 xy = p.applyInverse(world.xy());
    // Depth is a plain offset, apart from the parent's rotation and scale: world z 5 under a
    // parent at z 2 is stored as 3.
    local_.position = {xy.x, xy.y, world.z - p.position.z};
  }
}

void GameObject::placeWorldRotation(Rotation world) {
  // The inverse stands on the left because worldPose puts the parent on the left of its product.
  local_.rotation = parent_ ? parent_->worldPose().rotation.inverse() * world : world;
}

void GameObject::setPosition(Vec3 world) {
  placeWorldPosition(world);
  poseChanged();
}

void GameObject::setRotation(Rotation world) {
  placeWorldRotation(world);
  poseChanged();
}

void GameObject::followBody(const Vec3* position, const Rotation* rotation) {
  if (position) placeWorldPosition(*position);
  if (rotation) placeWorldRotation(*rotation);
}

void GameObject::setLocalPosition(Vec3 p) {
  local_.position = p;
  poseChanged();
}

void GameObject::setLocalRotation(Rotation r) {
  local_.rotation = r;
  poseChanged();
}

void GameObject::setLocalScale(Vec2 s) {
  local_.scale = s;
  poseChanged();
}

void GameObject::halfTurn() {
  // Multiplied on the right, the turn happens in the object's own frame.
  local_.rotation = local_.rotation * Rotation{0, true};
  poseChanged();
}

Vec2 GameObject::right() const {
  const Pose p = worldPose();
  // Only the sign of the world scale counts: a scale of -2 turns (-1, 0), and zero counts as
  // positive.
  return p.rotation.apply({p.scale.x < 0 ? -1.0f : 1.0f, 0});
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Must be read before the links change, since worldPose goes through parent_.
  const Pose world = worldPose();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    if (parent_) {
      const Pose p = parent_->worldPose();
      const Vec2 xy = p.applyInverse(world.position.xy());
      local_.position = {xy.x, xy.y, world.position.z - p.position.z};
      local_.rotation = p.rotation.inverse() * world.rotation;
      // World scale 3 under a parent scale of 2 is stored as 1.5. A zero parent scale has no
      // quotient, so the world scale is kept as it is.
      local_.scale = {p.scale.x != 0 ? world.scale.x / p.scale.x : world.scale.x,
                      p.scale.y != 0 ? world.scale.y / p.scale.y : world.scale.y};
    } else {
      local_ = world;
    }
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  poseChanged();
}

// An empty path gives the object itself. At each level the first child of that name is taken with
// no going back, so a later sibling of the same name is not searched.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name_ == head) {
        next = c;
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Component* GameObject::findComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->type_->name == typeName) return c.get();
  return nullptr;
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* info = engine_.types().find(typeName);
  if (!info) return nullptr;
  components_.push_back(info->create());
  Component* c = components_.back().get();
  // Owner and type must be set before attached() runs, as engine() reads the owner.
  c->object_ = this;
  c->type_ = info;
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
  if (c->listensToPose()) ++poseListeners_;
  c->attached();
  // Added to an object already in play: its creation phase runs at once.
  if (live_ && activeInHierarchy_ && !destroyed_) engine_.activate(*this);
  return c;
}

void GameObject::sendMessage(std::string_view operation) {
  // Indexing with a fresh size check lets an operation add components to this object; those are
  // called too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (const OpInfo* op = c->type().op(operation)) op->call(*c, DataView());
  }
  // Walks a copy, so an operation that re-parents a child does not disturb the loop.
  const std::vector<GameObject*> kids = children_;
  for (GameObject* c : kids) c->sendMessage(operation);
}

}  // namespace cs
