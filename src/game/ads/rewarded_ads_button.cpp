/*
 * Binds a click on its own object's button to ShowAdsVideo at start, which passes the request to
 * the current manager, if any.
 */
#include "game/ads/rewarded_ads_button.h"

#include "game/ads/ads_manager.h"
#include "platform/core/game_object.h"

void RewardedAdsButton::describe(cs::Describe<RewardedAdsButton>& d) {
  d.state("myButton", &RewardedAdsButton::myButton).op("ShowAdsVideo", &RewardedAdsButton::ShowAdsVideo);
}

void RewardedAdsButton::onStart() {
  myButton = gameObject().getComponent<cs::Button>();
  if (!myButton) return;
  cs::BoundCall show;
  // Bound by name, so the text must match the op in describe; a bind error leaves the button
  // without this call.
  if (std::string err = cs::bindCall(gameObject(), std::string(kTypeName) + ".ShowAdsVideo", {}, show); err.empty())
    myButton->onClick.calls.push_back(std::move(show));
}

void RewardedAdsButton::ShowAdsVideo() {
  if (AdsManager::instance) AdsManager::instance->ShowAd();
}
