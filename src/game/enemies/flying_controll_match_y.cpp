/*
 * Picks a vertical direction from the hero's height on each physics step, then moves the body by
 * both speeds. The hero is looked up once, at creation, so one that appears later is not followed.
 */
#include "game/enemies/flying_controll_match_y.h"

#include "platform/core/engine.h"

void FlyingControllMatchY::describe(cs::Describe<FlyingControllMatchY>& d) {
  d.field("speedX", &FlyingControllMatchY::speedX)
      .field("speedY", &FlyingControllMatchY::speedY)
      .field("offsetY", &FlyingControllMatchY::offsetY)
      .state("rb", &FlyingControllMatchY::rb)
      .state("player", &FlyingControllMatchY::player)
      .state("dir", &FlyingControllMatchY::dir);
}

cs::DataCheck FlyingControllMatchY::checkData() const {
  if (!gameObject().getComponent<cs::RigidBody>()) return {"rb", "the flyer has no RigidBody"};
  return {};
}

void FlyingControllMatchY::onCreate() {
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  cs::GameObject* hero = engine().findWithTag("Player");
  player = hero ? hero->ref() : cs::ObjectRef();
}

void FlyingControllMatchY::onPhysicsStep() {
  const cs::Vec3 p = gameObject().position();
  if (cs::GameObject* hero = player.get()) {
    const float h = hero->position().y;
    // With the hero at 5 and offsetY 2 the target is 3: a flyer at 4 sinks, one at 2 climbs, one
    // at exactly 3 holds.
    if (p.y + offsetY - h > 0) dir = -1;
    else if (p.y + offsetY != h) dir = 1;
    else dir = 0;
  } else {
    dir = 0;
  }
  const float dt = static_cast<float>(engine().time().deltaTime());
  // Speeds are scaled by the step time: speedX 3 over 0.02 seconds moves 0.06 to the left.
  if (cs::RigidBody* body = rb.get()) body->movePosition({p.x - speedX * dt, p.y + dir * speedY * dt});
}
