// The hero's lives and the damage protocol: hazards set the animation bool
// "damaged" (unless NoDamage), the damage animation calls OnDamaged, which
// costs a life and either protects the hero for 3 s or hands over to the
// game screens. Falls cost a life too and return the hero to the last
// checkpoint; Rebirth revives it there after a rewarded video.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/media/sound_source.h"

class PlayerDeathScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "PlayerDeathScript";
  static void describe(cs::Describe<PlayerDeathScript>& d);

  static int noOfLives;  // lives left in this scene
  bool NoDamage = false;
  cs::Vec3 lastCheckPtPosition;
  cs::ObjectRef ShieldEffect;
  cs::Ref<cs::SoundSource> DeathSound;

  void OnDamaged();
  void Rebirth();
  void deathsoundPlay();
  // Protection: on at once, off after 3 s of game time.
  cs::Routine NoDamageFalse();
  // Back to the last checkpoint 0.5 s after a fall.
  cs::Routine WaitBeforeWakeUp();

  void onStart() override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  void setVCam(bool on);
  void gameOver();
  void returnToCheckpoint();
  void showShield(bool on);

  cs::Ref<cs::AnimationController> myanimator;
  cs::ObjectRef VCam;
  cs::Ref<cs::RigidBody> rb;
};
