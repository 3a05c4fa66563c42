// A bounce pad: the hero touching it from any side loses its vertical speed
// and is thrown straight up by an impulse.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/media/sound_source.h"

class BounceScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "BounceScript";
  static void describe(cs::Describe<BounceScript>& d);

  float BounceForce = 0;  // upward impulse: mass times speed
  cs::Ref<cs::AnimationController> myanimator;  // the pad's own, taken at creation
  cs::Ref<cs::SoundSource> BounceSound;         // the pad's own, taken at creation

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onContactBegin(const cs::Collision& c) override;
};
