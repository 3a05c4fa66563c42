// Flying enemies on the real engine: the movers, the agent-driven facing,
// the attackers' rhythms and cooldowns, and the harm on touch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/face_right_flying_enemy.h"
#include "game/enemies/flying_bee_m_shooting.h"
#include "game/enemies/stationary_flying_enemy2.h"
#include "game/enemies/stationary_flying_enemy_script.h"
#include "game/player/player_death_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/navigation/path_agent.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace {

using cs::Vec2;
using nlohmann::json;

// A kinematic flyer carrying one behaviour.
json flyer(const std::string& name, Vec2 at, json behaviour, json extra = json::array()) {
  json comps = json::array({{{"type", "RigidBody"}, {"bodyType", "kinematic"}},
                            {{"type", "CircleCollider"}, {"radius", 0.4}}, behaviour});
  for (json& c : extra) comps.push_back(c);
  return {{"name", name}, {"tag", "enemy"}, {"layer", "enemy"}, {"position", {at.x, at.y}}, {"components", comps}};
}
// Something tagged "Player" that the flyers can see, without a body.
json marker(Vec2 at) { return {{"name", "Hero"}, {"tag", "Player"}, {"position", {at.x, at.y}}}; }
json navigation() {
  return {{"name", "Navigation"},
          {"components", {{{"type", "PathGrid"}, {"obstacles", {"ground"}}, {"boundsMin", {-20, -10}}, {"boundsMax", {20, 10}}}}}};
}

class FlyersTest : public cs::test::EngineFixture {
 protected:
  void load(json objects) {
    ASSERT_TRUE(loadSceneJson({{"objects", std::move(objects)}}));
    ASSERT_EQ(errorCount(), 0) << log.lines().back().text;
  }
  Vec2 at(const std::string& name) { return mustFind(name).position().xy(); }
  double step() const { return engine->time().fixedDeltaTime(); }
};

// The sine flyer: left at Speed, height exactly on the sine from its start;
// amplitude 0 flies level, Speed 0 bobs in place, and it rises first.
TEST_F(FlyersTest, SineFlyerFollowsItsCurve) {
  struct Case {
    float speed, amplitude, frequency;
  } cases[] = {{3, 0, 2}, {0, 1.5f, 3}, {2, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.amplitude << " " << c.frequency);
    load(json::array({flyer("F", {0, 5},
                            {{"type", "FlyingController"}, {"Speed", c.speed}, {"amplitude", c.amplitude}, {"frequency", c.frequency}})}));
    const double t0 = engine->time().time();
    engine->tick(step());
    engine->tick(step());
    if (c.amplitude > 0) {
      EXPECT_GT(at("F").y, 5);  // rises first
    }
    for (int i = 0; i < 60; ++i) {
      // The last step asked for the sine at its own game time, one step
      // before the clock's time after it.
      const double t = engine->time().fixedTime() - step() - t0;
      EXPECT_NEAR(at("F").y, 5 + c.amplitude * std::sin(t * c.frequency), 1e-3) << i;
      engine->tick(step());
    }
    EXPECT_NEAR(at("F").x, -c.speed * 62 * step(), 1e-3);
  }
}

// Matching height: with offset 1 and the hero at 5 the flyer settles around
// 4, stepping by speedY * dt; exactly level (y + offset == hero) it stays.
TEST_F(FlyersTest, MatchYSettlesAtTheHerosHeightMinusTheOffset) {
  load(json::array({marker({0, 5}), flyer("F", {8, 0}, {{"type", "FlyingControllMatchY"}, {"speedX", 1}, {"speedY", 2}, {"offsetY", 1}})}));
  tick(4);
  const float band = static_cast<float>(2 * step()) + 1e-4f;
  for (int i = 0; i < 20; ++i) {
    engine->tick(step());
    EXPECT_NEAR(at("F").y, 4, band);
  }
  load(json::array({marker({0, 5}), flyer("F", {8, 4}, {{"type", "FlyingControllMatchY"}, {"speedX", 1}, {"speedY", 2}, {"offsetY", 1}})}));
  for (int i = 0; i < 10; ++i) engine->tick(step());
  EXPECT_EQ(at("F").y, 4);
  EXPECT_LT(at("F").x, 8);
}

