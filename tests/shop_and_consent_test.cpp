// The shop, the one-time coin conversion, the age question, the grown-ups'
// sum, the music switcher and the options screen, on the real menu scene.
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/shop_script.h"
#include "game/player/player_death_script.h"
#include "menu_support.h"
#include "platform/core/services.h"
#include "platform/media/music_source.h"
#include "platform/saves/live_options.h"
#include "platform/stats/usage_statistics.h"

namespace {

class ShopTest : public cs::test::MenuFixture {
 protected:
  void SetUp() override { returningPlayer(); }
  // The shop with `coins` after `bought` extra lives.
  void shopWith(int coins, int bought) {
    store.setInt("OneTimeMultiply", 1);
    store.setInt("coinsReg", coins);
    store.setInt("AddToLife", bought);
    ASSERT_TRUE(reopenMenu());
  }
  cs::Button& buy() const { return button("ShopMenu/Buy"); }
  std::string caption() const { return label("ShopMenu/Buy/Caption").text; }
  float lives() const { return ui("ShopMenu/Lives").getComponent<cs::Slider>()->value; }
};

// The price table: 500 x bought + 500, affordable at exactly the price and
// not one coin below; lives shown are bought + 3.
TEST_F(ShopTest, PriceTable) {
  for (int b = 0; b <= 6; ++b) {
    SCOPED_TRACE(b);
    const int price = 500 * b + 500;
    shopWith(price, b);
    EXPECT_TRUE(buy().interactable);
    EXPECT_EQ(caption(), std::to_string(price));
    EXPECT_FLOAT_EQ(lives(), b + 3);
    EXPECT_EQ(label("ShopMenu/LivesCount/Count").text, std::to_string(b + 3));
    shopWith(price - 1, b);
    EXPECT_FALSE(buy().interactable);
    EXPECT_EQ(caption(), std::to_string(price));
  }
}

// Seven purchases reach 10 lives: "max" and disabled whatever the balance.
TEST_F(ShopTest, SeventhPurchaseReachesMax) {
  shopWith(14000 + 99999, 0);
  for (int i = 0; i < 7; ++i) buy().click();
  EXPECT_EQ(store.getInt("AddToLife"), 7);
  EXPECT_EQ(store.getInt("coinsReg"), 99999);
  EXPECT_FLOAT_EQ(lives(), 10);
  EXPECT_EQ(caption(), "max");
  EXPECT_FALSE(buy().interactable);
  buy().click();
  EXPECT_EQ(store.getInt("AddToLife"), 7);
}

// 1200 coins at b = 1: 200 left, 2 bought, 5 lives, 1500 on a locked
// button; both values are in the store by the time the panel shows them.
TEST_F(ShopTest, PurchaseIsStoredBeforeItShows) {
  shopWith(1200, 1);
  buy().click();
  EXPECT_EQ(store.getInt("coinsReg"), 200);
  EXPECT_EQ(store.getInt("AddToLife"), 2);
  EXPECT_EQ(shopScript::NoOfCoins, 200);
  EXPECT_FLOAT_EQ(lives(), 5);
  EXPECT_EQ(caption(), "1500");
  EXPECT_FALSE(buy().interactable);
  frames(1);
  EXPECT_EQ(label("ShopMenu/Coins/Count").text, "200");
}

// Damaged saves: a huge or negative count of lives bought, a negative
// balance. Nothing opens that the rules do not give, and the hero never
// starts with more than 10 lives or fewer than 3.
TEST_F(ShopTest, DamagedValuesNeverSellOrGiveMore) {
  struct Case { int coins, bought; bool open; const char* caption; int heroLives; };
  const Case cases[] = {{1 << 30, 2147483647, false, "max", 10},
                        {0, -50, false, "500", 3},
                        {-700, 0, false, "500", 3},
                        {500, -3, true, "500", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bought);
    shopWith(c.coins, c.bought);
    EXPECT_EQ(buy().interactable, c.open);
    EXPECT_EQ(caption(), c.caption);
    PlayerDeathScript::noOfLives = 0;
    ASSERT_TRUE(loadSceneNamed("Level1"));
    frames(1);
    EXPECT_EQ(PlayerDeathScript::noOfLives, c.heroLives);
  }
  // A call that comes past the locked button is refused.
  shopWith(100, 0);
  engine->call(ui("ShopMenu"), "shopScript.OnBuy");
  EXPECT_EQ(store.getInt("coinsReg"), 100);
  EXPECT_EQ(store.getInt("AddToLife"), 0);
}

// The old balance is multiplied once, before the shop reads it; 0 only
// gets the flag; a huge balance saturates instead of wrapping.
TEST_F(ShopTest, OneTimeConversion) {
  struct Case { int before, after; bool logs; };
  for (const Case c : {Case{37, 370, true}, Case{0, 0, false}, Case{300000000, 2147483647, true}}) {
    SCOPED_TRACE(c.before);
    log.clear();
    store.setInt("OneTimeMultiply", 0);
    store.setInt("coinsReg", c.before);
    ASSERT_TRUE(reopenMenu());
    EXPECT_EQ(store.getInt("coinsReg"), c.after);
    EXPECT_EQ(store.getInt("OneTimeMultiply"), 1);
    EXPECT_EQ(shopScript::NoOfCoins, c.after);
    EXPECT_EQ(logged("sucess"), c.logs);
    ASSERT_TRUE(reopenMenu());
    EXPECT_EQ(store.getInt("coinsReg"), c.after);
  }
}

// Records the order of the switches.
class SwitchLog : public cs::LocalUsageStatistics {
 public:
  void setDeviceStatistics(bool on) override { calls.push_back(std::string("device ") + (on ? "on" : "off")); LocalUsageStatistics::setDeviceStatistics(on); }
  void setLimitUserTracking(bool on) override { calls.push_back(std::string("limit ") + (on ? "on" : "off")); LocalUsageStatistics::setLimitUserTracking(on); }
  void setEnabled(bool on) override { calls.push_back(std::string("service ") + (on ? "on" : "off")); LocalUsageStatistics::setEnabled(on); }
  std::vector<std::string> calls;
};

class AgeTest : public cs::test::MenuFixture {
 protected:
  AgeTest() {
    engine->services().statsOwner = stats;
    engine->services().stats = stats.get();
  }
  std::shared_ptr<SwitchLog> stats = std::make_shared<SwitchLog>();
};

// Minus goes down to 1 and no lower; plus has no limit.
TEST_F(AgeTest, MinusStopsAtOne) {
  ASSERT_TRUE(openMenu());
  for (const char* shown : {"4", "3", "2", "1", "1"}) {
    button("AgePanel/Minus").click();
    EXPECT_EQ(label("AgePanel/Age").text, shown);
  }
  EXPECT_EQ(store.getInt("PlayerAge"), 1);
  button("AgePanel/Plus").click();
  EXPECT_EQ(label("AgePanel/Age").text, "2");
}

// 13 switches statistics off (in this order) and closes; 14 only closes.
TEST_F(AgeTest, ThirteenSwitchesStatisticsOffFourteenDoesNot) {
  struct Case { int age; bool statsOn; };
  for (const Case c : {Case{13, false}, Case{14, true}}) {
    SCOPED_TRACE(c.age);
    store.setInt("PlayerAge", 0);
    stats->calls.clear();
    stats->setEnabled(true);
    stats->setDeviceStatistics(true);
    stats->setLimitUserTracking(false);
    stats->calls.clear();
    ASSERT_TRUE(reopenMenu());
    while (store.getInt("PlayerAge") < c.age) button("AgePanel/Plus").click();
    button("AgePanel/Confirm").click();
    EXPECT_FALSE(ui("AgePanel").activeSelf());
    EXPECT_EQ(stats->enabled(), c.statsOn);
    if (!c.statsOn) EXPECT_EQ(stats->calls, (std::vector<std::string>{"device off", "limit on", "service off"}));
    else EXPECT_TRUE(stats->calls.empty());
  }
}

// A later start with age 9: statistics off and the panel gone before the
// first frame; events are no longer counted.
TEST_F(AgeTest, LaterStartAppliesTheAgeBeforeTheFirstFrame) {
  store.setInt("PlayerAge", 9);
  stats->record("before");
  ASSERT_TRUE(loadSceneNamed("MainMenu"));
  EXPECT_FALSE(ui("AgePanel").activeSelf());
  EXPECT_FALSE(stats->enabled());
  EXPECT_FALSE(stats->deviceStatistics());
  EXPECT_TRUE(stats->limitUserTracking());
  stats->record("after");
  EXPECT_EQ(stats->count("before"), 1);
  EXPECT_EQ(stats->count("after"), 0);
}

// The sum's form, its right answer, and the wrong ones that leave it.
TEST_F(AgeTest, QuestionGateOpensOnTheRightSumOnly) {
  returningPlayer();
  ASSERT_TRUE(openMenu());
  const std::regex form(R"(([1-9]) \+ ([1-9]) =)");
  for (int round = 0; round < 20; ++round) {
    click("MainMenu/Info");
    const std::string q = label("InfoMenu/Gate/Question").text;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(q, m, form)) << q;
    const int sum = std::stoi(m[1]) + std::stoi(m[2]);
    auto& field = *ui("InfoMenu/Gate/Answer").getComponent<cs::InputField>();
    EXPECT_EQ(field.text, "");
    for (const std::string& wrong : {std::to_string(sum + 1), std::string("abc"), std::string(""), std::to_string(sum) + "x"}) {
      field.setText(wrong);
      button("InfoMenu/Gate/OK").click();
      EXPECT_TRUE(ui("InfoMenu/Gate").activeSelf()) << wrong;
      EXPECT_EQ(label("InfoMenu/Gate/Question").text, q);
    }
    field.setText(std::to_string(sum));
    field.endEdit();
    EXPECT_FALSE(ui("InfoMenu/Gate").activeSelf());
    ASSERT_TRUE(reopenMenu());
  }
}

