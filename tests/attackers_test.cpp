// Melee trolls, spell casters, missile launchers and the troll's attack zone,
// on the real engine with the game's own templates and animations.
#include <gtest/gtest.h>

#include "game/enemies/enemy_shooting_straight.h"
#include "game/enemies/rakshas_walk.h"
#include "game/enemies/raycast_troll.h"
#include "game/player/player_death_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

// A weightless hero that stays where a test puts it.
json hero(cs::Vec2 at, int colliders = 1) {
  json comps = json::array({{{"type", "RigidBody"}, {"gravityScale", 0}, {"freezeRotation", true}},
                            {{"type", "AnimationController"}, {"controller", "hero"}},
                            {{"type", "PlayerDeathScript"}}, {{"type", "HeroSounds"}}});
  for (int i = 0; i < colliders; ++i)
    comps.push_back({{"type", "BoxCollider"}, {"size", {0.8, 0.9}}, {"offset", {0, 0.45 + i * 0.1}}});
  return {{"name", "Hero"}, {"tag", "Player"}, {"layer", "Player"}, {"position", {at.x, at.y}}, {"components", comps}};
}
json floor() {
  return {{"name", "Floor"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {0, -0.5}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", {60, 1}}}})}};
}
json instance(const std::string& templ, const std::string& name, cs::Vec2 at, json set = json::object()) {
  json o = {{"template", templ}, {"name", name}, {"position", {at.x, at.y}}};
  if (!set.empty()) o["set"] = set;
  return o;
}

class AttackersTest : public EngineFixture {
 protected:
  cs::AnimationController& anim(const std::string& name) { return component<cs::AnimationController>(name); }
  bool damaged() { return anim("Hero").getBool("damaged"); }
  int countNamed(const std::string& name) const {
    int n = 0;
    for (cs::GameObject* o : engine->objects()) n += !o->destroyed() && o->name() == name;
    return n;
  }
};

// A troll whose attack ray keeps finding the hero attacks again in the very
// frame after each end of attack, and never walks in between.
TEST_F(AttackersTest, TrollAttacksAgainInTheFrameAfterEachEnd) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(), instance("troll", "Troll", {0, 0}), hero({1.5f, 0})})}}));
  RayCast_Troll& troll = component<RayCast_Troll>("Troll");
  frames(1);
  ASSERT_TRUE(anim("Troll").getBool("TrollAttacking"));
  int ends = 0;
  for (int f = 0; f < 200; ++f) {
    frames(1);
    if (!anim("Troll").getBool("TrollAttacking")) {
      ++ends;
      frames(1);
      EXPECT_TRUE(anim("Troll").getBool("TrollAttacking")) << "frame after end " << ends;
    }
    EXPECT_FALSE(component<Rakshas_walk>("Troll").enabled());
    EXPECT_EQ(component<cs::RigidBody>("Troll").velocity().x, 0);
  }
  EXPECT_GE(ends, 3);
  EXPECT_TRUE(troll.isPlayerinRange);
}

// The strike lands on the hit circle at the moment of the blow, even when
// the hero has left the ray since the swing began; the end of that attack
// then lets the troll walk again.
TEST_F(AttackersTest, StrikeLandsAfterTheHeroLeftTheRay) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(), instance("troll", "Troll", {0, 0}), hero({1.5f, 0})})}}));
  ASSERT_TRUE(tickUntil([&] { return anim("Troll").getBool("TrollAttacking"); }, 0.5));
  mustFind("Hero").setPosition({1.5f, 1.0f});  // above the ray, inside the circle
  frames(2);
  EXPECT_FALSE(component<RayCast_Troll>("Troll").isPlayerinRange);
  EXPECT_FALSE(damaged());
  ASSERT_TRUE(tickUntil([&] { return damaged(); }, 0.6));
  ASSERT_TRUE(tickUntil([&] { return !anim("Troll").getBool("TrollAttacking"); }, 0.6));
  EXPECT_TRUE(component<Rakshas_walk>("Troll").enabled());
  frames(1);
  EXPECT_FALSE(anim("Troll").getBool("TrollAttacking"));
}

