// A fixed shooter: its attack animation calls Shoot, which fires its
// projectile from ShotPos with the muzzle's rotation. It does not aim.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class EnemyShootingScript2 : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "EnemyShootingScript2";
  static void describe(cs::Describe<EnemyShootingScript2>& d);

  cs::TemplateRef Projectile;
  cs::ObjectRef ShotPos;  // muzzle

  // Animation event of the attack animation.
  void Shoot();

  cs::DataCheck checkData() const override;
};
