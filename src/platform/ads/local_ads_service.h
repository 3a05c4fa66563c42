// The game's stand-in advertising service, without network: placements turn
// ready about 1 s (real time) after initialisation, and showing one opens a
// full-screen video panel with a countdown and a close button. Watched to
// the end it reports finished, closed early skipped.
//
// The panel is an ordinary UI tree, kept across scene loads, so the window
// draws it over everything and the pointer router drives its button:
//   AdsVideo   Canvas (sortOrder 100) + Button: swallows pointers meant for
//              the screens beneath while the video runs
//     Panel    UIRect 1280x720 + Image "video_panel" of the "ui" sheet
//       Countdown  UIRect + Text: whole seconds left
//       Close      UIRect + Image + Button, its click closes the video
//         Caption  UIRect + Text "X"
// Everything happens inside the engine's frame: notifications are queued and
// handed to the listener on the main thread.
//
// The store's int "AdsStandInMode" picks the path: 0 normal, 1 never ready,
// 2 every show fails.
#pragma once

#include "platform/ads/ads_service.h"
#include "platform/core/handle.h"

namespace cs {

class LocalAdsService : public AdsService {
 public:
  static constexpr double kReadyAfter = 1.0;    // seconds after initialise
  static constexpr double kVideoSeconds = 5.0;  // length of the stand-in video

  void initialize(const std::string& gameId) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement) override;
  // The close button's click: the video ends as skipped on the next frame.
  void closeVideo() { closeClicked_ = true; }

 protected:
  void update(Engine& engine) override;

 private:
  void openPanel(Engine& engine);
  void closePanel(Engine& engine, ShowResult result);

  bool initialised_ = false, ready_ = false, showPending_ = false;
  double initialisedAt_ = -1, shownAt_ = 0;
  std::string placement_;
  ObjectRef panel_, label_;
  bool closeClicked_ = false;
};

}  // namespace cs
