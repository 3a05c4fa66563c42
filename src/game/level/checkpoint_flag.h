// The flag of a checkpoint: it lights up and chimes the first time the hero
// passes it. Where the hero comes back after a fall is PlayerDeathScript's
// business; this is only what the player sees and hears.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/display/sprite_display.h"
#include "platform/media/sound_source.h"

class CheckpointFlag : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CheckpointFlag";
  static void describe(cs::Describe<CheckpointFlag>& d);

  cs::Ref<cs::SpriteDisplay> picture;
  std::string litFrame = "checkpoint_on";
  cs::Ref<cs::SoundSource> sound;

  void onTriggerBegin(cs::Collider& other) override;

 private:
  bool lit_ = false;
};
