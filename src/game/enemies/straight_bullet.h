// A projectile that flies straight along its right axis (the muzzle's
// rotation), hurts the hero it meets, ends on ground and blocks with an
// impact effect, passes through everything else, and goes after its
// lifetime.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigid_body.h"

class StraightBullet : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "StraightBullet";
  static void describe(cs::Describe<StraightBullet>& d);

  float speed = 5;         // units per second
  float DestroyAfter = 5;  // seconds of lifetime
  cs::TemplateRef impactEffect;

  cs::DataCheck checkData() const override;
  void onStart() override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  void end();
  cs::Ref<cs::RigidBody> rb;
  bool spent_ = false;  // two overlaps in one step end it once
};
