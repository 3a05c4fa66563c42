// The hero's weapon and enemy health on the real engine, headless.
#include <gtest/gtest.h>

#include "game/enemies/raycast_troll.h"
#include "game/enemies/enemy_shooting_straight.h"
#include "game/player/enemy.h"
#include "game/player/shooting.h"
#include "platform/display/sprite_display.h"
#include "platform/media/particle_effect.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

json shotTemplate(const std::string& name, int damage) {
  return {{"name", name}, {"layer", "PlayerShot"},
          {"components", json::array({
              {{"type", "RigidBody"}, {"gravityScale", 0}},
              {{"type", "BoxCollider"}, {"size", {0.3, 0.3}}, {"isTrigger", true}},
              {{"type", "SpriteDisplay"}, {"sheet", "shots"}, {"frame", "shot_small"}},
              {{"type", "Bullet"}, {"rb", "."}, {"damage", damage}, {"speed", 10}, {"impactEffect", "test_impact"}}})}};
}

class WeaponTest : public EngineFixture {
 protected:
  void SetUp() override {
    assets->addTemplate("test_small", cs::ownData(shotTemplate("SmallShot", 40)));
    assets->addTemplate("test_big", cs::ownData(shotTemplate("BigShot", 100)));
    assets->addTemplate("test_impact", cs::ownData({{"name", "Impact"}}));
    assets->addTemplate("test_puff", cs::ownData({{"name", "Puff"}}));
    ASSERT_TRUE(loadSceneJson({{"objects", json::array({
        {{"name", "Camera"}, {"position", {0, 0}}, {"components", json::array({{{"type", "Camera"}}})}},
        {{"name", "Gun"}, {"position", {-3, 0}},
         {"components", json::array({
             {{"type", "ParticleEffect"}},
             {{"type", "Shooting"}, {"firePoint", "Gun/FirePoint"}, {"bulletTemplate", "test_small"},
              {"BigBullet", "test_big"}, {"ps", "Gun"}, {"SmallFire", "Gun/Small"}, {"BigFire", "Gun/Big"}}})},
         {"children", json::array({
             {{"name", "FirePoint"}, {"position", {0.5, 0}}},
             {{"name", "Small"}, {"components", json::array({{{"type", "ParticleEffect"}}})}},
             {{"name", "Big"}, {"components", json::array({{{"type", "ParticleEffect"}}})}}})}},
        {{"name", "Foe"}, {"layer", "enemy"}, {"position", {0, 0}},
         {"components", json::array({
             {{"type", "BoxCollider"}, {"size", {1, 1}}},
             {{"type", "SpriteDisplay"}, {"sheet", "enemies"}, {"frame", "walker_walk_0"}},
             {{"type", "RayCast_Troll"}, {"detectPos", "Foe/Eye"}, {"attackPos", "Foe/Eye"}},
             {{"type", "EnemyShootingStraight"}, {"detectPos", "Foe/Eye"}, {"attackPt", "Foe/Eye"}, {"spell", "test_impact"}},
             {{"type", "Enemy"}, {"deathEffect", "test_puff"}}})},
         {"children", json::array({{{"name", "Eye"}}})}}})}}));
    frames(1);
  }
  Shooting& gun() { return component<Shooting>("Gun"); }
};

// A press is measured at release only: 71 frames at 60 fps (1.183 s) is
// still a small shot, exactly 72 frames (1.2 s) the first big one. With a
// float clock the 72-frame press came out a hair short at about half of all
// start frames, so the boundary is tried from many of them.
TEST_F(WeaponTest, PressLengthPicksTheShot) {
  struct Case {
    int heldFrames;
    const char* shot;
    const char* muzzle;
  } cases[] = {{71, "SmallShot", "Small"}, {72, "BigShot", "Big"}};
  for (int start = 0; start < 40; ++start) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.heldFrames) + " frames from frame " + std::to_string(engine->time().frameCount()));
      gun().OnPointerDownFn();
      EXPECT_TRUE(component<cs::ParticleEffect>("Gun").isEmitting());
      frames(c.heldFrames);
      gun().OnPointerUpFn();
      EXPECT_TRUE(find(c.shot) != nullptr);
      EXPECT_TRUE(mustFind("Gun").findChild(c.muzzle)->getComponent<cs::ParticleEffect>()->isEmitting());
      EXPECT_TRUE(component<cs::ParticleEffect>("Gun").isStopped());
      for (auto* o : engine->objects())
        if (o->name() == "SmallShot" || o->name() == "BigShot") engine->destroy(*o);
      frames(1);
    }
    frames(start % 7 + 1);  // a new start frame each round
  }
}

// Three default shots: 100 -> 60 -> 20 -> dead at -20, red at each hit and
// white again 0.125 s later; the death effect stands where the enemy was.
TEST_F(WeaponTest, ThreeShotsKillAHundredHealthEnemy) {
  const int expected[] = {60, 20};
  for (int health : expected) {
    gun().OnPointerDownFn();
    gun().OnPointerUpFn();
    ASSERT_TRUE(tickUntil([&] { return component<Enemy>("Foe").health != health + 40; }, 1.0));
    EXPECT_EQ(component<Enemy>("Foe").health, health);
    EXPECT_EQ(component<cs::SpriteDisplay>("Foe").color, cs::Color::red());
    EXPECT_EQ(find("SmallShot"), nullptr);
    tick(0.2);
    EXPECT_EQ(component<cs::SpriteDisplay>("Foe").color, cs::Color::white());
  }
  gun().OnPointerDownFn();
  gun().OnPointerUpFn();
  ASSERT_TRUE(tickUntil([&] { return find("Foe") == nullptr; }, 1.0));
  ASSERT_NE(find("Puff"), nullptr);
  EXPECT_NEAR(mustFind("Puff").position().x, 0, 1e-4);
}

// The health count itself, and the tint of the killing hit.
TEST_F(WeaponTest, HealthGoesBelowZeroOnTheThirdHit) {
  cs::GameObject& object = mustFind("Foe");
  Enemy& foe = *object.getComponent<Enemy>();
  for (int i = 0; i < 3; ++i) foe.TakeDamage(40);
  EXPECT_EQ(foe.health, -20);
  EXPECT_EQ(object.getComponent<cs::SpriteDisplay>()->color, cs::Color::red());
  EXPECT_TRUE(object.destroyed());
}

// A smart enemy turns when hit with the hero behind it, reading the flag of
// the right sight, and also on the hit that kills it.
TEST_F(WeaponTest, SmartEnemyTurnsWhenHitFromBehind) {
  struct Case {
    bool shooting, casterFlag, trollFlag;
    int health;
    bool turns;
  } cases[] = {
      {false, false, false, 100, true}, {false, true, true, 100, false}, {false, true, false, 100, true},
      {true, false, true, 100, true},   {true, true, false, 100, false}, {false, false, false, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shooting << c.casterFlag << c.trollFlag << c.health);
    mustFind("Foe").setRotation({});  // the killing case comes last
    cs::GameObject& foe = mustFind("Foe");
    Enemy& e = component<Enemy>("Foe");
    e.isSmartEnemy = true;
    e.isShootingEnemy = c.shooting;
    e.health = c.health;
    component<EnemyShootingStraight>("Foe").IsEneemyInfront = c.casterFlag;
    component<RayCast_Troll>("Foe").isplayerInfrot = c.trollFlag;
    e.TakeDamage(40);
    EXPECT_EQ(foe.rotation().turned, c.turns);
    EXPECT_EQ(foe.destroyed(), c.health <= 40);
  }
}

}  // namespace
