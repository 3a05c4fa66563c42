// A damage trigger for attack effects and spells: the hero is hurt when it
// enters it. Staying inside does no further harm.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class ShootingDamageAnimeScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ShootingDamageAnimeScript";
  static void describe(cs::Describe<ShootingDamageAnimeScript>&) {}

  cs::DataCheck checkData() const override;
  void onTriggerBegin(cs::Collider& other) override;
};
