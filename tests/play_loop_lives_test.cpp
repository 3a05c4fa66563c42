#include "play_loop_support.h"

namespace cs::testing {
namespace {

class PlayLoopLives : public PlayLoopFixture {};

// Starting lives come from the shop's extra lives; a hit with lives left
// costs one and protects for 3 s of game time, ignoring further hazards.
TEST_F(PlayLoopLives, HitWithLivesLeftProtectsForThreeSeconds) {
  store.setInt("AddToLife", 1);
  ASSERT_TRUE(loadLevel());
  EXPECT_EQ(PlayerDeathScript::noOfLives, 4);
  GameObject& shield = *hero().findChild("Shield");
  EXPECT_FALSE(shield.activeSelf());

  hit();
  EXPECT_EQ(PlayerDeathScript::noOfLives, 3);
  EXPECT_TRUE(death().NoDamage);
  EXPECT_TRUE(shield.activeSelf());
  EXPECT_FALSE(heroAnim().getBool("damaged"));
  EXPECT_TRUE(heroAnim().getBool("reBorn"));

  // A trap touched while protected does nothing.
  assets->addTemplate("t_trap", cs::ownData(nlohmann::json::parse(R"({"name": "T", "layer": "Trigger",
    "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}, {"type": "TrapTrigger"}]})")));
  spawn("t_trap", {0, 0.5f, 0});
  tick(0.5);
  EXPECT_FALSE(heroAnim().getBool("damaged"));
  EXPECT_EQ(PlayerDeathScript::noOfLives, 3);

  tick(2.6);  // 3.2 s since the damage event
  EXPECT_FALSE(death().NoDamage);
  EXPECT_FALSE(shield.activeSelf());
  EXPECT_FALSE(heroAnim().getBool("reBorn"));
}

// The last life lost by a hit or by a fall opens game over at once (no
// video ready): camera off, game frozen, coins stored, life label 0.
TEST_F(PlayLoopLives, LastLifeByHitOrFallEndsTheGame) {
  for (bool byFall : {false, true}) {
    SCOPED_TRACE(byFall ? "fall" : "hit");
    types.resetCounters();
    ASSERT_TRUE(loadLevel(1, nlohmann::json::parse(R"([{"template": "fall_zone", "name": "Pit", "position": [20, -10]}])")));
    PlayerDeathScript::noOfLives = 1;
    CoinNLifeUI::noOfCoins = 7;
    if (byFall) {
      hero().setPosition({20, -10, 0});
      frames(3);
    } else {
      hit();
      EXPECT_TRUE(heroAnim().getBool("damaged"));  // stays in its damage state
    }
    EXPECT_EQ(PlayerDeathScript::noOfLives, 0);
    EXPECT_FALSE(anyObject("Zorv vcam1").activeSelf());
    EXPECT_TRUE(panel("GameOverPanel").activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(store.getInt("coinsReg"), 7);
    EXPECT_EQ(mustFind("HUD").findChild("Lives/Count")->getComponent<Text>()->text, "0");
  }
}

// A hit whose damage had not yet played out when the hero fell to his last
// death took a life more: the HUD showed -1 under the revive offer.
TEST_F(PlayLoopLives, NoLifeIsLostAfterTheLast) {
  ASSERT_TRUE(loadLevel(1, nlohmann::json::parse(R"([{"template": "fall_zone", "name": "Pit", "position": [20, -10]}])")));
  PlayerDeathScript::noOfLives = 1;
  heroAnim().setBool("damaged", true);
  hero().setPosition({20, -10, 0});
  tick(1.0);
  death().OnDamaged();  // and a late hazard under the open panel
  frames(2);
  EXPECT_EQ(PlayerDeathScript::noOfLives, 0);
  EXPECT_TRUE(panel("GameOverPanel").activeSelf());
  EXPECT_EQ(mustFind("HUD").findChild("Lives/Count")->getComponent<Text>()->text, "0");
}

// A fall with lives left returns the hero, stopped, to where it stood when it
// entered the last checkpoint, 0.5 s later; no protection.
TEST_F(PlayLoopLives, FallReturnsToTheCheckpointStandingPoint) {
  ASSERT_TRUE(loadLevel(1, nlohmann::json::parse(R"([
    {"template": "fall_zone", "name": "Pit", "position": [20, -10]},
    {"template": "checkpoint", "name": "Check", "position": [5, 0]}])")));
  hero().setPosition({4.8f, 0.1f, 0});
  frames(2);
  const Vec3 mark = death().lastCheckPtPosition;
  EXPECT_NEAR(mark.x, 4.8f, 0.05f);

  hero().setPosition({20, -10, 0});
  frames(2);
  EXPECT_EQ(PlayerDeathScript::noOfLives, 2);
  tick(0.5);
  EXPECT_NEAR(hero().position().x, mark.x, 0.01f);
  EXPECT_NEAR(hero().position().y, mark.y, 0.05f);
  EXPECT_FALSE(death().NoDamage);
  EXPECT_EQ(timeScale(), 1.0f);
}

// Revival after the last life: one life, the shield for 3 s, back at the
// checkpoint, game unfrozen, offer panel closed; "damaged" cleared.
TEST_F(PlayLoopLives, WatchedVideoRevivesAtTheCheckpoint) {
  ASSERT_TRUE(loadLevel(1, nlohmann::json::parse(R"([{"template": "checkpoint", "name": "Check", "position": [5, 0]}])")));
  adsSays("ready");
  EXPECT_TRUE(AdsManager::instance->isAddReady);
  hero().setPosition({5, 0.1f, 0});
  frames(2);
  hero().setPosition({9, 0.1f, 0});
  PlayerDeathScript::noOfLives = 1;
  hit();
  ASSERT_TRUE(panel("AdsPanel").activeSelf());
  EXPECT_EQ(timeScale(), 0.0f);

  watchVideo();
  EXPECT_EQ(ads().shows(), 1);
  adsSays("finished");
  EXPECT_EQ(PlayerDeathScript::noOfLives, 1);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(panel("AdsPanel").activeSelf());
  EXPECT_TRUE(death().NoDamage);
  EXPECT_TRUE(hero().findChild("Shield")->activeSelf());
  EXPECT_TRUE(anyObject("Zorv vcam1").activeSelf());
  EXPECT_NEAR(hero().position().x, 5, 0.05f);
  EXPECT_FALSE(heroAnim().getBool("damaged"));
}

// A skipped or failed video pays nothing: logged, still frozen, offer open.
TEST_F(PlayLoopLives, SkippedOrFailedVideoLeavesTheOfferOpen) {
  struct Case { const char* state; const char* line; LogLevel level; };
  for (const Case& c : {Case{"skipped", "The player skipped the video - DO NOT REWARD!", LogLevel::Warning},
                        Case{"failed", "Video failed to show", LogLevel::Error}}) {
    SCOPED_TRACE(c.state);
    types.resetCounters();
    ASSERT_TRUE(loadLevel());
    adsSays("ready");
    PlayerDeathScript::noOfLives = 1;
    hit();
    watchVideo();
    adsSays(c.state);
    EXPECT_TRUE(logged(c.line, c.level));
    EXPECT_EQ(PlayerDeathScript::noOfLives, 0);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(panel("AdsPanel").activeSelf());
  }
}

// A video outcome that no shown video asked for (a stray replay event) pays
// nothing: the offer stays open and the hero gets no life back.
TEST_F(PlayLoopLives, OutcomeWithoutAShownVideoIsIgnored) {
  ASSERT_TRUE(loadLevel());
  adsSays("ready");
  PlayerDeathScript::noOfLives = 1;
  hit();
  adsSays("finished");
  EXPECT_EQ(PlayerDeathScript::noOfLives, 0);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(panel("AdsPanel").activeSelf());
}

// Two offers per scene load; the third loss goes straight to game over and
// stores the coins, which no offer stored before.
TEST_F(PlayLoopLives, TwoOffersThenFinalGameOver) {
  ASSERT_TRUE(loadLevel());
  adsSays("ready");
  CoinNLifeUI::noOfCoins = 25;
  for (int loss = 1; loss <= 3; ++loss) {
    SCOPED_TRACE(loss);
    PlayerDeathScript::noOfLives = 1;
    death().NoDamage = false;
    hit();
    if (loss < 3) {
      EXPECT_TRUE(panel("AdsPanel").activeSelf());
      EXPECT_FALSE(panel("GameOverPanel").activeSelf());
      EXPECT_FALSE(store.hasKey("coinsReg"));
      watchVideo();
      adsSays("finished");
      tick(3.1);
    } else {
      EXPECT_FALSE(panel("AdsPanel").activeSelf());
      EXPECT_TRUE(panel("GameOverPanel").activeSelf());
      EXPECT_EQ(store.getInt("coinsReg"), 25);
    }
  }
}

// A second manager (its scene loaded again) removes itself; the first keeps
// serving across the load.
TEST_F(PlayLoopLives, OneAdsManagerSurvivesSceneLoads) {
  ASSERT_TRUE(loadLevel());
  AdsManager* first = AdsManager::instance;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(loadLevel());
  frames(1);
  EXPECT_EQ(AdsManager::instance, first);
  int managers = 0;
  for (GameObject* o : engine->objects()) managers += o->getComponent<AdsManager>() != nullptr && !o->destroyed();
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(ads().listener(), first);
}

}  // namespace
}  // namespace cs::testing

namespace cs::testing {
namespace {

// The game's stand-in service: ready about 1 s after initialising; a video
// played to its end reports finished, closing it early reports skipped.
TEST_F(PlayLoopLives, StandInVideoFinishesOrIsSkipped) {
  for (bool closeEarly : {false, true}) {
    SCOPED_TRACE(closeEarly ? "closed" : "watched");
    types.resetCounters();
    auto local = std::make_shared<LocalAdsService>();
    engine->services().adsOwner = local;
    engine->services().ads = local.get();
    ASSERT_TRUE(loadLevel());
    EXPECT_FALSE(local->isReady("rewardedVideo"));
    tick(1.1);
    EXPECT_TRUE(AdsManager::instance->isAddReady);
    PlayerDeathScript::noOfLives = 1;
    hit();
    ASSERT_TRUE(panel("AdsPanel").activeSelf());
    AdsManager::instance->ShowAd();
    frames(2);
    GameObject& video = anyObject("AdsVideo");
    EXPECT_TRUE(video.activeSelf());
    if (closeEarly) {
      Button& close = *video.findChild("Panel/Close")->getComponent<Button>();
      close.press();
      frames(1);
      close.releaseInside();
      frames(2);
      EXPECT_TRUE(logged("The player skipped the video - DO NOT REWARD!", LogLevel::Warning));
      EXPECT_EQ(PlayerDeathScript::noOfLives, 0);
    } else {
      tick(5.2);
      EXPECT_EQ(PlayerDeathScript::noOfLives, 1);
      EXPECT_EQ(timeScale(), 1.0f);
    }
    EXPECT_EQ(find("AdsVideo"), nullptr);
  }
}

}  // namespace
}  // namespace cs::testing
