/*
 * Sets the animator's "dying" flag on contact with an object tagged "enemy" and applies a push
 * when DeathStroke is called; with force 200 the push is (-200, 200).
 */
#include "game/enemies/wizard_die.h"

#include "platform/core/game_object.h"

void wizardDie::describe(cs::Describe<wizardDie>& d) {
  d.field("myanimator", &wizardDie::myanimator)
      .field("rb", &wizardDie::rb)
      .field("force", &wizardDie::force)
      .op("DeathStroke", &wizardDie::DeathStroke);
}

void wizardDie::DeathStroke() {
  if (cs::RigidBody* body = rb.get()) body->addForce(cs::Vec2{-1, 1} * force);
}

void wizardDie::onContactBegin(const cs::Collision& collision) {
  if (collision.gameObject && collision.gameObject->compareTag("enemy") && myanimator) myanimator->setBool("dying", true);
}
