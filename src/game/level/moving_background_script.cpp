/*
 * Starts a leftward drift once and afterwards only watches visibility, sending the object back to
 * StartPos when its sprite is out of view. Without a sprite or a start point it simply keeps
 * drifting.
 */
#include "game/level/moving_background_script.h"

#include "platform/core/game_object.h"

void MovingBackgroundScript::describe(cs::Describe<MovingBackgroundScript>& d) {
  d.field("MoveBackSpeed", &MovingBackgroundScript::MoveBackSpeed)
      .field("StartPos", &MovingBackgroundScript::StartPos)
      .state("rb", &MovingBackgroundScript::rb)
      .state("SpriteRenderer", &MovingBackgroundScript::SpriteRenderer);
}

void MovingBackgroundScript::onStart() {
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  SpriteRenderer = cs::Ref<cs::SpriteDisplay>(gameObject().getComponent<cs::SpriteDisplay>());
  // Set once: the body keeps drifting on its own.
  if (cs::RigidBody* body = rb.get()) body->setVelocity({-MoveBackSpeed, 0});
}

void MovingBackgroundScript::onFrame() {
  cs::SpriteDisplay* sprite = SpriteRenderer.get();
  cs::GameObject* start = StartPos.get();
  // Only the position changes, so the drift from onStart carries on. While the start point itself
  // is out of view, the object is put back there every frame.
  if (sprite && start && !sprite->isVisible()) gameObject().setPosition(start->position());
}
