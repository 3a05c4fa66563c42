// The screens that end play in a real level, tapped where a player taps:
// they are modal, and the loading bar behind "Next" fills as it loads.
#include "play_loop_support.h"

#include "platform/scenes/scene_manager.h"
#include "platform/ui/touch_controls.h"
#include "support/pointer_taps.h"

namespace cs::testing {
namespace {

class EndScreens : public PlayLoopFixture {
 protected:
  EndScreens() : fingers(*engine), router(fingers.router()) {}

  // A finger goes down and up on the element at `path`.
  void tap(const std::string& path) {
    fingers.down(path);
    frames(1);
    fingers.up(path);
    frames(1);
  }
  // The Pause key or a controller's Start button.
  void pressPause() {
    engine->input().pressButton("Pause");
    frames(1);
    engine->input().releaseButton("Pause");
    frames(1);
  }

  cs::test::PointerTaps fingers;
  UIPointerRouter& router;
};

// On game over, the revive offer or level complete, the pause button beneath
// (tapped, or the Pause key) opened the pause panel, whose Resume set the game
// running under the end screen; the touch controls beneath took taps too.
TEST_F(EndScreens, EndOfPlayScreensAreModal) {
  const struct {
    const char* panel;
    bool videoReady;
    const char* open;
  } cases[] = {{"GameOverPanel", false, "GameCanvasManager.OnGameOver"},
               {"AdsPanel", true, "GameCanvasManager.OnGameOver"},
               {"LevelCompletePanel", false, "GameCanvasManager.OnLevelCompleat"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    types.resetCounters();
    setTouchControlsShown(true);
    ASSERT_TRUE(loadSceneNamed("Level1"));
    frames(1);
    if (c.videoReady) adsSays("ready");
    engine->call(mustFind("GameManager"), c.open);
    frames(1);
    ASSERT_TRUE(panel(c.panel).activeSelf());

    tap("GameManager/PauseButton");
    EXPECT_FALSE(panel("PausePanel").activeSelf());
    pressPause();
    EXPECT_FALSE(panel("PausePanel").activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);

    router.pointerDown(2, {0, 0});  // a finger anywhere first, as on a phone
    fingers.down("TouchControls/Jump", 3);
    EXPECT_FALSE(engine->input().buttonHeld("Jump"));
    router.cancelAll();
    EXPECT_TRUE(panel(c.panel).activeSelf());
  }
}

// Without a screen that ends play the same taps and key still pause.
TEST_F(EndScreens, PauseStillWorksInPlay) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  tap("GameManager/PauseButton");
  EXPECT_TRUE(panel("PausePanel").activeSelf());
  tap("GameManager/PausePanel/Resume");
  EXPECT_EQ(timeScale(), 1.0f);
  pressPause();
  EXPECT_TRUE(panel("PausePanel").activeSelf());
  EXPECT_EQ(timeScale(), 0.0f);
}

// The bar's fill picture was drawn at full width whatever the progress.
TEST_F(EndScreens, LoadingBarFillFollowsProgress) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  engine->call(mustFind("GameManager"), "GameCanvasManager.OnLevelCompleat");
  frames(1);
  engine->scenes().setBackgroundFrames(4);  // progress 0.225, 0.45, 0.675, 0.9
  GameObject& manager = mustFind("GameManager");
  tap("GameManager/LevelCompletePanel/Next");
  ASSERT_TRUE(manager.findChild("LoadingScreen")->activeSelf());
  const Slider& bar = *manager.findChild("LoadingScreen/Bar")->getComponent<Slider>();
  const Image& fill = *manager.findChild("LoadingScreen/Bar/Fill")->getComponent<Image>();
  EXPECT_LT(bar.value, 1.0f);
  EXPECT_FLOAT_EQ(fill.fill, bar.value);
  frames(1);
  EXPECT_FLOAT_EQ(fill.fill, bar.value);
}

// Space froze the game with nothing on screen: a small caption says so while
// no panel is up, and goes with the freeze.
TEST_F(EndScreens, SpaceFreezeShowsACaption) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  GameObject& caption = *mustFind("GameManager").findChild("SpacePausedCaption");
  auto space = [&] {
    engine->input().setKey("Space", true);
    frames(1);
    engine->input().setKey("Space", false);
    frames(1);
  };
  EXPECT_FALSE(caption.activeSelf());
  space();
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(caption.activeSelf());
  EXPECT_FALSE(panel("PausePanel").activeSelf());
  tap("GameManager/PauseButton");  // a panel over the freeze: the caption steps aside
  EXPECT_TRUE(panel("PausePanel").activeSelf());
  EXPECT_FALSE(caption.activeSelf());
  tap("GameManager/PausePanel/Resume");
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(caption.activeSelf());
  space();
  space();
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(caption.activeSelf());
}

// Space once unfroze the game under an open panel: the level ran on behind
// the pause panel, and enemies could still reach the hero behind level complete.
TEST_F(EndScreens, SpaceLeavesAPanelsFreezeAlone) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  tap("GameManager/PauseButton");
  ASSERT_TRUE(panel("PausePanel").activeSelf());
  ASSERT_EQ(timeScale(), 0.0f);
  engine->input().setKey("Space", true);
  frames(1);
  engine->input().setKey("Space", false);
  frames(1);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(panel("PausePanel").activeSelf());
  EXPECT_FALSE(mustFind("GameManager").findChild("SpacePausedCaption")->activeSelf());
  tap("GameManager/PausePanel/Resume");
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace cs::testing
