// The 2D rigid body of a scene object. Colliders on the object and on its
// descendants without a body of their own belong to it.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/physics/native_handles.h"

namespace cs {

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody : public Component {
 public:
  static constexpr const char* kTypeName = "RigidBody";
  static void describe(Describe<RigidBody>& d);

  // Design values.
  std::string bodyType = "dynamic";  // "dynamic", "kinematic" or "static"
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool continuous = false;  // swept collision for fast bodies
  // With `continuous`: swept only while the body moves at least this fast
  // (units per second), as a body slower than it cannot pass through
  // anything in one step; 0: always. A resting body pressed by others then
  // costs no time-of-impact solving.
  float continuousAbove = 0;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  float getGravityScale() const { return gravityScale; }
  void setGravityScale(float scale);
  BodyType type() const;
  void setType(BodyType t);
  void addForce(Vec2 force);
  void addImpulse(Vec2 impulse);
  // Moves the body to `position` over the next physics step, touching what
  // lies in its way (kinematic platforms).
  void movePosition(Vec2 position);

  void attached() override;
  void activeChanged(bool active) override;
  void poseChanged() override;
  bool listensToPose() const override { return true; }
  void detached() override;

 private:
  friend class PhysicsWorld;
  NativeBody* body_ = nullptr;
  uint32_t bodyWorld_ = 0;  // the world body_ was made in (see PhysicsWorld::dropIfAllFreeing)
  std::optional<Vec2> moveTarget_;
  // Velocity set before the body exists is applied when it is built.
  Vec2 pendingVelocity_;
  float pendingAngular_ = 0;
  bool dirty_ = true;
  // The physics world's bookkeeping: queued for the next sync (at
  // dirtySlot_ of its queue), and its place in the list of built bodies.
  bool queued_ = false;
  size_t dirtySlot_ = 0, bodySlot_ = 0;
};

}  // namespace cs
