// The boss's attack rhythm: eight seconds after it is created and every five
// seconds after that it asks its animation for an attack ("BossAttack"),
// whether or not it sees the hero; the attack animation throws a projectile
// through AttackEvent. Touching the boss's body hurts the hero.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"

class bossAttack : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "bossAttack";
  static void describe(cs::Describe<bossAttack>& d);
  static constexpr float kFirstRequest = 8;     // seconds from creation
  static constexpr float kRequestInterval = 5;  // seconds between requests

  cs::ObjectRef AtackPos;  // where the projectile is cloned
  cs::TemplateRef projectile;
  cs::Ref<cs::AnimationController> animator;  // its own, looked up at creation

  void SetAttackAnim();
  // Animation event at the throw of the attack animation.
  void AttackEvent();

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onContactBegin(const cs::Collision& collision) override;
};
