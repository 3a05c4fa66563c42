// The campaign's coin economy, read from the levels themselves on the real
// engine: a player who collects most of world one's coins can buy world two
// and a few extra lives, yet world one does not hold all the coins.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/level/coins_script.h"
#include "game/level/surprise_block_script.h"
#include "game/menus/blocker_panel_script.h"
#include "game/menus/shop_script.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/spawn_rules.h"
#include "support/engine_fixture.h"

namespace {

// "Most" of a world's coins: what a good first run collects.
constexpr double kMostCoins = 0.8;
// The extra lives (at the shop's rising prices) such a player affords on
// top of world two.
constexpr int kAffordableLives = 2;
// World two is a real purchase: it takes at least this share of world one.
constexpr double kLeastShareForWorldTwo = 0.25;
// World one holds less than this share of the campaign's coins.
constexpr double kMostWorldOneHolds = 0.5;

class CoinEconomyTest : public cs::test::EngineFixture {
 protected:
  // What one pickup made from the template pays.
  int coinValue(const cs::TemplateRef& coin) {
    if (!coin) return 0;
    cs::GameObject* made = engine->instantiate(*coin, cs::Vec3{0, -1000, 0});
    const CoinsScript* script = made ? made->getComponent<CoinsScript>() : nullptr;
    const int value = script ? script->CoinsAdd : 0;
    if (made) engine->destroyImmediate(*made);
    return value;
  }

  // Every coin a player can collect in the loaded level: coins lying
  // about, coin blocks knocked out (their knocks are drawn when the level
  // starts), and the showers between a wave level's waves (less the hearts
  // that come down instead, on average).
  double levelCoins() {
    double total = 0;
    for (cs::GameObject* o : engine->objects()) {
      if (const CoinsScript* coin = o->getComponent<CoinsScript>()) total += coin->CoinsAdd;
      if (const SurpriseBlockScript* block = o->getComponent<SurpriseBlockScript>(); block && block->isCoins)
        total += block->allowedCount * coinValue(block->Surprise);
      if (const SpawnManager* waves = o->getComponent<SpawnManager>(); waves && waves->waves.size() > 1)
        total += static_cast<double>(waves->waves.size() - 1) * waves::kShowerPickups *
                 (waves::kHeartOdds - 1) / waves::kHeartOdds * coinValue(waves->coin);
    }
    return total;
  }
};

// "LevelN" is in world one for N <= 12, whichever levels have landed yet.
int worldOf(const std::string& levelName) { return std::stoi(levelName.substr(5)) <= 12 ? 1 : 2; }

// Pins an UnlockCost (or a shop price) out of step with the coins the
// levels hold, either way, and a world one that holds most coins of the game.
TEST_F(CoinEconomyTest, MostOfWorldOneBuysWorldTwoAndAFewLives) {
  std::map<int, double> coins;
  std::map<std::string, double> perLevel;
  for (const cs::SceneEntry& entry : engine->scenes().list()) {
    if (!entry.level) continue;
    ASSERT_EQ(entry.name.rfind("Level", 0), 0u) << entry.name;
    ASSERT_TRUE(loadSceneNamed(entry.name));
    perLevel[entry.name] = levelCoins();
    EXPECT_GT(perLevel[entry.name], 0) << entry.name << " has no coins";
    coins[worldOf(entry.name)] += perLevel[entry.name];
  }
  ASSERT_TRUE(loadSceneNamed("MainMenu"));
  int unlockCost = -1;
  for (cs::GameObject* o : engine->objects())
    if (const BlockerPanelScript* blocker = o->getComponent<BlockerPanelScript>()) unlockCost = blocker->UnlockCost;
  ASSERT_GT(unlockCost, 0) << "no world-two blocker in the main menu";

  int lives = 0;
  for (int bought = 0; bought < kAffordableLives; ++bought) lives += shopScript::priceAfter(bought);
  const double mostOfWorldOne = kMostCoins * coins[1];
  std::string table;
  for (const auto& [name, n] : perLevel) table += name + " " + std::to_string(static_cast<int>(n)) + "\n";
  EXPECT_GE(mostOfWorldOne, unlockCost + lives)
      << "80% of world one's " << coins[1] << " coins does not buy world two (" << unlockCost << ") and "
      << kAffordableLives << " lives (" << lives << ")\n" << table;
  EXPECT_GE(unlockCost, kLeastShareForWorldTwo * coins[1])
      << "world two (" << unlockCost << ") is bought with a small part of world one's " << coins[1] << " coins";
  EXPECT_LT(coins[1], kMostWorldOneHolds * (coins[1] + coins[2]))
      << "world one holds " << coins[1] << " of " << coins[1] + coins[2] << " coins\n" << table;
}

}  // namespace
