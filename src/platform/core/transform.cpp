/*
 * Does the parts of placement math kept out of line: the sine-and-cosine turn about z, and mapping
 * world points back to local.
 */
#include "platform/core/transform.h"

namespace cs {

Vec2 Rotation::turnedBy(Vec2 v) const {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 Pose::applyInverse(Vec2 world) const {
  Vec2 v = rotation.inverse().apply(world - position.xy());
  // An axis scaled to 0 can't be undone, so it gives 0 instead of dividing.
  return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0};
}

}  // namespace cs
