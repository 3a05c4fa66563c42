/*
 * Passes a component's fields and calls on to its Box2D body, which exists only once the physics
 * world has built it. Until then body_ is null: velocities and impulses gather in pending fields,
 * type and gravity scale stay in the design fields, and forces are dropped. Attaching and pose
 * changes only queue the component for the world's next sync.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/engine.h"
#include "platform/physics/box2d_native.h"
#include "platform/physics/physics_world.h"

namespace cs {

void RigidBody::describe(Describe<RigidBody>& d) {
  d.field("bodyType", &RigidBody::bodyType)
      .oneOf({"dynamic", "kinematic", "static"})
      .field("mass", &RigidBody::mass)
      .field("gravityScale", &RigidBody::gravityScale)
      .field("linearDrag", &RigidBody::linearDrag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("freezeRotation", &RigidBody::freezeRotation)
      .field("continuous", &RigidBody::continuous)
      .field("continuousAbove", &RigidBody::continuousAbove);
}

// Once the body exists it alone is asked: the solver changes its velocity, while pendingVelocity_
// keeps what was last set.
Vec2 RigidBody::velocity() const {
  if (!body_) return pendingVelocity_;
  const b2Vec2 v = native(body_)->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 v) {
  pendingVelocity_ = v;
  if (body_) native(body_)->SetLinearVelocity({physicsSafe(v.x), physicsSafe(v.y)});
}

float RigidBody::angularVelocity() const {
  return body_ ? native(body_)->GetAngularVelocity() / kDegToRad : pendingAngular_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (body_) native(body_)->SetAngularVelocity(physicsSafe(degreesPerSecond * kDegToRad));
}

void RigidBody::setGravityScale(float scale) {
  gravityScale = scale;
  if (body_) native(body_)->SetGravityScale(physicsSafe(scale));
}

// Any text other than "static" and "kinematic" counts as dynamic.
BodyType RigidBody::type() const {
  return bodyType == "static" ? BodyType::Static : bodyType == "kinematic" ? BodyType::Kinematic : BodyType::Dynamic;
}

void RigidBody::setType(BodyType t) {
  bodyType = t == BodyType::Static ? "static" : t == BodyType::Kinematic ? "kinematic" : "dynamic";
  if (body_) {
    native(body_)->SetType(t == BodyType::Static ? b2_staticBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
    // The world sorts fixed and moving shapes separately for ray casts, and a new type can move
    // this body's shapes between them.
    engine().physics().shapesChanged();
    if (t == BodyType::Dynamic) {
      native(body_)->SetAwake(true);
      // Mass is kept by the world's rule for dynamic bodies.
    }
  }
}

void RigidBody::addForce(Vec2 force) {
  if (body_) native(body_)->ApplyForceToCenter({physicsSafe(force.x), physicsSafe(force.y)}, true);
}

// Without a body the impulse becomes a velocity change: (6, 0) on mass 2 adds (3, 0). A mass of
// zero or less divides as 1.
void RigidBody::addImpulse(Vec2 impulse) {
  if (body_) native(body_)->ApplyLinearImpulseToCenter({physicsSafe(impulse.x), physicsSafe(impulse.y)}, true);
  else pendingVelocity_ += impulse / (mass > 0 ? mass : 1);
}

void RigidBody::movePosition(Vec2 position) { moveTarget_ = position; }

void RigidBody::attached() { engine().physics().markDirty(*this); }

void RigidBody::activeChanged(bool active) {
  if (body_) {
    native(body_)->SetEnabled(active);
    engine().physics().shapesChanged();
  }
  // Disabling a body makes Box2D end its contacts at once, so those endings are delivered here
  // instead of waiting for a step.
  engine().physics().deliverPending();
}

void RigidBody::poseChanged() {
  // Not called for the pose the physics step gave the body itself.
  engine().physics().markDirty(*this);
}

void RigidBody::detached() { engine().physics().forget(*this); }

}  // namespace cs
