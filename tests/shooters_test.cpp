// Cannons, projectiles, the homing missile and the boss's rhythm, on the real
// engine; and the load errors of shooters whose level data names no muzzle,
// projectile or target.
#include <gtest/gtest.h>

#include "game/enemies/boss1_idle_script.h"
#include "game/enemies/boss_attack.h"
#include "game/player/player_death_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_data.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

json hero(const std::string& name, cs::Vec2 at) {
  return {{"name", name}, {"tag", "Player"}, {"layer", "Player"}, {"position", {at.x, at.y}},
          {"components", json::array({{{"type", "RigidBody"}, {"gravityScale", 0}, {"freezeRotation", true}},
                                      {{"type", "BoxCollider"}, {"size", {0.8, 0.9}}, {"offset", {0, 0.45}}},
                                      {{"type", "AnimationController"}, {"controller", "hero"}},
                                      {{"type", "PlayerDeathScript"}}, {{"type", "HeroSounds"}}})}};
}
json instance(const std::string& templ, const std::string& name, cs::Vec2 at) {
  return {{"template", templ}, {"name", name}, {"position", {at.x, at.y}}};
}
// A weightless body of mass 1 carrying one projectile behaviour.
json shot(const std::string& name, cs::Vec2 at, json behaviour, float degrees = 0) {
  return {{"name", name}, {"layer", "EnemyShot"}, {"position", {at.x, at.y}}, {"rotation", degrees},
          {"components", json::array({{{"type", "RigidBody"}, {"gravityScale", 0}, {"mass", 1}, {"angularDrag", 0}},
                                      {{"type", "CircleCollider"}, {"radius", 0.2}, {"isTrigger", true}}, behaviour})}};
}

class ShootersTest : public EngineFixture {
 protected:
  int countNamed(const std::string& name) const {
    int n = 0;
    for (cs::GameObject* o : engine->objects()) n += !o->destroyed() && o->name() == name;
    return n;
  }
  // Game times at which the object's animation entered `state`.
  std::vector<double> entries(const std::string& object, const std::string& state, double seconds) {
    std::vector<double> at;
    bool in = false;
    for (double t = 0; t < seconds; t += kFrame) {
      frames(1);
      const bool now = component<cs::AnimationController>(object).currentState() == state;
      if (now && !in) at.push_back(engine->time().time());
      in = now;
    }
    return at;
  }
  // Game times of the frames in which `trigger` was set (delayed calls come
  // after the animation in a frame, so the trigger is seen at its frame's end).
  std::vector<double> requests(const std::string& object, const std::string& trigger, double seconds) {
    std::vector<double> at;
    for (double t = 0; t < seconds; t += kFrame) {
      frames(1);
      if (component<cs::AnimationController>(object).getTrigger(trigger)) at.push_back(engine->time().time());
    }
    return at;
  }
};

// A cannon with offset 1 and period 3 plays its shot at 1, 4 and 7 s after
// its animation started it; each shot fires one ball while it has a barrel.
TEST_F(ShootersTest, CannonShootsAtOffsetThenEveryPeriod) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({instance("cannon", "Cannon", {0, 0})})}}));
  frames(1);  // the animation's first update calls StartShooting
  const double started = engine->time().time();
  const std::vector<double> shots = requests("Cannon", "ShootOne", 7.5);
  ASSERT_EQ(shots.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(shots[i] - started, 1 + 3 * i, 1.01 * kFrame);
}

// A cannon whose barrel is gone goes through its shot but fires nothing.
TEST_F(ShootersTest, CannonWithoutChildrenFiresNothing) {
  for (bool barrel : {true, false}) {
    SCOPED_TRACE(barrel);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({instance("cannon", "Cannon", {0, 0})})}}));
    frames(1);
    if (!barrel) engine->destroy(*mustFind("Cannon").findChild("Barrel"));
    const std::vector<double> shots = entries("Cannon", "shot", 2.0);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(countNamed("Cannonball"), barrel ? 1 : 0);
  }
}

// The lob's impulse points at the hero and grows with the distance; the
// vertical part is fixed. Directly above the hero it goes straight up.
TEST_F(ShootersTest, LobImpulseAimsAtTheHero) {
  struct Case {
    float x;
    cs::Vec2 velocity;
    const char* logged;
  } cases[] = {{10, {-4, 25}, "10"}, {0, {0, 25}, "0"}, {-5, {2, 25}, "-5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({hero("Hero", {0, 0}), shot("Lob", {c.x, 5}, {{"type", "projectileScript"}})})}}));
    frames(1);
    const cs::Vec2 v = component<cs::RigidBody>("Lob").velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4);
    EXPECT_TRUE(logged(c.logged));
  }
}

