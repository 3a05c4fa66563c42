// A small walker met on flat ground: its head trigger hurts the hero that is
// not stomping, whichever of the two walks into the other.
#include "play_loop_support.h"

namespace cs::testing {
namespace {

class WalkerContact : public PlayLoopFixture {};

// The head trigger was narrower than the walker's body, so the two bodies
// stopped before the hero ever touched it: a side-on walker only pushed.
TEST_F(WalkerContact, SideContactCostsALife) {
  const struct {
    const char* name;
    bool walkerFacesHero;  // false: it walks away and the hero runs into it
    float heroAxis;
  } cases[] = {{"walker walks into the standing hero", true, 0}, {"hero runs into the walker", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    types.resetCounters();
    nlohmann::json walker = {{"template", "walker"}, {"name", "Walker"}, {"position", {3, 0}}};
    if (c.walkerFacesHero) walker["rotation"] = {{"turned", true}};
    ASSERT_TRUE(loadLevel(1, nlohmann::json::array({walker})));
    ASSERT_EQ(PlayerDeathScript::noOfLives, 3);
    engine->input().setAxis("Horizontal", c.heroAxis);
    EXPECT_TRUE(tickUntil([] { return PlayerDeathScript::noOfLives == 2; }, 3.0));
    // The hit came from the side, not from above: the walker lives on.
    EXPECT_FALSE(component<AnimationController>("Walker").getBool("dying"));
    engine->input().setAxis("Horizontal", 0);
  }
}

}  // namespace
}  // namespace cs::testing
