// Placement of a scene object. Rotation is an angle about the screen's z axis
// plus an optional half-turn: 180 degrees about the vertical axis, which
// mirrors the object's right direction (a turned hero faces left).
#pragma once

#include "platform/base/math.h"

namespace cs {

struct Rotation {
  float degrees = 0;    // about z, counter-clockwise
  bool turned = false;  // half-turned about the vertical axis
  bool operator==(const Rotation&) const = default;
  static Rotation identity() { return {}; }
  // this ∘ other: `other` expressed in this rotation's frame.
  Rotation operator*(const Rotation& other) const {
    return {degrees + (turned ? -other.degrees : other.degrees), turned != other.turned};
  }
  Rotation inverse() const { return turned ? Rotation{degrees, true} : Rotation{-degrees, false}; }
  // Applies the rotation to a vector.
  Vec2 apply(Vec2 v) const {
    if (turned) v.x = -v.x;
    // No turn about z (nearly every object) costs no sine and cosine.
    if (degrees == 0) return v;
    return turnedBy(v);
  }

 private:
  Vec2 turnedBy(Vec2 v) const;
};

// A full placement: p_world = position + rotation(scale ⊙ p_local).
struct Pose {
  Vec3 position;
  Rotation rotation;
  Vec2 scale{1, 1};
  Vec2 apply(Vec2 local) const {
    const Vec2 scaled{local.x * scale.x, local.y * scale.y};
    return position.xy() + rotation.apply(scaled);
  }
  Vec2 applyInverse(Vec2 world) const;
  // Inline, as every world position of a child is a chain of these.
  Pose operator*(const Pose& child) const {
    Pose p;
    const Vec2 xy = apply(child.position.xy());
    p.position = {xy.x, xy.y, position.z + child.position.z};
    p.rotation = rotation * child.rotation;
    p.scale = {scale.x * child.scale.x, scale.y * child.scale.y};
    return p;
  }
};

}  // namespace cs
