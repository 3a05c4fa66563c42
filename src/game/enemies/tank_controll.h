// A fixed shooter: its attack animation calls tankAttack, which fires its
// projectile from ShootPos with the muzzle's rotation. It does not aim.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class TankControll : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "TankControll";
  static void describe(cs::Describe<TankControll>& d);

  cs::TemplateRef Projectile;
  cs::ObjectRef ShootPos;  // muzzle

  // Animation event of the attack animation.
  void tankAttack();

  cs::DataCheck checkData() const override;
};
