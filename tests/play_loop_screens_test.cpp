#include "play_loop_support.h"

#include "game/core/level_manager_script.h"
#include "game/core/on_trigger_win.h"
#include "platform/scenes/scene_manager.h"

namespace cs::testing {
namespace {

class PlayLoopScreens : public PlayLoopFixture {};

// The skip caption counts real time while the game is frozen; the button
// unlocks at 15 s.
TEST_F(PlayLoopScreens, SkipCaptionCountsRealTimeWhileFrozen) {
  ASSERT_TRUE(loadLevel());
  adsSays("ready");
  PlayerDeathScript::noOfLives = 1;
  hit();
  ASSERT_TRUE(panel("AdsPanel").activeSelf());
  const double opened = engine->time().realTime();
  Text& caption = *mustFind("GameManager").findChild("AdsPanel/Skip/Caption")->getComponent<Text>();
  Button& skip = *mustFind("GameManager").findChild("AdsPanel/Skip")->getComponent<Button>();
  struct Case { double at; const char* text; bool interactable; };
  for (const Case& c : {Case{0.5, "Skip after 14s", false}, Case{14.5, "Skip after 0s", false}, Case{15.0, "Skip", true}}) {
    SCOPED_TRACE(c.at);
    // Whole frames up to the moment, then one frame ending exactly on it.
    const double left = opened + c.at - engine->time().realTime();
    if (left > kFrame) frames(static_cast<int>((left - 1e-9) / kFrame));
    engine->tick(opened + c.at - engine->time().realTime());
    EXPECT_EQ(caption.text, c.text);
    EXPECT_EQ(skip.interactable, c.interactable);
    EXPECT_EQ(timeScale(), 0.0f);
  }
  // Skipping ends the game and stores the coins.
  CoinNLifeUI::noOfCoins = 12;
  skip.click();
  frames(1);
  EXPECT_FALSE(panel("AdsPanel").activeSelf());
  EXPECT_TRUE(panel("GameOverPanel").activeSelf());
  EXPECT_EQ(store.getInt("coinsReg"), 12);
}

// The skip button used to stay unlocked from the data (or from the first
// offer) until the offer's next frame, so a click right away skipped it.
TEST_F(PlayLoopScreens, SkipButtonLockedTheMomentAnOfferOpens) {
  ASSERT_TRUE(loadLevel());
  adsSays("ready");
  Button& skip = *mustFind("GameManager").findChild("AdsPanel/Skip")->getComponent<Button>();
  Text& caption = *mustFind("GameManager").findChild("AdsPanel/Skip/Caption")->getComponent<Text>();
  for (int offer = 1; offer <= 2; ++offer) {
    SCOPED_TRACE(offer);
    engine->call(mustFind("GameManager"), "GameCanvasManager.OnGameOver");
    ASSERT_TRUE(panel("AdsPanel").activeSelf());
    EXPECT_FALSE(skip.interactable);
    EXPECT_TRUE(caption.text.starts_with("Skip after ")) << caption.text;
    // Wait the first offer out: its button unlocks, then a revival.
    tick(15.1);
    EXPECT_TRUE(skip.interactable);
    watchVideo();
    adsSays("finished");
    ASSERT_FALSE(panel("AdsPanel").activeSelf());
  }
}

// Coins land at the pulse's peak, five frames after the pickup; pickups in
// consecutive frames each add their own amount.
TEST_F(PlayLoopScreens, CoinPulseAddsAtItsPeak) {
  store.setInt("coinsReg", 40);
  ASSERT_TRUE(loadLevel(1, nlohmann::json::parse(R"([
    {"template": "coin", "name": "CoinA", "position": [3, 0.5]},
    {"template": "coin", "name": "CoinB", "position": [6, 0.5], "set": {"CoinsScript": {"CoinsAdd": 5}}}])")));
  EXPECT_EQ(CoinNLifeUI::noOfCoins, 40);
  UIRect& rect = *mustFind("HUD").findChild("Coins/Count")->getComponent<UIRect>();

  hero().setPosition({3, 0.2f, 0});
  frames(1);
  EXPECT_EQ(find("CoinA"), nullptr) << "the coin goes at once";
  hero().setPosition({6, 0.2f, 0});
  std::vector<int> seen;
  float peak = 0;
  for (int i = 0; i < 12; ++i) {
    frames(1);
    seen.push_back(CoinNLifeUI::noOfCoins);
    peak = std::max(peak, rect.scale.x);
  }
  EXPECT_EQ(seen[0], 40);
  EXPECT_EQ(seen[2], 40);
  EXPECT_EQ(seen.back(), 55);
  EXPECT_NEAR(peak, 1.2f, 1e-4f);
  EXPECT_FLOAT_EQ(rect.scale.x, 1.0f);
  // The first pulse's peak comes one frame before the second's.
  const auto firstAt = std::find(seen.begin(), seen.end(), 50) - seen.begin();
  const auto secondAt = std::find(seen.begin(), seen.end(), 55) - seen.begin();
  EXPECT_EQ(secondAt - firstAt, 1);
  EXPECT_EQ(mustFind("HUD").findChild("Coins/Count")->getComponent<Text>()->text, "55");
  EXPECT_FALSE(store.hasKey("coinsReg") && store.getInt("coinsReg") != 40) << "pickups store nothing";
}

// Pickup effects used to stay in the scene forever, one per coin or heart:
// each must remove itself 1 s of game time after it appeared.
TEST_F(PlayLoopScreens, PickupEffectsRemoveThemselves) {
  struct Case { const char* pickup; const char* effect; };
  for (const Case& c : {Case{"coin", "CoinEffect"}, Case{"heart", "HeartEffect"}}) {
    SCOPED_TRACE(c.pickup);
    types.resetCounters();
    ASSERT_TRUE(loadLevel(1, nlohmann::json::array({{{"template", c.pickup}, {"name", "Pickup"}, {"position", {3, 0.5}}}})));
    hero().setPosition({3, 0.2f, 0});
    ASSERT_TRUE(tickUntil([&] { return find("Pickup") == nullptr; }, 0.1));
    ASSERT_NE(find(c.effect), nullptr);
    tick(0.9);
    EXPECT_NE(find(c.effect), nullptr);
    tick(0.15);
    EXPECT_EQ(find(c.effect), nullptr);
  }
}

// The in-play balance is stored at game over without an offer, at skipping
// the offer and at level complete; never at the offer itself or a pause.
TEST_F(PlayLoopScreens, CoinsStoredAtExactlyThreeMoments) {
  struct Case { const char* name; bool ready; std::vector<const char*> calls; bool stored; };
  const std::vector<Case> cases = {
      {"game over", false, {"OnGameOver"}, true},
      {"offer", true, {"OnGameOver"}, false},
      {"offer then skip", true, {"OnGameOver", "SkipAdds"}, true},
      {"level complete", false, {"OnLevelCompleat"}, true},
      {"pause", false, {"OnPaused"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    types.resetCounters();
    store.setInt("coinsReg", 3);
    ASSERT_TRUE(loadLevel());
    if (c.ready) adsSays("ready");
    CoinNLifeUI::noOfCoins = 30;
    for (const char* op : c.calls) engine->call(mustFind("GameManager"), std::string("GameCanvasManager.") + op);
    EXPECT_EQ(store.getInt("coinsReg"), c.stored ? 30 : 3);
    EXPECT_EQ(timeScale(), 0.0f);
  }
}

// The goal fires once; it stores the level's index only when further than
// what was stored at the start.
TEST_F(PlayLoopScreens, GoalFiresOnceAndOnlyRaisesTheCount) {
  struct Case { int stored; int level; int after; };
  for (const Case& c : {Case{3, 4, 4}, Case{7, 4, 7}, Case{0, 1, 1}}) {
    SCOPED_TRACE(c.stored);
    types.resetCounters();
    store.setInt("LevelsCompleat", c.stored);
    ASSERT_TRUE(loadLevel(c.level, nlohmann::json::parse(R"([{"template": "goal", "name": "Goal", "position": [10, 0]}])")));
    OnTriggerWin& goal = component<OnTriggerWin>("Goal");
    for (int visit = 0; visit < 2; ++visit) {
      hero().setPosition({10, 0.1f, 0});
      frames(2);
      hero().setPosition({0, 0.1f, 0});
      frames(2);
    }
    EXPECT_EQ(store.getInt("LevelsCompleat"), c.after);
    EXPECT_EQ(component<SoundSource>("Goal").playCount(), 1);
    (void)goal;
    // The victory animation's end opens level complete.
    tick(1.2);
    EXPECT_TRUE(panel("LevelCompletePanel").activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
    for (const LogLine& l : log.lines()) if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;
  }
}

// LoadNextLevel loads index + 1 behind the loading screen; the bar shows
// progress / 0.9.
TEST_F(PlayLoopScreens, LoadNextLevelFillsTheBar) {
  ASSERT_TRUE(loadLevel(1));
  engine->scenes().setBackgroundFrames(2);  // progress 0.45, then 0.9
  engine->call(mustFind("GameManager"), "LevelManagerScript.LoadNextLevel");
  EXPECT_TRUE(mustFind("GameManager").findChild("LoadingScreen")->activeSelf());
  Slider& bar = *mustFind("GameManager").findChild("LoadingScreen/Bar")->getComponent<Slider>();
  frames(1);
  ASSERT_NE(engine->scenes().backgroundLoad(), nullptr);
  EXPECT_FLOAT_EQ(engine->scenes().backgroundLoad()->progress, 0.45f);
  frames(1);
  EXPECT_FLOAT_EQ(bar.value, 0.5f);
  EXPECT_TRUE(tickUntil([&] { return engine->scenes().currentIndex() == 2; }, 1.0));
}

// Restart from a frozen screen reloads the same scene index, unfrozen.
TEST_F(PlayLoopScreens, RestartFromFrozenStartsUnfrozen) {
  ASSERT_TRUE(loadLevel(2));
  engine->call(mustFind("GameManager"), "GameCanvasManager.OnGameOver");
  ASSERT_EQ(timeScale(), 0.0f);
  engine->call(mustFind("GameManager"), "LevelManagerScript.Restart");
  frames(2);
  EXPECT_EQ(engine->scenes().currentIndex(), 2);
  EXPECT_EQ(timeScale(), 1.0f);
}

// Space toggles frozen and running; focus loss pauses and never resumes.
TEST_F(PlayLoopScreens, SpaceTogglesAndFocusLossPauses) {
  ASSERT_TRUE(loadLevel());
  engine->input().setKey("Space", true);
  frames(1);
  engine->input().setKey("Space", false);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(panel("PausePanel").activeSelf());
  engine->input().setKey("Space", true);
  frames(1);
  engine->input().setKey("Space", false);
  EXPECT_EQ(timeScale(), 1.0f);

  engine->services().reportFocusLost();
  frames(3);
  EXPECT_TRUE(panel("PausePanel").activeSelf());
  EXPECT_EQ(timeScale(), 0.0f);
}

// Focus loss on a frozen screen used to open the pause panel over it, whose
// Resume then unfroze a game over or a revive offer: it must do nothing there.
TEST_F(PlayLoopScreens, FocusLossLeavesFrozenScreensAlone) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "revive offer" : "game over");
    types.resetCounters();
    ASSERT_TRUE(loadLevel());
    if (ready) adsSays("ready");
    engine->call(mustFind("GameManager"), "GameCanvasManager.OnGameOver");
    ASSERT_TRUE(panel(ready ? "AdsPanel" : "GameOverPanel").activeSelf());
    engine->services().reportFocusLost();
    frames(3);
    EXPECT_FALSE(panel("PausePanel").activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
  }
}

}  // namespace
}  // namespace cs::testing
