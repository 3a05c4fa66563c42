/*
 * Walks an object over floor and turns it by two rays. Contacts with ground or blocks set
 * onground, which decides whether the ledge ray is cast at all. That ray's result either drives
 * the body or turns the object.
 */
#include "game/enemies/patrol_walker.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace {
bool isFloor(const cs::Collision& c) {
  return c.gameObject && (c.gameObject->compareTag("ground") || c.gameObject->compareTag("block"));
}
}  // namespace

void PatrolWalker::onCreate() { rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>()); }

void PatrolWalker::onPhysicsStep() {
  cs::PhysicsWorld& physics = engine().physics();
  if (onground) {
    if (cs::GameObject* foot = groundCheck.get()) {
      if (physics.rayHits(foot->position().xy(), {0, -1}, kLedgeRay, ground)) {
        // With speed 2, ifLeftie set and a right axis of (1, 0), the velocity becomes (-2, 0).
        if (cs::RigidBody* body = rb.get()) body->setVelocity(gameObject().right() * (ifLeftie ? -speed : speed));
      } else {
        // No velocity is set on this step; the body gets its new direction on a later step that
        // finds floor.
        gameObject().halfTurn();
      }
    }
  }
  // Also in the air; a second turn in one step undoes the first.
  if (cs::GameObject* wall = wallCheck.get())
    if (physics.rayHits(wall->position().xy(), wall->right(), kWallRay, ground)) gameObject().halfTurn();
}

void PatrolWalker::onContactBegin(const cs::Collision& collision) {
  if (isFloor(collision)) onground = true;
}

void PatrolWalker::onContactEnd(const cs::Collision& collision) {
  if (isFloor(collision)) onground = false;
}
