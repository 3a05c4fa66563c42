// Walkers: the small walker's turn guard, the patrol walker's double turn,
// and the skeleton's facing checks.
#include <gtest/gtest.h>

#include "game/enemies/rakshas_walk.h"
#include "game/enemies/skeleton_controll2.h"
#include "game/enemies/small_enemy_sc.h"
#include "platform/animation/animation_controller.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

json walker(const std::string& type, json fields, const std::string& controller) {
  fields["type"] = type;
  return {{"name", "W"}, {"tag", "enemy"}, {"layer", "enemy"}, {"position", {0, 5}},
          {"components", json::array({{{"type", "RigidBody"}, {"gravityScale", 0}, {"freezeRotation", true}},
                                      {{"type", "AnimationController"}, {"controller", controller}}, fields})},
          {"children", json::array({{{"name", "Wall"}, {"position", {0, 0}}}, {{"name", "Foot"}, {"position", {0.4, -0.5}}}})}};
}
json wall(const std::string& name, float x) {
  return {{"name", name}, {"tag", "ground"}, {"layer", "ground"}, {"position", {x, 5}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {0.2, 4}}}})}};
}

class WalkerTest : public EngineFixture {};

// Two turn requests closer than 0.2 s: the first turns, the second stops the
// walker for good with "idle"; farther apart both turn.
TEST_F(WalkerTest, TurnGuardStopsAQuickSecondTurn) {
  struct Case {
    double gap;
    bool stops;
  } cases[] = {{0.15, true}, {0.25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({walker("SmallEnemySc", {{"myanimator", "W"}}, "walker")})}}));
    frames(1);
    SmallEnemySc& w = component<SmallEnemySc>("W");
    w.OnTurn();
    EXPECT_TRUE(mustFind("W").rotation().turned);
    tick(c.gap);
    w.OnTurn();
    EXPECT_EQ(w.stopTurning, c.stops);
    EXPECT_EQ(component<cs::AnimationController>("W").getBool("idle"), c.stops);
    EXPECT_EQ(mustFind("W").rotation().turned, c.stops);
  }
}

// Asks the walker "W" to turn in two physics steps `apart` steps apart,
// starting `first` steps after its own start.
class TurnAsker : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "TurnAsker";
  static void describe(cs::Describe<TurnAsker>& d) { d.field("first", &TurnAsker::first).field("apart", &TurnAsker::apart); }
  int first = 0, apart = 10;
  void onPhysicsStep() override {
    if (step == first || step == first + apart)
      engine().find("W")->getComponent<SmallEnemySc>()->OnTurn();
    ++step;
  }

 private:
  int step = 0;
};

// Two turn requests exactly ten physics steps (0.2 s) apart both turn,
// whatever the step they start at: with a float clock 0.42 - 0.22 came out
// as 0.19999999 and the walker stopped for good about 40 % of the time.
TEST_F(WalkerTest, TurnsTenStepsApartAreExactlyTheGuardApart) {
  types.add<TurnAsker>("TurnAsker");
  for (int first = 0; first < 60; first += 3) {
    SCOPED_TRACE("first request at step " + std::to_string(first));
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({walker("SmallEnemySc", {{"myanimator", "W"}}, "walker"),
                                                        {{"name", "Asker"}, {"components", json::array({{{"type", "TurnAsker"}, {"first", first}}})}}})}}));
    tick(0.1 + (first + 12) / 50.0);
    SmallEnemySc& w = component<SmallEnemySc>("W");
    EXPECT_FALSE(w.stopTurning);
    EXPECT_FALSE(mustFind("W").rotation().turned) << "two half-turns face the walker back";
  }
}

// Ledge ray missing and wall ray hitting in one step make two half-turns:
// the walker keeps its facing.
TEST_F(WalkerTest, PatrolWalkerWithBothRaysKeepsFacing) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({walker("Rakshas_walk", {{"onground", true}, {"speed", 2}, {"groundCheck", "W/Foot"},
                                                                               {"wallCheck", "W/Wall"}, {"ground", {"ground"}}}, "patrol"),
                                                      wall("L", -0.7f), wall("R", 0.7f)})}}));
  for (int i = 0; i < 10; ++i) {
    frames(1);
    EXPECT_FALSE(mustFind("W").rotation().turned);
  }
}

// Each call of Inrange starts its own once-a-second chain: two chains half a
// second apart turn the walker every half second.
TEST_F(WalkerTest, InrangeChainsAddUp) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({walker("SkeletonControll2", {{"ground", {"ground"}}}, "skeleton")})}}));
  frames(1);
  SkeletonControll2& s = component<SkeletonControll2>("W");
  s.Inrange();
  EXPECT_TRUE(component<cs::AnimationController>("W").getBool("Walking"));
  tick(0.5);
  s.Inrange();
  tick(0.25);
  EXPECT_FALSE(mustFind("W").rotation().turned);
  const bool expected[] = {true, false, true};  // 1.25, 1.75, 2.25 s after the first call
  for (bool turned : expected) {
    tick(0.5);
    EXPECT_EQ(mustFind("W").rotation().turned, turned);
  }
}

// A walker that meets a wall or a ledge asks to turn once: the guard against
// two quick turns must not take the second ray of the same obstacle for one
// and stop it for good. It turns and walks back the way it came.
TEST_F(WalkerTest, WalkerTurnsOnceAtAWallOrALedgeAndWalksOn) {
  const struct {
    const char* name;
    float floorRight;  // the floor's right end
    bool wall;         // a wall stands at x = 10
  } cases[] = {{"wall", 20, true}, {"ledge", 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json objects = json::array({{{"name", "Floor"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {c.floorRight - 20, -0.5}},
                                 {"components", json::array({{{"type", "BoxCollider"}, {"size", {40, 1}}}})}},
                                {{"template", "walker"}, {"name", "W"}, {"position", {7, 0.1}}}});
    if (c.wall)
      objects.push_back({{"name", "Wall"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {10.5, 3}},
                         {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 6}}}})}});
    ASSERT_TRUE(loadSceneJson({{"objects", objects}}));
    tick(1.5);  // 2 units a second: the walker reaches x = 9.5 and turns
    EXPECT_TRUE(mustFind("W").rotation().turned);
    tick(2);
    EXPECT_FALSE(component<SmallEnemySc>("W").stopTurning);
    EXPECT_FALSE(component<cs::AnimationController>("W").getBool("idle"));
    EXPECT_LT(mustFind("W").position().x, 6) << "walked back";
  }
}

}  // namespace
