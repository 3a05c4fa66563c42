// A lobbed shot: at start one impulse throws it toward the hero, harder the
// farther away the hero is, and its body's gravity bends the path into an
// arc. It hurts the hero it meets and ends on the hero or on ground; blocks
// do not stop it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/physics/rigid_body.h"

class projectileScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "projectileScript";
  static void describe(cs::Describe<projectileScript>& d);

  float forceXmultiplier = 0.4f;  // horizontal impulse per unit of distance to the hero
  float forceY = 25;              // upward impulse
  cs::TemplateRef impactEffect;

  cs::DataCheck checkData() const override;
  void onStart() override;
  void onContactBegin(const cs::Collision& collision) override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  void end();
  cs::ObjectRef playerTransform;
  float distanceX = 0;  // its x minus the hero's x at launch
  cs::Ref<cs::RigidBody> rb;
  bool spent_ = false;
};
