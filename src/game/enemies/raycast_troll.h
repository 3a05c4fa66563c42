// The melee troll. A ray from its detection point finds the hero; the troll
// stops, plays its attack animation, and a hit circle around its attack
// point hurts the hero at the animation's strike. It attacks again and again
// while the hero stays in the ray. It walks with Rakshas_walk on the same
// object, which it switches off while it attacks.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

class RayCast_Troll : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "RayCast_Troll";
  static void describe(cs::Describe<RayCast_Troll>& d);
  // How far the sight ray reaches: far enough to know where the hero is
  // for a turn when shot from behind.
  static constexpr float kSightDistance = 100;

  cs::Ref<cs::AnimationController> trollControll;  // gets "TrollAttacking"
  cs::LayerMask player;                             // the hero's layers: rays and hit circle
  float DetectDistance = 0;                         // attack ray length
  cs::ObjectRef attackPos;                          // centre of the hit circle
  cs::ObjectRef detectPos;                          // start of both rays, along its right direction
  float attackRange = 0;                            // hit circle radius
  cs::Ref<cs::SoundSource> AttackSound;
  bool isPlayerinRange = false;  // the last attack ray hit the hero
  bool isplayerInfrot = false;   // the last sight ray hit the hero; Enemy reads it

  // Animation events of the attack animation.
  void AttackSoundPlay();
  void AttackEvent();     // the strike
  void EndAttackEvent();  // the end of one attack

  cs::DataCheck checkData() const override;
  void onFrame() override;
};
