// The plainest weapon: one shot from the muzzle per call of Shoot.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class SimpleWeapon : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SimpleWeapon";
  static void describe(cs::Describe<SimpleWeapon>& d);

  cs::ObjectRef firePoint;
  cs::TemplateRef bulletTemplate;

  void Shoot();
};
