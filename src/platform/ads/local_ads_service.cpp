#include "platform/ads/local_ads_service.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/ui/ui.h"

namespace cs {

namespace {

constexpr const char* kModeKey = "AdsStandInMode";

// The close button's click, as an event-list call on the button itself. It
// reaches whichever stand-in service the engine has, so a button left over
// from a replaced service clicks into nothing.
const OpInfo& closeOp() {
  static const OpInfo op{"Close", "", [](DataView) { return std::string(); },
                         [](Component& c, DataView) {
                           if (auto* s = dynamic_cast<LocalAdsService*>(c.engine().services().ads)) s->closeVideo();
                         }};
  return op;
}

}  // namespace

void LocalAdsService::initialize(const std::string&) {
  initialised_ = true;
  initialisedAt_ = -1;  // stamped on the next frame, when the clock is at hand
}

bool LocalAdsService::isReady(const std::string&) const { return ready_; }

void LocalAdsService::show(const std::string& placement) {
  placement_ = placement;
  showPending_ = true;  // opened on the next frame
}

void LocalAdsService::update(Engine& engine) {
  const int mode = engine.store().getInt(kModeKey, 0);
  const double now = engine.time().realTime();
  if (initialised_ && initialisedAt_ < 0) initialisedAt_ = now;
  if (initialised_ && !ready_ && mode != 1 && now - initialisedAt_ >= kReadyAfter) {
    ready_ = true;
    post({Note::Kind::Ready, "rewardedVideo"});
  }
  if (showPending_) {
    showPending_ = false;
    if (mode == 2 || !ready_) {
      post({Note::Kind::Error, "the stand-in video cannot be shown"});
      post({Note::Kind::Finished, placement_, ShowResult::Failed});
    } else if (!panel_.get()) {
      openPanel(engine);
      post({Note::Kind::Started, placement_});
    }
  }
  GameObject* panel = panel_.get();
  if (!panel) return;
  const double left = kVideoSeconds - (now - shownAt_);
  if (GameObject* l = label_.get()) l->getComponent<Text>()->text = std::to_string(left > 0 ? static_cast<int>(left) + 1 : 0);
  const bool closed = closeClicked_;
  closeClicked_ = false;
  if (left <= 0) closePanel(engine, ShowResult::Finished);
  else if (closed) closePanel(engine, ShowResult::Skipped);
}

void LocalAdsService::openPanel(Engine& engine) {
  shownAt_ = engine.time().realTime();
  GameObject& root = engine.createObject("AdsVideo");
  engine.keepAcrossScenes(root);
  root.addComponent<Canvas>("Canvas").sortOrder = 100;
  root.addComponent<Button>("Button");  // no calls: only keeps pointers off the screens below
  GameObject& view = engine.createObject("Panel", &root);
  view.addComponent<UIRect>("UIRect").size = {1280, 720};
  Image& picture = view.addComponent<Image>("Image");
  picture.sheet = "ui";
  picture.frame = "video_panel";
  GameObject& label = engine.createObject("Countdown", &view);
  label.addComponent<UIRect>("UIRect").anchoredPosition = {0, 240};
  label.addComponent<Text>("Text").fontSize = 48;
  GameObject& close = engine.createObject("Close", &view);
  UIRect& r = close.addComponent<UIRect>("UIRect");
  r.anchoredPosition = {560, 300};
  r.size = {100, 60};
  close.addComponent<Image>("Image").color = {0.2f, 0.2f, 0.2f, 0.9f};
  Button& closeButton = close.addComponent<Button>("Button");
  closeButton.onClick.calls.push_back({close.ref(), "Button", &closeOp(), {}});
  closeButton.isDefault = true;  // Enter or the south button closes it, and so does going back
  closeButton.isCancel = true;
  GameObject& x = engine.createObject("Caption", &close);
  x.addComponent<UIRect>("UIRect").size = {100, 60};
  x.addComponent<Text>("Text").text = "X";
  panel_ = root.ref();
  label_ = label.ref();
  closeClicked_ = false;
}

void LocalAdsService::closePanel(Engine& engine, ShowResult result) {
  if (GameObject* p = panel_.get()) engine.destroy(*p);
  panel_ = {};
  post({Note::Kind::Finished, placement_, result});
}

}  // namespace cs
