// The spell caster (wizard). Its ray finds the hero; it stops and plays its
// attack animation, which releases one spell, then it idles for a fixed
// pause before it may attack again. It walks with Rakshas_walk on the same
// object, switched off from the attack until the pause ends.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

class EnemyShootingStraight : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "EnemyShootingStraight";
  static void describe(cs::Describe<EnemyShootingStraight>& d);
  static constexpr float kSightDistance = 150;

  cs::Ref<cs::AnimationController> trollControll;  // gets "TrollAttacking" and "WizIdle"
  cs::LayerMask player;
  float DetectDistance = 0;
  float attackFrequency = 5;  // seconds of pause after each spell
  cs::ObjectRef attackPt;     // where the spell is cloned
  cs::ObjectRef detectPos;    // start of both rays, along its right direction
  cs::TemplateRef spell;
  bool IsEneemyInfront = false;  // the last sight ray hit the hero; Enemy reads it

  // Animation event of the attack animation: one spell, then the pause.
  void AttackEvent();
  void AfterAttack();
  cs::Routine waitTillNextAttack();

  cs::DataCheck checkData() const override;
  void onFrame() override;

 private:
  void setWalking(bool on);
  bool waiting = false;  // in the pause after a spell
};
