/*
 * Follows the hero on each physics step by damping x and y separately, and keeps the camera's own
 * depth unless the box changes it. The hero is looked up once in onStart; without one the camera
 * stays put.
 */
#include "game/level/camera_follow.h"

#include <algorithm>

#include "platform/core/engine.h"

void CameraFollow::describe(cs::Describe<CameraFollow>& d) {
  d.field("smoothTimeX", &CameraFollow::smoothTimeX)
      .field("smoothTimeY", &CameraFollow::smoothTimeY)
      .field("bounds", &CameraFollow::bounds)
      .field("mincameraPos", &CameraFollow::mincameraPos)
      .field("maxCameraPos", &CameraFollow::maxCameraPos)
      .field("player", &CameraFollow::player)
      .state("velocity", &CameraFollow::velocity);
}

void CameraFollow::onStart() {
  cs::GameObject* hero = engine().findWithTag("Player");
  player = hero ? hero->ref() : cs::ObjectRef();
}

void CameraFollow::onPhysicsStep() {
  cs::GameObject* hero = player.get();
  if (!hero) return;
  const float dt = static_cast<float>(engine().time().deltaTime());
  const cs::Vec3 here = gameObject().position();
  const cs::Vec3 target = hero->position();
  // With the hero at x 10 the camera heads for 16.5. The velocity member carries the damping from
  // step to step, so it must not be reset in between.
  const float x = cs::smoothDamp(here.x, target.x + kLookAhead, velocity.x, smoothTimeX, dt);
  const float y = cs::smoothDamp(here.y, target.y, velocity.y, smoothTimeY, dt);
  gameObject().setPosition({x, y, here.z});
  // Each minimum must not exceed its maximum, since std::clamp is undefined otherwise. Depth is
  // clamped too, so the box has to contain the camera's z or the camera is shifted in depth.
  if (bounds) {
    gameObject().setPosition({std::clamp(x, mincameraPos.x, maxCameraPos.x), std::clamp(y, mincameraPos.y, maxCameraPos.y),
                              std::clamp(here.z, mincameraPos.z, maxCameraPos.z)});
  }
}