// Far ahead but beyond the attack ray: the troll knows where the hero is
// (for a turn when shot) but does not attack.
TEST_F(AttackersTest, TrollSeesFarButAttacksNear) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(), instance("troll", "Troll", {0, 0}), hero({10, 0})})}}));
  tick(1.0);
  RayCast_Troll& troll = component<RayCast_Troll>("Troll");
  EXPECT_TRUE(troll.isplayerInfrot);
  EXPECT_FALSE(troll.isPlayerinRange);
  EXPECT_FALSE(anim("Troll").getBool("TrollAttacking"));
}

// The zone above a troll answers only the lower-case "player" tag, which the
// hero carries on its sensor child; the hero's own "Player" does nothing.
TEST_F(AttackersTest, OverheadZoneAnswersTheLowerCaseTag) {
  for (const char* tag : {"player", "Player"}) {
    SCOPED_TRACE(tag);
    json sensor = {{"name", "Sensor"}, {"tag", tag}, {"layer", "Sense"}, {"position", {1, 2.6}},
                   {"components", json::array({{{"type", "RigidBody"}, {"gravityScale", 0}},
                                               {{"type", "BoxCollider"}, {"size", {0.5, 0.5}}, {"isTrigger", true}}})}};
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(), instance("troll", "Troll", {0, 0}), sensor})}}));
    tick(0.1);
    EXPECT_EQ(anim("Troll").getBool("TrollAttacking"), std::string(tag) == "player");
  }
}

// The real hero's sensor child sets the zone off.
TEST_F(AttackersTest, HeroSensorStartsTheTrollsSwing) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(), instance("troll", "Troll", {0, 0}),
                                                      instance("hero", "Hero", {1.0f, 2.2f})})}}));
  tick(0.1);
  EXPECT_TRUE(anim("Troll").getBool("TrollAttacking"));
}

// A caster facing the hero all the time casts once per attack animation
// plus its pause: two spells 5 s plus the cast (0.7 s) apart, none between.
TEST_F(AttackersTest, CasterCastsOncePerAnimationPlusItsPause) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(),
      instance("wizard", "Wizard", {0, 0}, {{"EnemyShootingStraight", {{"attackFrequency", 5}}}}), hero({4, 0})})}}));
  component<PlayerDeathScript>("Hero").NoDamage = true;  // orbs still end on the hero
  std::vector<double> casts;
  bool wasWaiting = false;
  for (double t = 0; t < 13; t += kFrame) {
    frames(1);
    const bool resting = anim("Wizard").getBool("WizIdle");
    if (resting && !wasWaiting) casts.push_back(engine->time().time());
    if (resting) {
      EXPECT_FALSE(anim("Wizard").getBool("TrollAttacking"));
      EXPECT_FALSE(component<Rakshas_walk>("Wizard").enabled());
    }
    wasWaiting = resting;
  }
  ASSERT_EQ(casts.size(), 3u);
  for (size_t i = 1; i < casts.size(); ++i) EXPECT_NEAR(casts[i] - casts[i - 1], 5.7, 2.5 * kFrame);
}

// A launcher launches at once at creation, one missile per target collider
// in its circle, from its own position; nothing in range, nothing launched.
TEST_F(AttackersTest, LauncherLaunchesAtOnceOnePerCollider) {
  struct Case {
    float heroX;
    int colliders;
    int missiles;
  } cases[] = {{4, 1, 1}, {4, 2, 2}, {20, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heroX << " " << c.colliders);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(), hero({c.heroX, 0}, c.colliders),
                                                        instance("launcher", "Launcher", {0, 0.5f})})}}));
    frames(1);
    EXPECT_EQ(countNamed("Missile"), c.missiles);
    for (cs::GameObject* o : engine->objects())
      if (o->name() == "Missile") {
        EXPECT_EQ(o->position(), mustFind("Launcher").position());
      }
  }
}

// Walking into a troll, a caster or a tank hurts the hero, from behind too,
// where no attack aims: their hurt boxes once sat inside their solid bodies,
// so a hero could push them along unharmed.
TEST_F(AttackersTest, WalkingIntoAnAttackerHurts) {
  for (const char* templ : {"troll", "wizard", "tank"}) {
    SCOPED_TRACE(templ);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({floor(), instance(templ, "Foe", {0, 0}), hero({-3, 0})})}}));
    component<cs::RigidBody>("Hero").setVelocity({4, 0});
    EXPECT_TRUE(tickUntil([&] { return damaged(); }, 1.5));
  }
}

}  // namespace
