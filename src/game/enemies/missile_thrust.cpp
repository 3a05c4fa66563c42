/*
 * Replaces the body's whole velocity on each physics step, so speed gained from elsewhere does not
 * carry over; a missing body is skipped.
 */
#include "game/enemies/missile_thrust.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"

void MissileThrust::describe(cs::Describe<MissileThrust>& d) { d.field("speed", &MissileThrust::speed); }

cs::DataCheck MissileThrust::checkData() const {
  if (!gameObject().getComponent<cs::RigidBody>()) return {"", "needs a rigid body on its object"};
  return {};
}

void MissileThrust::onPhysicsStep() {
  if (auto* body = gameObject().getComponent<cs::RigidBody>()) body->setVelocity(gameObject().right() * speed);
}
