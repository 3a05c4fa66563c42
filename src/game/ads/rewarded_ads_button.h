// The revive offer's watch button: asks the manager to show the video.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class RewardedAdsButton : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "RewardedAdsButton";
  static void describe(cs::Describe<RewardedAdsButton>& d);

  void ShowAdsVideo();
  void onStart() override;

 private:
  cs::Ref<cs::Button> myButton;
};
