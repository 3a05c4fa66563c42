#include "platform/core/transform.h"

namespace cs {

Vec2 Rotation::apply(Vec2 v) const {
  if (turned) v.x = -v.x;
  // No turn about z (nearly every object) costs no sine and cosine.
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 Pose::apply(Vec2 local) const {
  Vec2 scaled{local.x * scale.x, local.y * scale.y};
  return position.xy() + rotation.apply(scaled);
}

Vec2 Pose::applyInverse(Vec2 world) const {
  Vec2 v = rotation.inverse().apply(world - position.xy());
  return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0};
}

Pose Pose::operator*(const Pose& child) const {
  Pose p;
  Vec2 xy = apply(child.position.xy());
  p.position = {xy.x, xy.y, position.z + child.position.z};
  p.rotation = rotation * child.rotation;
  p.scale = {scale.x * child.scale.x, scale.y * child.scale.y};
  return p;
}

}  // namespace cs
