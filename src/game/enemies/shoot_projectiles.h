// A fixed shooter: its attack animation calls Shoot, which fires its
// projectile from ShootPos with the muzzle's rotation. It does not aim.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class ShootProjectiles : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ShootProjectiles";
  static void describe(cs::Describe<ShootProjectiles>& d);

  cs::TemplateRef Projectile;
  cs::ObjectRef ShootPos;  // muzzle

  // Animation event of the attack animation.
  void Shoot();

  cs::DataCheck checkData() const override;
};
