/*
 * Turns the text states of a replay into queued ad notes. show() marks a video as running and
 * posts Started; feed() then ends it with an outcome or, on "ready", makes placements ready. The
 * hook looks up the service at call time and logs the states that feed() could not use.
 */
#include "platform/ads/replay_ads_service.h"

#include "platform/core/engine.h"
#include "platform/core/services.h"

namespace cs {

void ReplayAdsService::show(const std::string& placement) {
  ++shows_;
  lastShown_ = placement;
  showing_ = true;
  post({Note::Kind::Started, placement});
}

bool ReplayAdsService::feed(const std::string& state, bool* ignored) {
  if (ignored) *ignored = false;
  if (state == "ready") {
    // Ready is posted on the change from not ready, so a second "ready" is accepted without
    // another note.
    const bool was = ready_;
    ready_ = true;
    if (!was) post({Note::Kind::Ready, "rewardedVideo"});
    return true;
  }
  ShowResult r;
  if (state == "finished") r = ShowResult::Finished;
  else if (state == "skipped") r = ShowResult::Skipped;
  else if (state == "failed") r = ShowResult::Failed;
  else return false;
  // A known outcome still returns true here, because false is kept for unknown states.
  if (!showing_) {
    if (ignored) *ignored = true;
    return true;
  }
  showing_ = false;
  post({Note::Kind::Finished, lastShown_, r});
  return true;
}

std::function<void(Engine&, const std::string&)> replayAdsHook() {
  return [](Engine& engine, const std::string& state) {
    auto* replay = dynamic_cast<ReplayAdsService*>(engine.services().ads);
    if (!replay) {
      engine.log().warning("ads \"" + state + "\": the advertising service is not the replay one");
      return;
    }
    bool ignored = false;
    if (!replay->feed(state, &ignored)) engine.log().warning("ads \"" + state + "\": unknown state");
    else if (ignored) engine.log().warning("ads \"" + state + "\": no video is showing; ignored");
  };
}

}  // namespace cs
