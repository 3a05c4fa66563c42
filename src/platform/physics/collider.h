// Colliders: solid or trigger shapes on scene objects. A collider belongs to
// the nearest body on its object or an ancestor; without one it is static.
// Its geometry follows the object's placement, scale and half-turn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/physics/native_handles.h"

namespace cs {

class RigidBody;

class Collider : public Component {
 public:
  static constexpr const char* kTypeName = "Collider";
  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;

  // The body this collider belongs to (null when static without a body).
  RigidBody* attachedRigidbody() const { return host_; }
  // No contact pair (see ContactPairs).
  static constexpr uint32_t kNoPair = UINT32_MAX;
  // True while the collider takes part in physics.
  bool built() const { return !fixtures_.empty(); }

  void attached() override;
  void activeChanged(bool active) override;
  void poseChanged() override;
  bool listensToPose() const override { return true; }
  void detached() override;

  // One convex piece of the collider in the collider's own frame.
  struct Piece {
    enum Kind { Circle, Polygon, Edge } kind;
    std::vector<Vec2> points;  // circle: centre; edge: two ends
    float radius = 0;
    bool axisBox = false;  // a box centred on the collider: kept exact when unrotated
    Vec2 halfSize;
  };
  virtual std::vector<Piece> pieces() const = 0;

 protected:
  template <class T>
  static void describeCommon(Describe<T>& d) {
    d.field("isTrigger", &T::isTrigger).field("offset", &T::offset).field("friction", &T::friction)
        .field("bounciness", &T::bounciness);
  }

 private:
  friend class PhysicsWorld;
  friend class ContactPairs;
  RigidBody* host_ = nullptr;
  NativeBody* staticBody_ = nullptr;  // own static body when no host
  std::vector<NativeFixture*> fixtures_;
  uint32_t builtWorld_ = 0;  // the world the fixtures and staticBody_ were made in
  bool dirty_ = true;
  bool queued_ = false;  // in the physics world's queue for the next sync, at dirtySlot_
  uint32_t dirtySlot_ = 0;
  // Its first contact pair in the world's book, for builtWorld_ only.
  uint32_t firstPair_ = kNoPair;
};

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  static void describe(Describe<BoxCollider>& d);
  Vec2 size{1, 1};
  std::vector<Piece> pieces() const override;
};

class CircleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CircleCollider";
  static void describe(Describe<CircleCollider>& d);
  float radius = 0.5f;
  std::vector<Piece> pieces() const override;
};

// A box with round ends: two circles joined by a box, along its direction.
class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  static void describe(Describe<CapsuleCollider>& d);
  Vec2 size{1, 2};
  bool horizontal = false;
  std::vector<Piece> pieces() const override;
};

// A convex polygon (a concave outline is split by the designer).
class PolygonCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "PolygonCollider";
  static void describe(Describe<PolygonCollider>& d);
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  std::vector<Piece> pieces() const override;
};

// A line or a chain of two-sided segments (ground outlines).
class EdgeCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "EdgeCollider";
  static void describe(Describe<EdgeCollider>& d);
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  bool loop = false;
  std::vector<Piece> pieces() const override;
};

}  // namespace cs
