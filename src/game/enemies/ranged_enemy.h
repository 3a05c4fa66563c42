// A missile launcher: on a fixed rhythm from its creation it looks for
// targets in a circle and launches one missile per collider found, from its
// own position and rotation.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class RangedEnemy : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "RangedEnemy";
  static void describe(cs::Describe<RangedEnemy>& d);

  cs::ObjectRef RangePt;      // centre of the detection circle
  float DetectRange = 0;      // its radius
  float attackFrequency = 3;  // seconds between attacks, read once at creation
  cs::LayerMask Target;       // layers whose colliders count as targets
  cs::TemplateRef Missile;

  // One attack: a missile per target collider in the circle.
  void RangedAttack();

  cs::DataCheck checkData() const override;
  void onCreate() override;
};
