// The advertising service of headless runs and tests: nothing happens until
// a replay event (or a test) says so. "ready" makes every placement ready;
// "finished", "skipped" and "failed" end the video being shown with that
// outcome. Like a real service it reports no outcome while no video shows:
// a stray "finished" in a replay must not hand out a free revival.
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

  // Applies a replay's ads state; false for an unknown one. An outcome while
  // no video shows is ignored (and `ignored` set).
  bool feed(const std::string& state, bool* ignored = nullptr);
  bool showing() const { return showing_; }
  void setReady(bool ready) { ready_ = ready; }
  const std::string& gameId() const { return gameId_; }
  int shows() const { return shows_; }

 private:
  std::string gameId_;
  std::string lastShown_ = "rewardedVideo";
  bool ready_ = false;
  int shows_ = 0;
  bool showing_ = false;
};

// The runner's hook for replay "ads" events: feeds the engine's service when
// it is the replay one, else logs a warning.
std::function<void(Engine&, const std::string&)> replayAdsHook();

}  // namespace cs