// The stick-steered flyer: released, it slows to a standstill within a few
// smoothing times.
TEST_F(FlyersTest, StickSteeredFlyerStopsWhenReleased) {
  load(json::array({flyer("F", {0, 0}, {{"type", "FlyingRevidiControll"}, {"MoveSpeed", 6}})}));
  component<cs::RigidBody>("F").setType(cs::BodyType::Dynamic);
  component<cs::RigidBody>("F").setGravityScale(0);
  engine->input().setAxis("Horizontal", 1);
  engine->input().setAxis("Vertical", -1);
  tick(0.5);
  EXPECT_NEAR(component<cs::RigidBody>("F").velocity().x, 6, 0.05f);
  EXPECT_NEAR(component<cs::RigidBody>("F").velocity().y, -6, 0.05f);
  engine->input().setAxis("Horizontal", 0);
  engine->input().setAxis("Vertical", 0);
  tick(0.3);  // six smoothing times
  EXPECT_LT(component<cs::RigidBody>("F").velocity().length(), 0.1f);
}

// The picture faces right from a wished x velocity of exactly 0.03 up, and
// left for anything below, 0 and negative values included.
TEST_F(FlyersTest, FaceRightFromExactlyPointZeroThree) {
  struct Case {
    float speed;
    float targetDx;  // 4 units: the wished velocity is exactly speed
    float scaleX;
  } cases[] = {{0.03f, 4, -1}, {0.0299f, 4, 1}, {0, 4, 1}, {1, -4, 1}, {2, 4, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " toward " << c.targetDx);
    json root = flyer("Bat", {0, 0}, {{"type", "PathAgent"}, {"speed", c.speed}, {"canMove", false}, {"slowdownDistance", 0}},
                      json::array({{{"type", "TargetSetterFlyingEnemy"}}}));
    root["children"] = json::array({{{"name", "Picture"}, {"components", {{{"type", "faceRightFlyingEnemy"}, {"pathAgent", "Bat"}}}}}});
    load(json::array({navigation(), root, marker({c.targetDx, 0})}));
    for (int i = 0; i < 3; ++i) engine->tick(step());
    EXPECT_EQ(component<cs::PathAgent>("Bat").desiredVelocity().x, c.targetDx > 0 ? c.speed : -c.speed);
    EXPECT_EQ(mustFind("Picture").localScale(), (Vec2{c.scaleX, 1}));
  }
}

// A chasing flyer finds its way round a wall to a target that moves.
TEST_F(FlyersTest, ChaserGoesRoundAWallAndFollowsItsTarget) {
  json wall = {{"name", "Wall"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {0, -2}},
               {"components", {{{"type", "BoxCollider"}, {"size", {1, 12}}}}}};
  json bat = flyer("Bat", {-5, 0}, {{"type", "PathAgent"}, {"speed", 6}}, json::array({{{"type", "TargetSetterFlyingEnemy"}}}));
  load(json::array({navigation(), wall, bat, marker({5, 0})}));
  float highest = -100;
  ASSERT_TRUE(tickUntil([&] {
    highest = std::max(highest, at("Bat").y);
    return (at("Bat") - at("Hero")).length() < 0.3f;
  }, 8));
  EXPECT_GT(highest, 4);  // over the wall's top at 4, not through it
  mustFind("Hero").setPosition({5, -4, 0});
  ASSERT_TRUE(tickUntil([&] { return (at("Bat") - at("Hero")).length() < 0.3f; }, 3));
  engine->destroy(mustFind("Hero"));
  frames(2);
  EXPECT_EQ(component<cs::PathAgent>("Bat").desiredVelocity(), (Vec2{0, 0}));
}

// Re-planning is what makes a crowd of chasers expensive. A destination
// far off behind a wall that moves a little must not cost a new search; one
// that moves by more than half the distance must. In open air the agent
// follows its destination into a new cell at once, by a line check.
TEST_F(FlyersTest, ChaserReplansOnlyWhenTheMoveMattersAndFollowsInSight) {
  json wall = {{"name", "Wall"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {0, -2}},
               {"components", {{{"type", "BoxCollider"}, {"size", {1, 12}}}}}};
  json bat = flyer("Bat", {-16, 0}, {{"type", "PathAgent"}, {"speed", 0.5}, {"repathInterval", 0.1}},
                   json::array({{{"type", "TargetSetterFlyingEnemy"}}}));
  load(json::array({navigation(), wall, bat, marker({16, 0})}));
  frames(2);
  const cs::PathGrid& grid = component<cs::PathGrid>("Navigation");
  const long first = grid.searches();
  ASSERT_GE(first, 1);
  mustFind("Hero").setPosition({14, 0, 0});  // 2 units of 32: the plan still holds
  frames(30);
  EXPECT_EQ(grid.searches(), first);
  mustFind("Hero").setPosition({-10, 6, 0});  // round to the bat's side of the wall
  frames(10);
  EXPECT_GT(grid.searches(), first);
  const long inSight = grid.searches();
  const cs::PathAgent& agent = component<cs::PathAgent>("Bat");
  mustFind("Hero").setPosition({-12, 7, 0});
  frames(2);  // a physics step or two
  EXPECT_EQ(grid.searches(), inSight);
  ASSERT_FALSE(agent.corners().empty());
  EXPECT_EQ(agent.corners().back(), (Vec2{-12, 7}));
}