// Keeps the music calls it gets.
class MusicLog : public cs::AudioDriver {
 public:
  int play(const std::string&, float, bool) override { return -1; }
  void stop(int) override {}
  bool playing(int) const override { return false; }
  void playMusic(const std::string& file, bool) override { calls.push_back("play " + file); on = true; }
  void stopMusic() override { calls.push_back("stop"); on = false; }
  bool musicPlaying() const override { return on; }
  std::vector<std::string> calls;
  bool on = false;
};

class MusicTest : public cs::test::MenuFixture {
 protected:
  ~MusicTest() override { engine->services().audio = nullptr; }
  void call(const std::string& op) { engine->call(mustFind("Music"), "audioManager." + op); }
  cs::MusicSource& track(const std::string& name) { return *mustFind("Music").findChild(name)->getComponent<cs::MusicSource>(); }
  MusicLog driver;
};

// Playing the track that plays restarts it; boss then dungeon leaves only
// the dungeon theme.
TEST_F(MusicTest, OneTrackAtATime) {
  returningPlayer();
  engine->services().audio = &driver;
  ASSERT_TRUE(openMenu());
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"play intro.ogg"}));
  driver.calls.clear();
  call("PlayIntroAudio");
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"stop", "play intro.ogg"}));
  driver.calls.clear();
  call("PlayBossAudio");
  call("PlayDungeonAudio");
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"stop", "play boss.ogg", "stop", "play dungeon.ogg"}));
  EXPECT_FALSE(track("Boss").isPlaying());
  EXPECT_TRUE(track("Dungeon").isPlaying());
  for (const char* other : {"Intro", "Jungle", "Iceland", "Desert", "Mushroom", "Grassland"}) EXPECT_FALSE(track(other).isPlaying());
}

