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
  Vec2 apply(Vec2 v) const;
};

// A full placement: p_world = position + rotation(scale ⊙ p_local).
struct Pose {
  Vec3 position;
  Rotation rotation;
  Vec2 scale{1, 1};
  Vec2 apply(Vec2 local) const;
  Vec2 applyInverse(Vec2 world) const;
  Pose operator*(const Pose& child) const;
};

}  // namespace cs
