// Keyboard and controller navigation of the screens, on the real engine: the
// focus and its moves on a test screen, then the game's own screens (pause,
// the revive offer, the stand-in video, level complete of a real level).
#include <string>
#include <vector>

#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_navigation.h"
#include "play_loop_support.h"

namespace cs::testing {
namespace {

using nlohmann::json;

// Records the calls UI events make on it.
class NavProbe : public Behaviour {
 public:
  static constexpr const char* kTypeName = "NavProbe";
  static void describe(Describe<NavProbe>& d) { d.op("Hit", &NavProbe::Hit); }
  void Hit(std::string what) { log.push_back(what); }
  std::vector<std::string> log;
};

// A button centred at (x, y) reference pixels from its parent's centre.
json button(const std::string& name, float x, float y, json extra = json::object()) {
  json b = {{"type", "Button"},
            {"onClick", {{{"target", "Probe"}, {"call", "NavProbe.Hit"}, {"arg", name + " click"}}}},
            {"onPointerDown", {{{"target", "Probe"}, {"call", "NavProbe.Hit"}, {"arg", name + " down"}}}},
            {"onPointerUp", {{{"target", "Probe"}, {"call", "NavProbe.Hit"}, {"arg", name + " up"}}}}};
  b.update(extra);
  return {{"name", name}, {"components", {{{"type", "UIRect"}, {"anchoredPosition", {x, y}}, {"size", {160, 60}}}, b}}};
}

constexpr int kEnter = 1, kEscape = 2, kArrow = 3;

class UINavigation : public PlayLoopFixture {
 protected:
  UINavigation() : nav(*engine) { types.add<NavProbe>("NavProbe"); }

  // A menu (no hero): A above the default B, C below, R to its right; an
  // opaque panel, hidden, with its own default W and cancel X.
  void makeMenu(json cExtra = json::object()) {
    json panel = {{"name", "Panel"},
                  {"active", false},
                  {"components", {{{"type", "UIRect"}, {"size", {1280, 720}}}, {{"type", "Image"}, {"color", {0, 0, 0, 0.7}}}}},
                  {"children", {button("W", 0, 0, {{"isDefault", true}}), button("X", 0, -100, {{"isCancel", true}})}}};
    ASSERT_TRUE(loadSceneJson(
        {{"objects",
          {{{"name", "Probe"}, {"components", {{{"type", "NavProbe"}}}}},
           {{"name", "Menu"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {button("A", 0, 100), button("B", 0, 0, {{"isDefault", true}}), button("C", 0, -100, cExtra),
              button("R", 300, 10), panel}}}}}}));
    frames(1);
  }
  std::string focusName() {
    GameObject* f = nav.focused();
    return f ? f->name() : "";
  }
  std::vector<std::string>& calls() { return component<NavProbe>("Probe").log; }
  Button& buttonAt(const std::string& path) { return *anyObject("GameManager").findChild(path)->getComponent<Button>(); }

  UINavigator nav;
};

// The focus must start on the button marked default, not the first drawn,
// and move to the nearest button in the pressed direction, staying put at
// the edge.
TEST_F(UINavigation, FocusStartsOnDefaultAndMovesByGeometry) {
  makeMenu();
  ASSERT_TRUE(nav.active());
  EXPECT_EQ(focusName(), "B");
  struct Case { NavInput key; const char* from; const char* to; };
  for (const Case& c : {Case{NavInput::Up, "B", "A"}, Case{NavInput::Up, "A", "A"}, Case{NavInput::Down, "A", "B"},
                        Case{NavInput::Right, "B", "R"}, Case{NavInput::Left, "R", "B"}, Case{NavInput::Down, "B", "C"},
                        Case{NavInput::Left, "C", "C"}}) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    ASSERT_EQ(focusName(), c.from);
    EXPECT_TRUE(nav.inputDown(kArrow, c.key));
    EXPECT_TRUE(nav.inputUp(kArrow));
    EXPECT_EQ(focusName(), c.to);
  }
  EXPECT_TRUE(calls().empty());
}

// A locked button must be passed over, and become reachable once unlocked;
// a button locked under the focus hands it back to the default.
TEST_F(UINavigation, LockedButtonSkippedUntilItUnlocks) {
  makeMenu({{"interactable", false}});
  Button& c = *find("Menu")->findChild("C")->getComponent<Button>();
  EXPECT_FALSE(nav.move(NavInput::Down));
  EXPECT_EQ(focusName(), "B");
  c.interactable = true;
  EXPECT_TRUE(nav.move(NavInput::Down));
  EXPECT_EQ(focusName(), "C");
  c.interactable = false;
  EXPECT_EQ(focusName(), "B");
}

// Enter must press on down and click on up, firing the pointer-down/up lists
// like a pointer does; Escape clicks the top screen's cancel button; a
// screen opened on top takes the focus to its default.
TEST_F(UINavigation, EnterClicksAndNewScreenTakesFocus) {
  makeMenu();
  EXPECT_TRUE(nav.inputDown(kEnter, NavInput::Submit));
  EXPECT_EQ(calls(), std::vector<std::string>{"B down"});
  EXPECT_TRUE(nav.inputUp(kEnter));
  EXPECT_EQ(calls(), (std::vector<std::string>{"B down", "B up", "B click"}));
  // No cancel on the menu: Escape does nothing.
  calls().clear();
  EXPECT_TRUE(nav.inputDown(kEscape, NavInput::Cancel));
  EXPECT_TRUE(nav.inputUp(kEscape));
  EXPECT_TRUE(calls().empty());
  // The panel covers A, B, C and R.
  find("Menu")->findChild("Panel")->setActive(true);
  EXPECT_EQ(focusName(), "W");
  EXPECT_FALSE(nav.move(NavInput::Right));
  EXPECT_TRUE(nav.inputDown(kEscape, NavInput::Cancel));
  EXPECT_EQ(calls(), (std::vector<std::string>{"X down", "X up", "X click"}));
  EXPECT_TRUE(nav.inputUp(kEscape));
}

// In play (hero present, game running) navigation must take nothing; a key
// that went down in play comes back up to the game after the pause panel
// opened, and the pause screen starts on Resume, which Escape also clicks.
TEST_F(UINavigation, PlayKeepsKeysAndPauseScreenNavigates) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(2);
  ASSERT_NE(engine->findWithTag("Player"), nullptr);
  EXPECT_FALSE(nav.active());
  for (NavInput in : {NavInput::Submit, NavInput::Up, NavInput::Left, NavInput::Cancel})
    EXPECT_FALSE(nav.inputDown(kArrow, in));
  EXPECT_EQ(nav.focused(), nullptr);
  // The jump key is held in play, then the pause panel opens.
  ASSERT_FALSE(nav.inputDown(kEnter, NavInput::Submit));
  engine->call(mustFind("GameManager"), "GameCanvasManager.OnPaused");
  frames(1);
  ASSERT_TRUE(nav.active());
  EXPECT_FALSE(nav.inputUp(kEnter));
  EXPECT_EQ(nav.focused(), anyObject("GameManager").findChild("PausePanel/Resume"));
  EXPECT_TRUE(nav.move(NavInput::Down));
  EXPECT_EQ(nav.focused()->name(), "Restart");
  // Back resumes; its release, now in play, is still navigation's.
  EXPECT_TRUE(nav.inputDown(kEscape, NavInput::Cancel));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(anyObject("GameManager").findChild("PausePanel")->activeSelf());
  EXPECT_TRUE(nav.inputUp(kEscape));
  EXPECT_EQ(nav.focused(), nullptr);
}

