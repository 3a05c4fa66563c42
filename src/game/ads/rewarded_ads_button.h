// The revive offer's watch button: asks the manager to show the video.
#pragma once

#include "platform/component.h"
#include "platform/component_ref.h"
#include "platform/reflect.h"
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
