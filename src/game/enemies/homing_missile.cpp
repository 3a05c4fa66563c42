/*
 * Steers by angular velocity alone. onStart looks the target up once by name, and each physics
 * step compares the direction to it with the object's right axis. With no target the spin is set
 * to zero.
 */
#include "game/enemies/homing_missile.h"

#include "platform/core/engine.h"

void HomingMissile::describe(cs::Describe<HomingMissile>& d) {
  d.field("rotateSpeed", &HomingMissile::rotateSpeed).state("target", &HomingMissile::target).state("rb", &HomingMissile::rb);
}

cs::DataCheck HomingMissile::checkData() const {
  if (!gameObject().getComponent<cs::RigidBody>()) return {"", "needs a rigid body on its object"};
  return {};
}

void HomingMissile::onStart() {
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  cs::GameObject* t = engine().find(kTargetName);
  target = t ? t->ref() : cs::ObjectRef();
  if (!t) engine().log().warning("HomingMissile on \"" + gameObject().path() + "\": no object \"" + kTargetName + "\" to home on; it flies straight");
}

void HomingMissile::onPhysicsStep() {
  cs::RigidBody* body = rb.get();
  if (!body) return;
  cs::GameObject* t = target.get();
  // A target gone mid-flight leaves the missile flying straight on.
  if (!t) {
    body->setAngularVelocity(0);
    return;
  }
  const cs::Vec2 to = t->position().xy() - gameObject().position().xy();
  const float length = to.length();
  // On top of the target there is no direction to divide out, so the body keeps the spin it had.
  if (length == 0) return;
  const cs::Vec2 d = to / length;
  const cs::Vec2 r = gameObject().right();
  const float c = d.x * r.y - d.y * r.x;  // z of d x r
  // Facing (1, 0) with the target straight above, d is (0, 1) and c is -1, so the spin is
  // +rotateSpeed.
  body->setAngularVelocity(-c * rotateSpeed);
}