// The revive offer starts on Watch and cannot reach the locked Skip until
// its countdown unlocks it.
TEST_F(UINavigation, ReviveOfferStartsOnWatchSkipsLockedSkip) {
  ASSERT_TRUE(loadLevel());
  adsSays("ready");
  engine->call(mustFind("GameManager"), "GameCanvasManager.OnGameOver");
  frames(1);
  ASSERT_TRUE(panel("AdsPanel").activeSelf());
  EXPECT_EQ(nav.focused(), &buttonAt("AdsPanel/Watch").gameObject());
  EXPECT_FALSE(nav.move(NavInput::Down));
  tick(15.1);
  ASSERT_TRUE(buttonAt("AdsPanel/Skip").interactable);
  EXPECT_TRUE(nav.move(NavInput::Down));
  EXPECT_EQ(nav.focused(), &buttonAt("AdsPanel/Skip").gameObject());
}

// The stand-in video covers every screen: its close button has the focus,
// and going back closes the video.
TEST_F(UINavigation, BackClosesTheStandInVideo) {
  auto local = std::make_shared<LocalAdsService>();
  engine->services().adsOwner = local;
  engine->services().ads = local.get();
  ASSERT_TRUE(loadLevel());
  tick(1.1);
  engine->call(mustFind("GameManager"), "GameCanvasManager.OnGameOver");
  frames(1);
  ASSERT_TRUE(panel("AdsPanel").activeSelf());
  ASSERT_TRUE(nav.inputDown(kEnter, NavInput::Submit));  // Watch
  ASSERT_TRUE(nav.inputUp(kEnter));
  frames(2);
  ASSERT_NE(find("AdsVideo"), nullptr);
  EXPECT_EQ(nav.focused(), find("AdsVideo")->findChild("Panel/Close"));
  EXPECT_EQ(nav.focusable().size(), 1u);
  EXPECT_TRUE(nav.inputDown(kEscape, NavInput::Cancel));
  frames(2);
  EXPECT_EQ(find("AdsVideo"), nullptr);
}

// Space freezes a level with no panel shown. The on-screen fire button must
// not take the focus then, hidden (keyboard play) or shown: Enter on it
// would start a charge that fires when the game goes on.
TEST_F(UINavigation, FrozenLevelNeverFocusesTheTouchControls) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(2);
  engine->input().setKey("Space", true);
  frames(1);
  engine->input().setKey("Space", false);
  ASSERT_EQ(timeScale(), 0.0f);
  ASSERT_TRUE(nav.active());
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "controls shown" : "controls hidden");
    setTouchControlsShown(shown);
    for (const UIElement& e : nav.focusable()) EXPECT_FALSE(isTouchControl(*e.object)) << e.object->path();
    for (NavInput d : {NavInput::Right, NavInput::Down, NavInput::Left, NavInput::Up}) {
      nav.move(d);
      const GameObject* f = nav.focused();
      EXPECT_TRUE(!f || !isTouchControl(*f)) << f->path();
    }
  }
  setTouchControlsShown(true);  // as headless runs keep them
}

// The level-complete screen of a real level must be left with Enter (Next
// has the focus) for the next level in the scene list.
TEST_F(UINavigation, EnterOnLevelCompleteLoadsNextLevel) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(2);
  const int level = engine->scenes().currentIndex();
  engine->call(mustFind("GameManager"), "GameCanvasManager.OnLevelCompleat");
  frames(1);
  ASSERT_TRUE(nav.active());
  EXPECT_EQ(nav.focused(), anyObject("GameManager").findChild("LevelCompletePanel/Next"));
  ASSERT_TRUE(nav.inputDown(kEnter, NavInput::Submit));
  ASSERT_TRUE(nav.inputUp(kEnter));
  EXPECT_TRUE(tickUntil([&] { return engine->scenes().currentIndex() == level + 1; }, 10));
  EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
}  // namespace cs::testing