// A scene that starts with the track already playing lets it go on; one
// with another track switches.


// A scene that starts with the track already playing lets it go on instead
// of restarting it; a scene with another track switches.
TEST_F(MusicTest, MusicGoesOnAcrossSceneLoadsWithTheSameTrack) {
  returningPlayer();
  engine->services().audio = &driver;
  ASSERT_TRUE(openMenu());
  driver.calls.clear();
  engine->scenes().load(std::string("MainMenu"));
  frames(2);
  EXPECT_TRUE(driver.calls.empty()) << driver.calls.front();
  EXPECT_TRUE(track("Intro").isPlaying());
  engine->scenes().load(std::string("Level1"));
  frames(2);
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"play grassland.ogg"}));
}

// The title screen was silent at the first start: the window's sound came
// after the menu had asked for its track. The track starts when it comes.
TEST_F(MusicTest, IntroPlaysWhenSoundComesAfterTheMenu) {
  ASSERT_TRUE(openMenu());
  engine->services().audio = &driver;
  cs::startMusicOnNewDriver(engine->services());
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"play intro.ogg"}));
  EXPECT_TRUE(track("Intro").isPlaying());
}

// Level 5's skeleton arena switches to the boss theme as the hero walks in.
TEST_F(MusicTest, ArenaZoneSwitchesToTheBossTheme) {
  engine->services().audio = &driver;
  ASSERT_TRUE(loadSceneNamed("Level5"));
  frames(1);
  EXPECT_TRUE(track("Jungle").isPlaying());
  mustFind("Hero").setPosition({60, 0.2f, 0});
  frames(3);
  EXPECT_TRUE(track("Boss").isPlaying());
  EXPECT_FALSE(track("Jungle").isPlaying());
}