// With offset 0 the first "attack" comes right after creation; the attack
// animation's Shoot clones the projectile at ShootPos.
TEST_F(FlyersTest, BeeAttacksOnItsRhythmAndShoots) {
  json bee = flyer("Bee", {0, 3}, {{"type", "FlyingBeeMShooting"}, {"ShootPos", "Bee/Muzzle"}, {"Projectile", "bee_stinger"},
                                   {"ShootAfter", 2}, {"offset", 0}, {"myAnimator", "Bee"}},
                   json::array({{{"type", "AnimationController"}, {"controller", "flyer_bee"}}, {{"type", "SoundSource"}, {"clip", "jump.wav"}}}));
  bee["children"] = json::array({{{"name", "Muzzle"}, {"position", {0, -0.5}}, {"rotation", -90}}});
  load(json::array({bee}));
  frames(1);
  EXPECT_TRUE(component<cs::AnimationController>("Bee").getTrigger("attack"));
  frames(1);
  EXPECT_EQ(component<cs::AnimationController>("Bee").currentState(), "attack");
  component<FlyingBeeMShooting>("Bee").Shoot();
  cs::GameObject* shot = nullptr;
  for (cs::GameObject* o : engine->objects())
    if (o->name() == "BeeStinger") shot = o;
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->position().xy(), (Vec2{0, 2.5f}));
  EXPECT_FLOAT_EQ(shot->rotation().degrees, -90);
}

// Two calls of Attack within the cooldown give one "Attack"; the attack
// trigger object is off from the first call until AttackFrequency later (on
// frames of 1/8 s, so that the moment is exact).
TEST_F(FlyersTest, HoverAttackCooldown) {
  constexpr double kEighth = 0.125;
  json lantern = flyer("Lantern", {0, 3}, {{"type", "StationaryFlyingEnemy2"}, {"attackTrigger", "Zone"}, {"AttackFrequency", 0.5}},
                       json::array({{{"type", "AnimationController"}, {"controller", "flyer_lantern"}}, {{"type", "SoundSource"}, {"clip", "jump.wav"}}, {{"type", "SimpleWeapon"}}}));
  load(json::array({lantern, {{"name", "Zone"}}}));
  cs::GameObject& zoneObject = mustFind("Zone");
  frames(1, kEighth);
  StationaryFlyingEnemy2& e = component<StationaryFlyingEnemy2>("Lantern");
  cs::AnimationController& anim = component<cs::AnimationController>("Lantern");
  e.Attack();
  EXPECT_FALSE(zoneObject.activeSelf());
  frames(1, kEighth);
  EXPECT_EQ(anim.currentState(), "attack");
  e.Attack();  // during the cooldown: ignored
  EXPECT_FALSE(anim.getTrigger("Attack"));
  frames(2, kEighth);
  EXPECT_FALSE(zoneObject.activeSelf());
  frames(1, kEighth);  // 0.5 s after the first call
  EXPECT_TRUE(zoneObject.activeSelf());
  e.Attack();
  EXPECT_TRUE(anim.getTrigger("Attack"));
}

