// The level goal: the hero reaching it records the level as completed (only
// when further than before), plays the victory sound and animation; the
// animation's end calls VictoryEvent, which opens level complete.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

class OnTriggerWin : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "OnTriggerWin";
  static void describe(cs::Describe<OnTriggerWin>& d);

  int nooflevelscompleat = 0;  // "LevelsCompleat" as read at start
  cs::Ref<cs::SoundSource> WinAudio;
  cs::Ref<cs::AnimationController> animator;

  void VictoryTrigger();
  void VictoryEvent();

  void onStart() override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  void fire();
  int count = 0;
};
