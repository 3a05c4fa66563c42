#include "game/ads/rewarded_ads_button.h"

#include "game/ads/ads_manager.h"
#include "platform/core/game_object.h"

void RewardedAdsButton::describe(cs::Describe<RewardedAdsButton>& d) {
  d.state("myButton", &RewardedAdsButton::myButton).op("ShowAdsVideo", &RewardedAdsButton::ShowAdsVideo);
}

void RewardedAdsButton::onStart() {
  myButton = gameObject().getComponent<cs::Button>();
  if (!myButton) return;
  const cs::OpInfo* op = type().op("ShowAdsVideo");
  myButton->onClick.calls.push_back({gameObject().ref(), kTypeName, op, {}});
}

void RewardedAdsButton::ShowAdsVideo() {
  if (AdsManager::instance) AdsManager::instance->ShowAd();
}
