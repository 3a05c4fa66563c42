// The boss level's arena on the real engine: the gate to the goal holds while
// the boss lives and opens once it is dead; a hero who dies in the fight and
// comes back at the checkpoint finds the fight as it left it.
#include <string>

#include "game/enemies/boss_attack.h"
#include "game/level/boss_gate.h"
#include "game/player/enemy.h"
#include "platform/scenes/loader.h"
#include "play_loop_support.h"

namespace cs::testing {
namespace {

using nlohmann::json;

json arena(json bossSet = json::object()) {
  json boss = {{"template", "boss"}, {"name", "OgreKing"}, {"position", {10, 0}}, {"active", false}};
  if (!bossSet.empty()) boss["set"] = bossSet;
  return {{"objects",
           {{{"name", "Floor"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {0, -0.5}},
             {"components", {{{"type", "BoxCollider"}, {"size", {40, 1}}}}}},
            boss,
            {{"template", "boss_gate"}, {"name", "Gate"}, {"position", {12, 0}}, {"set", {{"BossGate", {{"boss", "OgreKing"}}}}}}}}};
}

class BossArenaTest : public PlayLoopFixture {
 protected:
  GameObject& anyBoss() const { return anyObject("OgreKing"); }
  BossGate& gate(const std::string& name = "Gate") const { return component<BossGate>(name); }
  // The checkpoint furthest along: the last one before the arena.
  GameObject& lastCheckpoint() const {
    GameObject* last = nullptr;
    for (GameObject* o : engine->objects())
      if (!o->destroyed() && o->compareTag("checkpoint") && (!last || o->position().x > last->position().x)) last = o;
    if (!last) throw std::runtime_error("no checkpoint");
    return *last;
  }
};

// The gate must not open while the boss sleeps (switched off until the hero
// walks in) nor while it fights; once it dies the gate slides up 4 units in
// 1.2 s and stays there.
TEST_F(BossArenaTest, GateOpensOnlyOnceTheBossIsDead) {
  ASSERT_TRUE(loadSceneJson(arena()));
  tick(2);
  EXPECT_FALSE(gate().opened());
  anyBoss().setActive(true);
  tick(9);  // an attack or two
  EXPECT_FALSE(gate().opened());
  EXPECT_FLOAT_EQ(mustFind("Gate").position().y, 0);

  anyBoss().getComponent<Enemy>()->TakeDamage(1500);
  tick(0.6);
  EXPECT_TRUE(gate().opened());
  EXPECT_GT(mustFind("Gate").position().y, 0);
  EXPECT_LT(mustFind("Gate").position().y, 4);
  tick(2);
  EXPECT_FLOAT_EQ(mustFind("Gate").position().y, 4);
}

// A gate that guards nothing, or a "boss" that cannot die, would never open:
// both are load errors naming the gate's field.
TEST_F(BossArenaTest, GateWithoutAMortalBossIsALoadError) {
  struct Case {
    json gateSet;
    std::string message;
  };
  const Case cases[] = {
      {json::object(), "BossGate.boss: is not set"},
      {{{"boss", "Floor"}}, "BossGate.boss: has no Enemy health, so it can never die"},
  };
  for (const Case& c : cases) {
    json scene = arena();
    scene["objects"][2]["set"]["BossGate"] = c.gateSet;
    std::string error;
    engine->clearScene();
    EXPECT_FALSE(loadScene(*engine, scene, "arena.json", error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The real boss level: the hero passes the last checkpoint, walks into the
// arena (the boss wakes), hurts the boss, then is killed in the fight and
// comes back at the checkpoint, by a revive after its last life or by a fall.
// The boss keeps its wounds, stays one boss, keeps its rhythm (a request every
// 5 s, none piled up), the gate stays shut, and walking in again wakes
// nothing new; killing the boss then opens the way.
TEST_F(BossArenaTest, DyingInTheArenaLeavesTheFightAsItWas) {
  for (bool byFall : {false, true}) {
    SCOPED_TRACE(byFall ? "fall" : "revived after the last life");
    types.resetCounters();
    ASSERT_TRUE(loadSceneNamed("Level24"));
    adsSays("ready");
    GameObject& checkpoint = lastCheckpoint();
    const Vec3 zone = anyObject("ArenaZone").position();
    hero().setPosition(checkpoint.position() + Vec3{0, 0.1f, 0});
    tick(0.3);
    const Vec3 mark = death().lastCheckPtPosition;
    ASSERT_NEAR(mark.x, checkpoint.position().x, 0.5f);
    EXPECT_EQ(find("OgreKing"), nullptr) << "the boss sleeps until the hero walks in";

    hero().setPosition(zone + Vec3{0, 0.1f, 0});
    tick(1);
    ASSERT_NE(find("OgreKing"), nullptr);
    Enemy& boss = *anyBoss().getComponent<Enemy>();
    const int full = boss.health;
    boss.TakeDamage(600);
    tick(8);  // the first attack at 8 s after waking

    if (byFall) {
      // Dropped just above the fall zone, moving (a hero standing still for
      // seconds is asleep to the physics, and a teleport does not wake it).
      hero().setPosition(anyObject("FallZone").position() + Vec3{0, 1.5f, 0});
      hero().getComponent<RigidBody>()->setVelocity({0, -5});
      tick(1);
    } else {
      PlayerDeathScript::noOfLives = 1;
      hit();
      ASSERT_TRUE(panel("AdsPanel").activeSelf());
      tick(3);  // the offer is open and the game frozen: the boss waits too
      watchVideo();
      adsSays("finished");
    }
    EXPECT_NEAR(hero().position().x, mark.x, 0.05f);
    EXPECT_EQ(boss.health, full - 600);
    int bosses = 0;
    for (GameObject* o : engine->objects())
      if (!o->destroyed() && o->getComponent<bossAttack>()) ++bosses;
    EXPECT_EQ(bosses, 1);

    // Back at the checkpoint, behind the gatehouse wall: the fireballs the boss
    // keeps lobbing at the hero break on the wall.
    const int lives = PlayerDeathScript::noOfLives;
    std::vector<double> attacks;
    AnimationController& anim = *anyBoss().getComponent<AnimationController>();
    std::string was = anim.currentState();
    for (double t = 0; t < 10; t += kFrame) {
      frames(1);
      if (anim.currentState() == "attack" && was != "attack") attacks.push_back(t);
      was = anim.currentState();
    }
    EXPECT_EQ(attacks.size(), 2u);
    if (attacks.size() == 2) {
      EXPECT_NEAR(attacks[1] - attacks[0], 5.0, 0.05);
    }
    EXPECT_EQ(PlayerDeathScript::noOfLives, lives) << "a fireball got past the gatehouse wall";
    EXPECT_FALSE(gate("BossGate").opened());

    hero().setPosition(zone + Vec3{0, 0.1f, 0});
    tick(0.5);
    EXPECT_EQ(boss.health, full - 600);
    boss.TakeDamage(full);
    tick(2);
    EXPECT_TRUE(gate("BossGate").opened());
    EXPECT_FLOAT_EQ(mustFind("BossGate").position().y, anyObject("Goal").position().y + 4);
  }
}

}  // namespace
}  // namespace cs::testing
