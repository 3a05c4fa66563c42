// A flying bomb's trigger: it explodes on the hero, hurting it unless it is
// protected; it explodes on a protected hero too.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class flyingBombTriggerScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "flyingBombTriggerScript";
  static void describe(cs::Describe<flyingBombTriggerScript>& d);

  cs::ObjectRef FlyingBomb;     // removed when it explodes
  cs::TemplateRef DeathEffect;  // the explosion

  cs::DataCheck checkData() const override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  bool exploded = false;  // two colliders of the hero may enter in one step
};
