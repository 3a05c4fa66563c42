// The hero's sounds that come with its animation: the air jump and getting
// hurt. The hero's animation states call these when they begin, so each
// plays once per air jump and once per hit.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

class HeroSounds : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "HeroSounds";
  static void describe(cs::Describe<HeroSounds>& d);

  cs::Ref<cs::SoundSource> AirJumpSound;
  cs::Ref<cs::SoundSource> HurtSound;

  void PlayAirJump();
  void PlayHurt();
};
