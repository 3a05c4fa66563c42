/*
 * Checks on each physics step whether a child tagged Player is aboard and switches the steering
 * component to match. With a rider it leaves the velocity alone; without one it aims the body at
 * the position recorded on creation.
 */
#include "game/level/raft_seat.h"

#include "game/enemies/flying_revidi_controll.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"

void RaftSeat::describe(cs::Describe<RaftSeat>& d) { d.field("homeSpeed", &RaftSeat::homeSpeed); }

cs::DataCheck RaftSeat::checkData() const {
  if (!gameObject().getComponent<FlyingRevidiControll>()) return {"homeSpeed", "the raft has no FlyingRevidiControll"};
  if (!gameObject().getComponent<cs::RigidBody>()) return {"homeSpeed", "the raft has no RigidBody"};
  if (!(homeSpeed > 0)) return {"homeSpeed", "must be above 0"};
  return {};
}

void RaftSeat::onCreate() {
  home = gameObject().position().xy();
  // Settles the steering at creation instead of waiting for a physics step; home has to be set
  // first because the step reads it.
  onPhysicsStep();
}

bool RaftSeat::ridden() const {
  for (const cs::GameObject* child : gameObject().children())
    if (child->compareTag("Player")) return true;
  return false;
}

void RaftSeat::onPhysicsStep() {
  FlyingRevidiControll* steering = gameObject().getComponent<FlyingRevidiControll>();
  cs::RigidBody* body = gameObject().getComponent<cs::RigidBody>();
  if (!steering || !body) return;
  const bool on = ridden();
  if (steering->enabled() != on) steering->setEnabled(on);
  if (on) return;
  // Empty: head home, arriving exactly rather than overshooting.
  const cs::Vec2 toHome = home - gameObject().position().xy();
  const float dt = static_cast<float>(engine().time().deltaTime());
  const float dist = toHome.length();
  const float step = homeSpeed * dt;
  // With homeSpeed 2 and dt 0.02 a step covers 0.04, so from 0.03 away the velocity is 0.03 / 0.02
  // = 1.5 and lands exactly. The first branch keeps a zero dt or distance out of the divisions.
  if (dt <= 0 || dist < 1e-4f)
    body->setVelocity({0, 0});
  else
    body->setVelocity(dist <= step ? toHome / dt : toHome * (homeSpeed / dist));
}
