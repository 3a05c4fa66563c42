// The bump block: bounces with a sound at every square knock from below and
// kills small walkers within `size` while it bounces. Never used up.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

class BlockScXX : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "BlockScXX";
  static void describe(cs::Describe<BlockScXX>& d);

  static constexpr float kBounceSeconds = 0.3336f;

  cs::LayerMask enemyLayer;
  float size = 3;  // radius of the kill circle

  void OnEndBlockUp();

  void onCreate() override;
  void onFrame() override;
  void onContactBegin(const cs::Collision& collision) override;

 private:
  cs::Ref<cs::AnimationController> myanimator;
  cs::Ref<cs::SoundSource> BlockAudioSource;
  bool isMoving = false;
};
