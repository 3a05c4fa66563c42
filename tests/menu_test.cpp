// The main menu on the real engine: first start, privacy, the campaign
// button, level lists opened by progress, scroll memory, the world-2
// blocker, the survival button and the way back from the last level.
#include <gtest/gtest.h>

#include <limits>

#include "game/core/level_manager_script.h"
#include "game/menus/blocker_panel_script.h"
#include "game/menus/shop_script.h"
#include "menu_support.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/ui.h"

namespace {

using cs::Vec2;

class MenuTest : public cs::test::MenuFixture {};

void expectAt(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01);
  EXPECT_NEAR(got.y, want.y, 0.01);
}

// First start on an empty save: the age panel over everything with 5, the
// privacy notice sliding in, only level 1 open and marked, no coins.
TEST_F(MenuTest, FirstStartAsksAgeShowsPrivacyAndOpensLevelOne) {
  ASSERT_TRUE(openMenu());
  tick(0.4);
  EXPECT_TRUE(ui("AgePanel").activeSelf());
  EXPECT_EQ(label("AgePanel/Age").text, "5");
  EXPECT_EQ(store.getInt("PlayerAge"), 5);
  expectAt(at("PrivacyMenu"), {0, 0});
  expectAt(at("MainMenu"), {0, 0});
  EXPECT_TRUE(button(levelButton(1)).interactable);
  EXPECT_EQ(ui(levelButton(1)).getComponent<cs::Image>()->frame, "button_next");
  for (int n = 2; n <= 24; ++n) EXPECT_FALSE(button(levelButton(n)).interactable) << n;
  EXPECT_EQ(shopScript::NoOfCoins, 0);
  EXPECT_EQ(label("MainMenu/Coins/Count").text, "0");
  EXPECT_FLOAT_EQ(ui("World1/Bar").getComponent<cs::Scrollbar>()->value, 0);
  EXPECT_EQ(errorCount(), 0);
}

// The notice goes once accepted, and the acceptance is stored at the press.
TEST_F(MenuTest, PrivacyAcceptedIsStoredAndNeverShownAgain) {
  store.setInt("PlayerAge", 20);
  ASSERT_TRUE(openMenu());
  button("PrivacyMenu/Accept").click();
  EXPECT_EQ(store.getInt("PrivacyAccept"), 1);
  tick(0.4);
  expectAt(at("PrivacyMenu"), {-1500, 0});
  ASSERT_TRUE(reopenMenu());
  tick(0.4);
  expectAt(at("PrivacyMenu"), {1500, 0});
}

// Every move of the table: the targets and the order of the panels.
TEST_F(MenuTest, PanelsSlideToTheirPlaces) {
  returningPlayer();
  ASSERT_TRUE(openMenu());
  click("MainMenu/Info");
  expectAt(at("MainMenu"), {-1500, 0});
  expectAt(at("InfoMenu"), {0, 0});
  click("InfoMenu/Gate/Back");
  expectAt(at("MainMenu"), {0, 0});
  expectAt(at("InfoMenu"), {1500, 0});
  click("MainMenu/Shop");
  expectAt(at("ShopMenu"), {0, 0});
  click("ShopMenu/Back");
  expectAt(at("ShopMenu"), {0, 950});
  click("MainMenu/Play");
  expectAt(at("SelectionMenu"), {0, 0});
  click("SelectionMenu/Back");
  expectAt(at("SelectionMenu"), {1500, 0});
  click("MainMenu/Play");
  click("SelectionMenu/Campaign");
  expectAt(at("SelectionMenu"), {-1500, 0});
  expectAt(at("World1"), {0, 0});
  click("World1/ToWorld2");
  expectAt(at("World1"), {-1500, 0});
  expectAt(at("World2"), {0, 0});
  click("World2/ToWorld1");
  expectAt(at("World1"), {0, 0});
  expectAt(at("World2"), {1500, 0});
}

// "LevelsCompleat" 5 opens buttons 0 to 5 and marks 5; 6 on stay locked.
// A negative count (damaged save) still opens the first level only.
TEST_F(MenuTest, LevelButtonsFollowProgress) {
  useCampaignOf(24);
  struct Case { int completed; int open; };
  for (const Case c : {Case{5, 6}, Case{0, 1}, Case{-4, 1}, Case{30, 24}}) {
    SCOPED_TRACE(c.completed);
    store.setInt("LevelsCompleat", c.completed);
    ASSERT_TRUE(reopenMenu());
    for (int n = 1; n <= 24; ++n) {
      EXPECT_EQ(button(levelButton(n)).interactable, n <= c.open) << n;
      EXPECT_EQ(ui(levelButton(n)).getComponent<cs::Image>()->frame == "button_next", n == c.open && c.completed < 24) << n;
    }
  }
}

