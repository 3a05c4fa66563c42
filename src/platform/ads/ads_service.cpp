#include "platform/core/services.h"
#include "platform/ads/ads_service.h"

namespace cs {

void Services::updateAds() {
  if (ads) ads->frame(engine_);
}

void AdsService::frame(Engine& engine) {
  update(engine);
  // A handler may post again (show from inside a notification): those wait
  // for the next frame.
  std::vector<Note> notes;
  notes.swap(queue_);
  if (!listener_) return;
  for (const Note& n : notes) {
    if (!listener_) return;
    switch (n.kind) {
      case Note::Kind::Ready: listener_->onAdsReady(n.text); break;
      case Note::Kind::Started: listener_->onAdsStarted(n.text); break;
      case Note::Kind::Error: listener_->onAdsError(n.text); break;
      case Note::Kind::Finished: listener_->onAdsFinished(n.text, n.result); break;
    }
  }
}

}  // namespace cs
