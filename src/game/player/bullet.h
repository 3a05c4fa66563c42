// A shot: flies straight along its own right direction, hurts the first
// enemy it touches, and ends with an impact effect at its first trigger
// overlap, after its lifetime, or just after it leaves the view.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/display/sprite_display.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

class Bullet : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "Bullet";
  static void describe(cs::Describe<Bullet>& d);

  float speed = 20;         // units per second
  float destroyTime = 1.5f; // lifetime of a shot that meets nothing
  int damage = 40;
  cs::Ref<cs::RigidBody> rb;  // set in level data
  cs::TemplateRef impactEffect;

  // Waits out the lifetime, then removes the shot.
  cs::Routine DestroyAfterSec();

  void onCreate() override;
  void onFrame() override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  cs::Ref<cs::SpriteDisplay> sp;
  bool spent_ = false;  // a shot ends at its first overlap only
};
