/*
 * Sets the picture's facing on each physics step from the agent's desired velocity, not from the
 * distance actually moved.
 */
#include "game/enemies/face_right_flying_enemy.h"

#include "platform/core/game_object.h"

namespace {
// Rightward wishes slower than this leave the picture facing left.
constexpr float kFaceRightSpeed = 0.03f;
}  // namespace

void faceRightFlyingEnemy::describe(cs::Describe<faceRightFlyingEnemy>& d) {
  d.field("pathAgent", &faceRightFlyingEnemy::pathAgent);
}

cs::DataCheck faceRightFlyingEnemy::checkData() const {
  if (!pathAgent.get()) return {"pathAgent", "is not set"};
  return {};
}

void faceRightFlyingEnemy::onPhysicsStep() {
  const cs::PathAgent* agent = pathAgent.get();
  if (!agent) return;
  // An x scale of -1 mirrors the picture: a wish of 0.05 faces right, while 0.02 or a leftward one
  // faces left.
  gameObject().setLocalScale(agent->desiredVelocity().x >= kFaceRightSpeed ? cs::Vec2{-1, 1} : cs::Vec2{1, 1});
}
