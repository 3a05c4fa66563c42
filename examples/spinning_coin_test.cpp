// The coin of docs/adding-a-behaviour.md on the real engine: it spins at its
// design speed, and a hero whose two colliders enter it in the same step
// counts it once; so does a second call by name in the same frame.
#include "spinning_coin.h"
#include "support/engine_fixture.h"

namespace cs::test {
namespace {

class SpinningCoinTest : public EngineFixture {
 protected:
  SpinningCoinTest() {
    types.add<SpinningCoin>("SpinningCoin");
    SpinningCoin::collected = 0;
  }
};

TEST_F(SpinningCoinTest, SpinsThenCountsOnceAndIsGone) {
  ASSERT_TRUE(loadSceneFile(CATSTEP_EXAMPLES "/spinning_coin_scene.json"));
  frames(6);  // a tenth of a second at 240 degrees a second
  EXPECT_NEAR(mustFind("Coin1").localRotation().degrees, 24, 0.01);
  tick(2);
  EXPECT_EQ(SpinningCoin::collected, 1);
  EXPECT_EQ(find("Coin1"), nullptr);
}

TEST_F(SpinningCoinTest, CollectedByNameTwiceInOneFrameCountsOnce) {
  ASSERT_TRUE(loadSceneFile(CATSTEP_EXAMPLES "/spinning_coin_scene.json"));
  frames(1);
  GameObject& coin = mustFind("Coin1");
  engine->call(coin, "SpinningCoin.Collect");
  engine->call(coin, "SpinningCoin.Collect");
  frames(1);
  EXPECT_EQ(SpinningCoin::collected, 1);
}

}  // namespace
}  // namespace cs::test