class HoverZoneTest : public FlyersTest {
 protected:
  // The zone with its enemy beneath, the hero far away: the test hands the
  // zone the hero's real collider at chosen moments, on frames of 1/8 s so
  // that the times are exact.
  void loadZone(bool isFlying = true) {
    json zone = {{"name", "Zone"}, {"layer", "Trigger"}, {"position", {0, 3}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {6, 4}}, {"isTrigger", true}},
                                 {{"type", "StationaryFlyingEnemyScript"}, {"StationaryEnemy", "Zone/Eye"}, {"IsFlying", isFlying}}}},
                 {"children", {{{"name", "Eye"}, {"components", {{{"type", "AnimationController"}, {"controller", "flyer_eye"}}, {{"type", "SoundSource"}, {"clip", "jump.wav"}}, {{"type", "SimpleWeapon"}}}}}}}};
    json hero = {{"name", "Hero"}, {"tag", "Player"}, {"layer", "Player"}, {"position", {100, 100}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {1, 1}}}}}};
    load(json::array({zone, hero}));
    frames(1, kEighth);
  }
  StationaryFlyingEnemyScript& zone() { return component<StationaryFlyingEnemyScript>("Zone"); }
  cs::Collider& heroCollider() { return *mustFind("Hero").getComponent<cs::Collider>(); }
  // Frames of 1/8 s; returns the frames (counted from 1) in which an attack began.
  std::vector<int> attacksOver(int count) {
    std::vector<int> at;
    cs::AnimationController& anim = component<cs::AnimationController>("Eye");
    std::string was = anim.currentState();
    for (int f = 1; f <= count; ++f) {
      frames(1, kEighth);
      if (anim.currentState() == "attack" && was != "attack") at.push_back(f);
      was = anim.currentState();
    }
    return at;
  }
  static constexpr double kEighth = 0.125;
};

// First entry attacks at once; inside, the next attack comes only once more
// than AttackFrequency (2.5 s, 20 frames) has passed: not at frame 20, at 21.
// Leaving and coming back 1 s later waits a full AttackFrequency again.
TEST_F(HoverZoneTest, AttacksOnEntryThenStrictlyAfterTheFrequency) {
  loadZone();
  zone().onTriggerBegin(heroCollider());
  EXPECT_EQ(attacksOver(1), (std::vector<int>{1}));
  EXPECT_EQ(attacksOver(21), (std::vector<int>{20}));  // frame 21 after entry
  zone().onTriggerEnd(heroCollider());
  EXPECT_TRUE(attacksOver(8).empty());  // 1 s outside
  zone().onTriggerBegin(heroCollider());
  EXPECT_EQ(attacksOver(21), (std::vector<int>{21}));
}

// The zone turns to face the hero, not when the hero is exactly level in x,
// and never with IsFlying off.
TEST_F(HoverZoneTest, TurnsTowardTheHero) {
  struct Case {
    bool isFlying;
    float heroX;
    bool turned;
  } cases[] = {{true, 2, true}, {true, -2, false}, {true, 0, false}, {false, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.isFlying << " " << c.heroX);
    loadZone(c.isFlying);
    mustFind("Hero").setPosition({c.heroX, 200, 0});
    zone().onTriggerStay(heroCollider());
    EXPECT_EQ(mustFind("Zone").rotation().turned, c.turned);
    EXPECT_EQ(mustFind("Eye").rotation().turned, c.turned);
  }
}

// Harm on touch: a flyer's body hurts an unprotected hero; a bomb explodes
// on the hero whether or not it is protected, and hurts only the unprotected.
TEST_F(FlyersTest, BodiesAndBombsHurtTheUnprotectedHero) {
  struct Case {
    const char* what;
    bool protectedHero;
  } cases[] = {{"body", false}, {"body", true}, {"bomb", false}, {"bomb", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " protected " << c.protectedHero);
    json floor = {{"name", "Floor"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {0, -0.5}},
                  {"components", {{{"type", "BoxCollider"}, {"size", {20, 1}}}}}};
    json thing = std::string(c.what) == "body"
                     ? flyer("Thing", {3, 0.5f}, {{"type", "flyingEnemySc"}})
                     : json{{"template", "flying_bomb"}, {"name", "Thing"}, {"position", {3, 0.5f}}};
    load(json::array({navigation(), floor, thing, {{"template", "hero"}, {"name", "Hero"}, {"position", {0, 0}}}}));
    tick(0.2);
    component<PlayerDeathScript>("Hero").NoDamage = c.protectedHero;
    mustFind("Thing").setPosition({0.2f, 0.5f, 0});
    tick(0.1);
    EXPECT_EQ(component<cs::AnimationController>("Hero").getBool("damaged"), !c.protectedHero);
    if (std::string(c.what) == "bomb") {
      EXPECT_EQ(find("Thing"), nullptr);
      bool boom = false;
      for (cs::GameObject* o : engine->objects()) boom = boom || o->name() == "Explosion";
      EXPECT_TRUE(boom);
    }
  }
}

}  // namespace