// Buttons for levels the game does not have yet say so and stay shut, even
// when the save claims they were completed; pressed anyway, nothing loads.
TEST_F(MenuTest, LevelsNotInTheGameAreComingSoon) {
  store.setInt("LevelsCompleat", 40);
  ASSERT_TRUE(openMenu());
  const int levels = engine->scenes().levelCount();
  ASSERT_GE(levels, 5);
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(button(levelButton(n)).interactable, n <= levels);
    EXPECT_EQ(label(levelButton(n) + "/Caption").text == "coming soon", n > levels);
  }
  // The Demo scene right after the campaign is never loaded as a level.
  engine->call(mustFind("LoadingScreen"), "LevelManagerScript.LoadLevel", levels + 1);
  tick(0.5);
  EXPECT_EQ(engine->scenes().currentName(), "MainMenu");
}

// Each button plays its own level, in play order.
TEST_F(MenuTest, LevelButtonsLoadTheirLevel) {
  ASSERT_TRUE(openMenu());
  for (int n = 1; n <= 24; ++n) {
    const auto& calls = button(levelButton(n)).onClick.calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(jsonOf(calls[0].arg), n);
  }
  returningPlayer();
  store.setInt("LevelsCompleat", 1);
  ASSERT_TRUE(reopenMenu());
  click("MainMenu/Play");
  click("SelectionMenu/Campaign");
  button(levelButton(2)).click();
  EXPECT_TRUE(tickUntil([&] { return engine->scenes().currentName() == "Level2"; }, 2));
}

// The world-2 blocker: its button opens at 12 completed levels; exactly the
// price buys the world, stored before the panel goes; too little shows the
// message and changes nothing. Then the campaign button opens world 2.
TEST_F(MenuTest, WorldTwoIsBoughtWithCoinsAfterTwelveLevels) {
  useCampaignOf(24);
  returningPlayer();
  store.setInt("LevelsCompleat", 11);
  ASSERT_TRUE(openMenu());
  EXPECT_TRUE(ui("World2/Blocker").activeSelf());
  EXPECT_FALSE(button("World2/Blocker/Unlock").interactable);

  store.setInt("LevelsCompleat", 12);
  const int cost = ui("World2/Blocker").getComponent<BlockerPanelScript>()->UnlockCost;
  ASSERT_GT(cost, 0);
  EXPECT_EQ(label("World2/Blocker/Price/Cost").text, std::to_string(cost));
  store.setInt("coinsReg", cost - 1);
  ASSERT_TRUE(reopenMenu());
  ASSERT_TRUE(button("World2/Blocker/Unlock").interactable);
  button("World2/Blocker/Unlock").click();
  EXPECT_TRUE(ui("World2/Blocker/NotEnough").activeSelf());
  EXPECT_EQ(store.getInt("coinsReg"), cost - 1);
  EXPECT_EQ(store.getInt("WorldUnlocked", 1), 1);

  store.setInt("coinsReg", cost);
  ASSERT_TRUE(reopenMenu());
  button("World2/Blocker/Unlock").click();
  EXPECT_EQ(store.getInt("coinsReg"), 0);
  EXPECT_EQ(shopScript::NoOfCoins, 0);
  EXPECT_EQ(store.getInt("WorldUnlocked"), 2);
  EXPECT_FALSE(ui("World2/Blocker").activeSelf());

  ASSERT_TRUE(reopenMenu());
  EXPECT_FALSE(ui("World2/Blocker").activeSelf());
  click("MainMenu/Play");
  click("SelectionMenu/Campaign");
  expectAt(at("World2"), {0, 0});
  expectAt(at("World1"), {-1500, 0});
}

// A "WorldUnlocked" that is neither 1 nor 2 leaves the campaign button inert.
TEST_F(MenuTest, CampaignButtonIgnoresUnknownWorlds) {
  returningPlayer();
  for (int world : {0, 7, -1}) {
    SCOPED_TRACE(world);
    store.setInt("WorldUnlocked", world);
    ASSERT_TRUE(reopenMenu());
    click("MainMenu/Play");
    click("SelectionMenu/Campaign");
    expectAt(at("SelectionMenu"), {0, 0});
    expectAt(at("World1"), {1500, 0});
    expectAt(at("World2"), {1500, 0});
  }
}

