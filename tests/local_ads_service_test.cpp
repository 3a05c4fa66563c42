// The stand-in advertising service the window app installs: its video panel
// is a UI tree the window draws and the pointer router drives.
#include "platform/display/sprite_sheet.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"
#include "play_loop_support.h"

namespace cs::testing {
namespace {

class LocalAds : public PlayLoopFixture {
 protected:
  // The stand-in installed, the level loaded, a video ready and the offer
  // open after the last life, then the watch button's video on screen.
  void openVideo() {
    local = std::make_shared<LocalAdsService>();
    engine->services().adsOwner = local;
    engine->services().ads = local.get();
    ASSERT_TRUE(loadLevel());
    tick(1.1);
    PlayerDeathScript::noOfLives = 1;
    hit();
    ASSERT_TRUE(panel("AdsPanel").activeSelf());
    mustFind("GameManager").findChild("AdsPanel/Watch")->getComponent<Button>()->click();
    frames(2);
    ASSERT_NE(find("AdsVideo"), nullptr);
  }
  const UIElement* element(const std::vector<UIElement>& all, const std::string& path) const {
    GameObject* o = path.empty() ? find("AdsVideo") : find("AdsVideo")->findChild(path);
    for (const UIElement& e : all)
      if (e.object == o) return &e;
    return nullptr;
  }
  std::shared_ptr<LocalAdsService> local;
};

// The panel must be a drawable tree: a top canvas, the "video_panel" picture
// of the "ui" sheet filling the view, a countdown label and a close button.
TEST_F(LocalAds, VideoPanelIsAUITreeOnTop) {
  openVideo();
  GameObject& root = mustFind("AdsVideo");
  ASSERT_NE(root.getComponent<Canvas>(), nullptr);
  EXPECT_GT(root.getComponent<Canvas>()->sortOrder, mustFind("GameManager").getComponent<Canvas>()->sortOrder);
  const Image* picture = root.findChild("Panel")->getComponent<Image>();
  ASSERT_NE(picture, nullptr);
  std::string error;
  const SpriteSheet* sheet = assets->findSheet(picture->sheet, error);
  ASSERT_NE(sheet, nullptr) << error;
  EXPECT_NE(sheet->frame(picture->frame), nullptr) << picture->frame;
  EXPECT_EQ(picture->frame, "video_panel");
  EXPECT_EQ(root.findChild("Panel/Countdown")->getComponent<Text>()->text, "5");
  ASSERT_NE(root.findChild("Panel/Close")->getComponent<Button>(), nullptr);

  const std::vector<UIElement> all = layoutUI(*engine, {1280, 720});
  const UIElement* view = element(all, "Panel");
  const UIElement* close = element(all, "Panel/Close");
  ASSERT_TRUE(view && close);
  EXPECT_FLOAT_EQ(view->box.w, 1280);
  EXPECT_FLOAT_EQ(view->box.h, 720);
  EXPECT_TRUE(view->box.contains(close->box.centre()));
  EXPECT_EQ(all.back().object->name(), "Caption") << "the video draws over every screen";
}

// A click on the close button closes the video as skipped, even when press
// and release come between the same two frames; a click beside it must not
// reach the revive offer's buttons under the video.
TEST_F(LocalAds, PointerClosesTheVideoAndNothingBeneath) {
  openVideo();
  UIPointerRouter router(*engine);
  router.setViewSize({1280, 720});
  const std::vector<UIElement> all = layoutUI(*engine, {1280, 720});
  Button& watch = *mustFind("GameManager").findChild("AdsPanel/Watch")->getComponent<Button>();
  const UIBox watchBox = screenBox(watch.gameObject(), {1280, 720});
  EXPECT_TRUE(router.pointerDown(0, watchBox.centre()));
  EXPECT_FALSE(watch.pressed());
  router.pointerUp(0, watchBox.centre());

  const Vec2 at = element(all, "Panel/Close")->box.centre();
  router.pointerDown(0, at);
  router.pointerUp(0, at);
  frames(2);
  EXPECT_TRUE(logged("The player skipped the video - DO NOT REWARD!", LogLevel::Warning));
  EXPECT_EQ(find("AdsVideo"), nullptr);
  EXPECT_EQ(PlayerDeathScript::noOfLives, 0);
  EXPECT_TRUE(panel("AdsPanel").activeSelf()) << "the offer stays open after a skip";
}

}  // namespace
}  // namespace cs::testing
