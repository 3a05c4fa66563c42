// The screens that end play in a real level, tapped where a player taps:
// they are modal, and the loading bar behind "Next" fills as it loads.
#include "play_loop_support.h"

#include "platform/scenes/scene_manager.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"

namespace cs::testing {
namespace {

class EndScreens : public PlayLoopFixture {
 protected:
  EndScreens() : router(*engine) { router.setViewSize(kView); }

  // Where the element at `path` is on screen (its middle, view pixels).
  Vec2 centreOf(const std::string& path) {
    for (const UIElement& e : layoutUI(*engine, kView))
      if (e.object->path() == path) return e.box.centre();
    ADD_FAILURE() << path << " is not on screen";
    return {-1, -1};
  }
  // Finger `id` goes down and up on the element at `path`.
  void tap(const std::string& path, int id = 1) {
    const Vec2 at = centreOf(path);
    router.pointerDown(id, at);
    frames(1);
    router.pointerUp(id, at);
    frames(1);
  }
  // The Pause key or a controller's Start button.
  void pressPause() {
    engine->input().pressButton("Pause");
    frames(1);
    engine->input().releaseButton("Pause");
    frames(1);
  }

  static constexpr Vec2 kView{1280, 720};
  UIPointerRouter router;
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
    router.pointerDown(3, centreOf("TouchControls/Jump"));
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

}  // namespace
}  // namespace cs::testing