class OptionsTest : public cs::test::MenuFixture {};

// Every control changes the live options, which are saved at once and
// handed to the window to apply.
TEST_F(OptionsTest, ChangesAreSavedAtOnceAndApplied) {
  returningPlayer();
  const auto file = std::filesystem::temp_directory_path() / ("catstep-options-" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  auto live = std::make_shared<cs::LiveOptions>(log, file);
  engine->services().optionsOwner = live;
  engine->services().options = live.get();
  int applied = 0;
  live->setListener([&](const cs::PlayerOptions&) { ++applied; });
  ASSERT_TRUE(openMenu());
  button("MainMenu/Options").click();
  ASSERT_TRUE(ui("Options").activeSelf());
  ui("Options/Music").getComponent<cs::Slider>()->setValue(0.25f);
  ui("Options/Effects").getComponent<cs::Slider>()->setValue(0.5f);
  ui("Options/TouchSize").getComponent<cs::Slider>()->setValue(1.5f);
  ui("Options/TouchOpacity").getComponent<cs::Slider>()->setValue(0.3f);
  for (const char* toggle : {"Fullscreen", "Scaling", "Shake", "Flashes"}) button(std::string("Options/") + toggle).click();
  EXPECT_EQ(applied, 8);
  EXPECT_EQ(label("Options/Flashes/Caption").text, "Flashes: off");
  const cs::PlayerOptions saved = cs::PlayerOptions::load(file, log);
  EXPECT_FLOAT_EQ(saved.musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(saved.effectsVolume, 0.5f);
  EXPECT_FLOAT_EQ(saved.touchSize, 1.5f);
  EXPECT_FLOAT_EQ(saved.touchOpacity, 0.3f);
  EXPECT_TRUE(saved.fullscreen);
  EXPECT_TRUE(saved.integerScaling);
  EXPECT_FALSE(saved.screenShake);
  EXPECT_FALSE(saved.flashes);
  button("Options/Back").click();
  EXPECT_FALSE(ui("Options").activeSelf());
  // The pause panel has the same screen.
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  engine->call(mustFind("GameManager"), "GameCanvasManager.OnPaused");
  cs::GameObject& pause = *mustFind("GameManager").findChild("PausePanel");
  pause.findChild("Options")->getComponent<cs::Button>()->click();
  cs::GameObject& panel = *mustFind("GameManager").findChild("Options");
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.findChild("Music")->getComponent<cs::Slider>()->value, 0.25f);
  std::filesystem::remove(file);
}

}  // namespace