namespace {

// Level data that leaves a platform or a flyer without what it needs is
// refused at load, naming the file, the object and the field.
class CastLoadErrorsTest : public cs::test::EngineFixture {};

TEST_F(CastLoadErrorsTest, MissingPiecesAreLoadErrors) {
  using nlohmann::json;
  auto one = [](json components, json children = json::array()) {
    return json{{"name", "Thing"}, {"components", components}, {"children", children}};
  };
  struct Case {
    json object;
    const char* error;
  } cases[] = {
      {one({{{"type", "MovingPlatform"}, {"Points", {"Thing/A"}}}}, {{{"name", "A"}}}),
       "cast.json: object \"Thing\": MovingPlatform.Points: needs at least two points"},
      {one({{{"type", "PlatformTracer"}}}), "cast.json: object \"Thing\": PlatformTracer.Target: is not set"},
      {one({{{"type", "TeleportScript"}}}), "cast.json: object \"Thing\": TeleportScript.Cell1: is not set"},
      {one({{{"type", "CloudPlatformScript"}}}),
       "cast.json: object \"Thing\": CloudPlatformScript.MyAnimator: the cloud has no AnimationController"},
      {one({{{"type", "AnimationController"}, {"controller", "bounce_pad"}}, {{"type", "BounceScript"}}}),
       "cast.json: object \"Thing\": BounceScript.BounceSound: the pad has no SoundSource"},
      {one({{{"type", "FlyingController"}}}), "cast.json: object \"Thing\": FlyingController.rb: the flyer has no RigidBody"},
      {one({{{"type", "RigidBody"}}, {{"type", "FlyingRevidiControll"}, {"m_MovementSmoothing", 0.5}}}),
       "cast.json: object \"Thing\": FlyingRevidiControll.m_MovementSmoothing: must be from 0 to 0.3"},
      {one({{{"type", "PathAgent"}}}),
       "cast.json: object \"Thing\": PathAgent.grid: not set and no object named \"Navigation\" with a PathGrid"},
      {one({{{"type", "TargetSetterFlyingEnemy"}}}), "cast.json: object \"Thing\": TargetSetterFlyingEnemy: the flyer has no PathAgent to aim"},
      {one({{{"type", "faceRightFlyingEnemy"}}}), "cast.json: object \"Thing\": faceRightFlyingEnemy.pathAgent: is not set"},
      {one({{{"type", "AnimationController"}, {"controller", "flyer_bee"}}, {{"type", "SoundSource"}, {"clip", "jump.wav"}},
            {{"type", "FlyingBeeMShooting"}, {"ShootPos", "Thing"}, {"myAnimator", "Thing"}, {"ShootAfter", 1}}}),
       "cast.json: object \"Thing\": FlyingBeeMShooting.Projectile: is not set"},
      {one({{{"type", "AnimationController"}, {"controller", "flyer_bee"}}, {{"type", "SoundSource"}, {"clip", "jump.wav"}},
            {{"type", "FlyingBeeMShooting"}, {"ShootPos", "Thing"}, {"myAnimator", "Thing"}, {"Projectile", "bee_stinger"}}}),
       "cast.json: object \"Thing\": FlyingBeeMShooting.ShootAfter: must be above 0 seconds"},
      {one({{{"type", "StationaryFlyingEnemy2"}}}), "cast.json: object \"Thing\": StationaryFlyingEnemy2.attackTrigger: is not set"},
      {one({{{"type", "StationaryFlyingEnemyScript"}, {"StationaryEnemy", "Thing"}}}),
       "cast.json: object \"Thing\": StationaryFlyingEnemyScript.StationaryEnemy: object \"Thing\" has no AnimationController"},
      {one({{{"type", "flyingBombTriggerScript"}, {"FlyingBomb", "Thing"}}}),
       "cast.json: object \"Thing\": flyingBombTriggerScript.DeathEffect: is not set"},
      {one({{{"type", "PathGrid"}}}), "cast.json: object \"Thing\": PathGrid.obstacles: names no layer: the flyers would pass through walls"},
      {one({{{"type", "MovingPlatform"}, {"Points", {"Thing/A", "Nowhere"}}}}, {{{"name", "A"}}}),
       "cast.json: object \"Thing\": MovingPlatform.Points: item 1: no object \"Nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    engine->clearScene();
    std::string error;
    EXPECT_FALSE(cs::loadScene(*engine, {{"objects", json::array({c.object})}}, "cast.json", error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(engine->find("Thing"), nullptr) << "nothing of a refused scene is left";
  }
}

}  // namespace
