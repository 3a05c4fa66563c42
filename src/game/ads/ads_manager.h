// The one rewarded-video manager of the run. The first one claims
// `instance` at creation and survives scene loads; later ones destroy their
// own object. A video watched to the end revives the hero and unfreezes the
// game; skipped or failed videos leave the revive offer open.
#pragma once

#include <string>

#include "platform/ads/ads_service.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

class AdsManager : public cs::Behaviour, public cs::AdsListener {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static void describe(cs::Describe<AdsManager>& d);
  ~AdsManager() override;

  static AdsManager* instance;
  bool isAddReady = false;      // set on the first ready; no decision reads it
  cs::ObjectRef WatchAdsCanvas;  // looked up by tag when a reward is paid
  std::string myPlacementId = "rewardedVideo";

  bool IsAddReadyToShow();
  void ShowAd();

  void onAdsReady(const std::string& placement) override;
  void onAdsStarted(const std::string& placement) override;
  void onAdsError(const std::string& message) override;
  void onAdsFinished(const std::string& placement, cs::ShowResult result) override;

  void onCreate() override;
  void onStart() override;

 private:
  cs::AdsService* service() const;
  std::string gameId;  // from assets/ads.json ("gameId")
  bool registered_ = false;
};