// Each list opens where the player left it on the last visit.
TEST_F(MenuTest, LevelListsRememberTheirScroll) {
  returningPlayer();
  ASSERT_TRUE(openMenu());
  click("MainMenu/Play");
  click("SelectionMenu/Campaign");
  ui("World1/Bar").getComponent<cs::Scrollbar>()->setValue(0.75f);
  EXPECT_FLOAT_EQ(store.getFloat("Scrollvalue1"), 0.75f);
  click("World1/ToWorld2");
  ui("World2/Bar").getComponent<cs::Scrollbar>()->setValue(0.25f);
  EXPECT_FLOAT_EQ(store.getFloat("Scrollvalue2"), 0.25f);

  ASSERT_TRUE(reopenMenu());
  EXPECT_FLOAT_EQ(ui("World1/Bar").getComponent<cs::Scrollbar>()->value, 0);
  click("MainMenu/Play");
  click("SelectionMenu/Campaign");
  EXPECT_FLOAT_EQ(ui("World1/Bar").getComponent<cs::Scrollbar>()->value, 0.75f);
  click("World1/ToWorld2");
  EXPECT_FLOAT_EQ(ui("World2/Bar").getComponent<cs::Scrollbar>()->value, 0.25f);
  // A damaged value is read as the start of the list.
  store.setFloat("Scrollvalue1", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(reopenMenu());
  click("MainMenu/Play");
  click("SelectionMenu/Campaign");
  EXPECT_FLOAT_EQ(ui("World1/Bar").getComponent<cs::Scrollbar>()->value, 0);
}

// A level that sends the player to world 2 opens its list once, where the
// player left it (it once opened at the top after the last level, the boss
// scrolled out of sight); the next visit starts on the main menu again.
TEST_F(MenuTest, ShowWorldTwoOpensWorldTwoOnce) {
  returningPlayer();
  store.setFloat("Scrollvalue2", 1);
  LevelManagerScript::ShowWorldTwoPanel = 1;
  ASSERT_TRUE(openMenu());
  EXPECT_EQ(LevelManagerScript::ShowWorldTwoPanel, 0);
  tick(0.4);
  EXPECT_FLOAT_EQ(ui("World2/Bar").getComponent<cs::Scrollbar>()->value, 1);
  expectAt(at("World2"), {0, 0});
  expectAt(at("World1"), {-1500, 0});
  expectAt(at("MainMenu"), {-1500, 0});
  expectAt(at("SelectionMenu"), {-1500, 0});
  ASSERT_TRUE(reopenMenu());
  tick(0.4);
  expectAt(at("MainMenu"), {0, 0});
  expectAt(at("World2"), {1500, 0});
}

// Survival opens at 24 completed levels, not at 23.
TEST_F(MenuTest, SurvivalOpensAtTwentyFourLevels) {
  returningPlayer();
  for (int completed : {23, 24}) {
    SCOPED_TRACE(completed);
    store.setInt("LevelsCompleat", completed);
    ASSERT_TRUE(reopenMenu());
    EXPECT_EQ(button("SelectionMenu/Survival").interactable, completed >= 24);
    EXPECT_EQ(ui("SelectionMenu/SurvivalLocked").activeSelf(), completed < 24);
  }
}

// "Next level" on the last level led into the Demo scene, frozen: it now
// goes back to the menu, on the level list of that level's world, whatever
// the number of levels.
TEST_F(MenuTest, NextAfterTheLastLevelOpensTheLevelList) {
  returningPlayer();
  store.setInt("WorldUnlocked", 2);
  for (int levels : {5, 20}) {
    SCOPED_TRACE(levels);
    useCampaignOf(levels);
    std::string error;
    ASSERT_TRUE(engine->scenes().loadNow(*engine->scenes().byIndex(levels), error)) << error;
    frames(1);
    engine->call(mustFind("GameManager"), "LevelManagerScript.LoadNextLevel");
    ASSERT_TRUE(tickUntil([&] { return engine->scenes().currentName() == "MainMenu"; }, 1));
    tick(0.5);
    const char* list = levels > LevelManagerScript::kLevelsPerWorld ? "World2" : "World1";
    expectAt(at(list), {0, 0});
    expectAt(at("MainMenu"), {-1500, 0});
    EXPECT_EQ(LevelManagerScript::ShowWorldOnePanel, 0);
    EXPECT_EQ(LevelManagerScript::ShowWorldTwoPanel, 0);
  }
  // Before the last level, Next still plays the next one.
  std::string error;
  ASSERT_TRUE(engine->scenes().loadList(error)) << error;
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  engine->call(mustFind("GameManager"), "LevelManagerScript.LoadNextLevel");
  EXPECT_TRUE(tickUntil([&] { return engine->scenes().currentName() == "Level2"; }, 2));
}

}  // namespace