// A lob passes through blocks; ground and the hero end it.
TEST_F(ShootersTest, LobEndsOnGroundAndHeroButNotOnBlocks) {
  struct Case {
    const char* tag;
    bool ends;
  } cases[] = {{"block", false}, {"ground", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    json wall = {{"name", "Wall"}, {"tag", c.tag}, {"layer", c.tag}, {"position", {0, 0}},
                 {"components", json::array({{{"type", "BoxCollider"}, {"size", {1, 1}}}})}};
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({wall, shot("Lob", {0, 0}, {{"type", "projectileScript"}, {"forceY", 0}})})}}));
    frames(3);
    EXPECT_EQ(countNamed("Lob"), c.ends ? 0 : 1);
  }
}

// A straight bullet that meets nothing goes after its lifetime; one that
// meets a protected hero hurts nobody but still ends there.
TEST_F(ShootersTest, StraightBulletLifetimeAndProtectedHero) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({shot("Stray", {0, 10}, {{"type", "StraightBullet"}, {"DestroyAfter", 2}}),
                                                      hero("Hero", {3, 0}), shot("Aimed", {1, 0.4f}, {{"type", "StraightBullet"}})})}}));
  component<PlayerDeathScript>("Hero").NoDamage = true;
  tick(1.0);
  EXPECT_EQ(countNamed("Aimed"), 0);
  EXPECT_FALSE(component<cs::AnimationController>("Hero").getBool("damaged"));
  EXPECT_EQ(countNamed("Stray"), 1);
  tick(1.05);
  EXPECT_EQ(countNamed("Stray"), 0);
}

// The missile turns its right axis toward "WizArdX": counter-clockwise for a
// target above, clockwise below, not at all when it points at it.
TEST_F(ShootersTest, MissileTurnsTowardItsTarget) {
  struct Case {
    cs::Vec2 target;
    float degrees;
    float spin;
  } cases[] = {{{0, 5}, 0, 200}, {{0, -5}, 0, -200}, {{5, 0}, 0, 0}, {{-5, 0}, 90, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target.x << "," << c.target.y << " at " << c.degrees);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({{{"name", "WizArdX"}, {"position", {c.target.x, c.target.y}}},
                                                        shot("Missile", {0, 0}, {{"type", "HomingMissile"}}, c.degrees)})}}));
    frames(2);  // the first frame is shorter than a physics step
    EXPECT_NEAR(component<cs::RigidBody>("Missile").angularVelocity(), c.spin, 1.0);
  }
}

// Without its target the missile flies on without turning, and says why once.
TEST_F(ShootersTest, MissileWithoutTargetFliesStraight) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({shot("Missile", {0, 0}, {{"type", "HomingMissile"}})})}}));
  frames(3);
  EXPECT_EQ(component<cs::RigidBody>("Missile").angularVelocity(), 0);
  EXPECT_TRUE(logged("HomingMissile on \"Missile\": no object \"WizArdX\" to home on; it flies straight", cs::LogLevel::Warning));
}

// The boss asks for an attack at 8, 13 and 18 s of game time; while the game
// is frozen no request comes, and the rhythm goes on after.
TEST_F(ShootersTest, BossRequestsOnItsRhythmInGameTime) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({instance("boss", "Boss", {0, 0})})}}));
  const double created = engine->time().time();
  std::vector<double> attacks = requests("Boss", "BossAttack", 15);  // game time 15
  engine->time().setTimeScale(0);
  std::vector<double> frozen = requests("Boss", "BossAttack", 10);
  engine->time().setTimeScale(1);
  std::vector<double> later = requests("Boss", "BossAttack", 4);  // game time 19
  EXPECT_TRUE(frozen.empty());
  attacks.insert(attacks.end(), later.begin(), later.end());
  ASSERT_EQ(attacks.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(attacks[i] - created, 8 + 5 * i, 1.01 * kFrame);
  EXPECT_EQ(countNamed("Fireball") + countNamed("FlameBurst") >= 1, true);
}

// A request that comes during an attack waits and starts the next attack
// once the boss is back in idle.
TEST_F(ShootersTest, BossRequestDuringAttackStartsTheNext) {
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({instance("boss", "Boss", {0, 0})})}}));
  frames(1);
  bossAttack& boss = component<bossAttack>("Boss");
  boss.SetAttackAnim();
  frames(1);
  ASSERT_EQ(component<cs::AnimationController>("Boss").currentState(), "attack");
  boss.SetAttackAnim();
  const std::vector<double> next = entries("Boss", "attack", 2.0);
  EXPECT_EQ(next.size(), 1u);
}

