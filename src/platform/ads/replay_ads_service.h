// The advertising service of headless runs and tests: nothing happens until
// a replay event (or a test) says so. "ready" makes every placement ready;
// "finished", "skipped" and "failed" report the outcome of the last shown
// placement (the default placement when none was shown).
#pragma once

#include <functional>
#include <string>

#include "platform/ads/ads_service.h"

namespace cs {

class ReplayAdsService : public AdsService {
 public:
  void initialize(const std::string& gameId) override { gameId_ = gameId; }
  bool isReady(const std::string&) const override { return ready_; }
  void show(const std::string& placement) override;

  // Applies a replay's ads state; false for an unknown one.
  bool feed(const std::string& state);
  void setReady(bool ready) { ready_ = ready; }
  const std::string& gameId() const { return gameId_; }
  int shows() const { return shows_; }

 private:
  std::string gameId_;
  std::string lastShown_ = "rewardedVideo";
  bool ready_ = false;
  int shows_ = 0;
};

// The runner's hook for replay "ads" events: feeds the engine's service when
// it is the replay one, else logs a warning.
std::function<void(Engine&, const std::string&)> replayAdsHook();

}  // namespace cs