// Leaving the idle state that carries Boss1IdleScript clears a request still
// pending, so it cannot start a second attack.
TEST_F(ShootersTest, LeavingIdleClearsAPendingRequest) {
  std::string error;
  auto data = cs::parseAnimatorData(cs::view(json::parse(R"({
    "parameters": { "BossAttack": "trigger", "hurt": "bool" },
    "states": [ { "name": "idle", "length": 1, "loop": true, "behaviours": ["Boss1IdleScript"] },
                { "name": "flinch", "length": 1 } ],
    "transitions": [ { "from": "idle", "to": "flinch", "when": [ { "param": "hurt", "is": true } ] } ] })")),
                                    "boss_test.json", error);
  ASSERT_TRUE(data) << error;
  cs::Animator animator(std::make_shared<const cs::AnimatorData>(*data),
                        [this](std::string_view n) { return types.makeStateBehaviour(n); });
  animator.update(0.1f);
  animator.setTrigger("BossAttack");
  animator.setBool("hurt", true);
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "flinch");
  EXPECT_FALSE(animator.getTrigger("BossAttack"));
}

// Touching the boss hurts an unprotected hero only.
TEST_F(ShootersTest, BossBodyHurtsUnprotectedHero) {
  for (bool protectedHero : {false, true}) {
    SCOPED_TRACE(protectedHero);
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({instance("boss", "Boss", {0, 0}), hero("Hero", {-2.5f, 0.5f})})}}));
    component<PlayerDeathScript>("Hero").NoDamage = protectedHero;
    component<cs::RigidBody>("Hero").setVelocity({4, 0});
    tick(0.3);
    EXPECT_EQ(component<cs::AnimationController>("Hero").getBool("damaged"), !protectedHero);
  }
}

// Level data that names no muzzle, projectile or detection point refuses to
// load, naming the file, the object and the field.
TEST_F(ShootersTest, ShootersWithoutMuzzleOrProjectileAreLoadErrors) {
  struct Case {
    json component;
    const char* error;
  } cases[] = {
      {{{"type", "CannonScript"}, {"Projectile", "cannonball"}, {"shootEvery", 3}},
       "shooters.json: object \"Gun\": CannonScript.ShootPos: needs a muzzle point"},
      {{{"type", "CannonScript"}, {"ShootPos", "Gun"}, {"Projectile", "cannonball"}},
       "shooters.json: object \"Gun\": CannonScript.shootEvery: must be more than 0 seconds"},
      {{{"type", "TankControll"}, {"ShootPos", "Gun"}},
       "shooters.json: object \"Gun\": TankControll.Projectile: needs a projectile template"},
      {{{"type", "EnemyShootingScript2"}, {"Projectile", "turret_bullet"}},
       "shooters.json: object \"Gun\": EnemyShootingScript2.ShotPos: needs a muzzle point"},
      {{{"type", "ShootProjectiles"}, {"ShootPos", "Gun"}},
       "shooters.json: object \"Gun\": ShootProjectiles.Projectile: needs a projectile template"},
      {{{"type", "RangedEnemy"}, {"RangePt", "Gun"}},
       "shooters.json: object \"Gun\": RangedEnemy.Missile: needs a missile template"},
      {{{"type", "EnemyShootingStraight"}, {"detectPos", "Gun"}, {"attackPt", "Gun"}},
       "shooters.json: object \"Gun\": EnemyShootingStraight.spell: needs a projectile template"},
      {{{"type", "RayCast_Troll"}, {"attackPos", "Gun"}},
       "shooters.json: object \"Gun\": RayCast_Troll.detectPos: needs the point its rays start from"},
      {{{"type", "TankControll"}, {"ShootPos", "Gun/Muzzle"}, {"Projectile", "cannonball"}},
       "shooters.json: object \"Gun\": TankControll.ShootPos: no object \"Gun/Muzzle\""},
      {{{"type", "TankControll"}, {"ShootPos", "Gun"}, {"Projectile", "canonball"}},
       "shooters.json: object \"Gun\": TankControll.Projectile: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component.dump());
    engine->clearScene();
    std::string error;
    json scene = {{"objects", json::array({{{"name", "Gun"}, {"components", json::array({c.component})}}})}};
    EXPECT_FALSE(cs::loadScene(*engine, scene, "shooters.json", error));
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    EXPECT_EQ(engine->find("Gun"), nullptr);
  }
}

// A turret placed switched off fires nothing, however long the hero stays
// away; the hero crossing its wake zone switches it on and its bullets come.
TEST_F(ShootersTest, SleepingTurretWakesWhenTheHeroCrossesItsZone) {
  json turret = instance("turret", "Turret", {10, 0});
  turret["active"] = false;
  json wake = instance("wake_zone", "Wake", {5, 0});
  wake["set"] = {{"ActiveToggle", {{"Target", "Turret"}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({turret, wake, hero("Hero", {0, 0.5f})})}}));
  tick(4.0);
  EXPECT_EQ(countNamed("TurretBullet"), 0);
  component<cs::RigidBody>("Hero").setVelocity({5, 0});  // walks into the zone at 5 within a second
  EXPECT_TRUE(tickUntil([&] { return countNamed("TurretBullet") > 0; }, 2.5));
}

}  // namespace
