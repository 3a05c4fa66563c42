// The hero controller on the real engine, real Box2D and the real hero
// template.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/cat_control.h"
#include "platform/animation/animation_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/media/sound_source.h"
#include "support/engine_fixture.h"

namespace {

using cs::Vec2;
using nlohmann::json;

json box(const std::string& name, const std::string& tag, const std::string& layer, Vec2 centre, Vec2 size,
         bool trigger = false) {
  return {{"name", name},
          {"tag", tag},
          {"layer", layer},
          {"position", {centre.x, centre.y}},
          {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y}}, {"isTrigger", trigger}}}}};
}

json hero(Vec2 at) { return {{"template", "hero"}, {"name", "Hero"}, {"position", {at.x, at.y}}}; }

// A floor with its top at y = 0 from x = -20 to its ledge at x = 5.
constexpr float kLedgeX = 5;
json floorBox() { return box("Floor", "ground", "ground", {-7.5f, -0.5f}, {25, 1}); }

class CatControlTest : public cs::test::EngineFixture {
 protected:
  // The hero at `at` over the floor, plus `extra` objects; with `settle` it
  // is given time to come to rest first.
  void load(Vec2 at = {0, 0}, std::vector<json> extra = {}, bool settle = true) {
    json objects = json::array({floorBox(), hero(at)});
    for (json& o : extra) objects.push_back(std::move(o));
    ASSERT_TRUE(loadSceneJson({{"objects", objects}}));
    if (settle) tick(0.3);
    ASSERT_EQ(errorCount(), 0) << log.lines().front().text;
  }
  CatControl& cat() { return component<CatControl>("Hero"); }
  cs::RigidBody& body() { return component<cs::RigidBody>("Hero"); }
  cs::AnimationController& anim() { return component<cs::AnimationController>("Hero"); }
  Vec2 velocity() { return body().velocity(); }
  void stick(float v) { engine->input().setAxis("Horizontal", v); }
};

// Pins the horizontal speed to the engine's critically damped smoothing with
// the fixed physics step, without overshooting the stick's target.
TEST_F(CatControlTest, HorizontalSpeedIsSmoothedTowardStickTarget) {
  load();
  const double step = engine->time().fixedDeltaTime();
  stick(1);
  engine->tick(step);  // the frame reads the stick; the next step uses it
  float expected = velocity().x, carried = 0;
  for (int i = 0; i < 5; ++i) {
    engine->tick(step);
    expected = cs::smoothDamp(expected, 8.0f, carried, 0.05f, static_cast<float>(step));
    EXPECT_NEAR(velocity().x, expected, 1e-4f) << "step " << i;
  }
  EXPECT_GT(velocity().x, 4);
  EXPECT_LT(velocity().x, 8);
  tick(0.5);
  EXPECT_NEAR(velocity().x, 8, 1e-3f);
  EXPECT_LE(velocity().x, 8);
}

// Pins the turning threshold at a deflection of exactly 0.8 either way.
TEST_F(CatControlTest, TurnsAboutOnlyAtFullDeflection) {
  struct Case {
    bool startRight;
    float stick;
    bool turns;
  };
  const Case cases[] = {{true, -0.8f, true}, {true, -0.79f, false}, {false, 0.8f, true},
                        {false, 0.79f, false}, {true, 1, false},     {false, -1, false}};
  for (const Case& c : cases) {
    load();
    if (!c.startRight) cat().flip();
    ASSERT_EQ(cat().facingRight, c.startRight);
    const bool turnedBefore = mustFind("Hero").rotation().turned;
    stick(c.stick);
    frames(1);
    EXPECT_EQ(cat().facingRight, c.startRight != c.turns) << "stick " << c.stick;
    EXPECT_EQ(mustFind("Hero").rotation().turned, turnedBefore != c.turns) << "stick " << c.stick;
    stick(0);
  }
}

// Pins the first jump: full upward speed, jumping bool, sound, one jump used.
TEST_F(CatControlTest, FirstJumpFromGround) {
  load();
  ASSERT_TRUE(CatControl::onground);
  ASSERT_TRUE(cat().allowJump);
  const float vx = velocity().x;
  cat().JumpUp();
  EXPECT_FLOAT_EQ(velocity().y, 16);
  EXPECT_FLOAT_EQ(velocity().x, vx);
  EXPECT_FALSE(CatControl::onground);
  EXPECT_TRUE(anim().getBool("jumping"));
  EXPECT_EQ(cat().NoOfJumps, 1);
  EXPECT_EQ(component<cs::SoundSource>("Hero").playCount(), 1);
  tick(0.2);
  EXPECT_GT(mustFind("Hero").position().y, 1.5f);
}

// Pins the air jump table: the new vertical speed and the log line depend on
// the vertical speed at the press, with the band edges included as given.
TEST_F(CatControlTest, AirJumpStrengthDependsOnVerticalSpeed) {
  struct Case {
    float v;
    float expected;
    const char* line;  // "" for none
  };
  const Case cases[] = {
      {20, 25, ""},     {15, 20, ""},       {14.9f, 12, "flat"}, {5, 12, "flat"},      {0.01f, 12, "flat"},
      {0, 13.5f, "flat2"}, {-10, 13.5f, "flat2"}, {-25, 13.5f, "flat2"}, {-25.5f, 14, ""}, {-30, 14, ""},
  };
  for (const Case& c : cases) {
    load();
    cat().JumpUp();
    tick(0.1);
    body().setVelocity({2, c.v});
    log.clear();
    cat().JumpUp();
    EXPECT_FLOAT_EQ(velocity().y, c.expected) << "v " << c.v;
    EXPECT_FLOAT_EQ(velocity().x, 2) << "v " << c.v;
    EXPECT_EQ(logged("flat"), std::string(c.line) == "flat") << "v " << c.v;
    EXPECT_EQ(logged("flat2"), std::string(c.line) == "flat2") << "v " << c.v;
    EXPECT_FALSE(anim().getBool("jumping"));
    EXPECT_TRUE(anim().getBool("doublejump"));
    EXPECT_EQ(cat().NoOfJumps, 2);
    EXPECT_EQ(component<cs::SoundSource>("Hero").playCount(), 2);
  }
}

// Pins that both jumps used means further presses do nothing at all.
TEST_F(CatControlTest, ThirdPressInTheAirChangesNothing) {
  load();
  cat().JumpUp();
  tick(0.1);
  cat().JumpUp();
  tick(0.1);
  const Vec2 v = velocity();
  cat().JumpUp();
  EXPECT_EQ(velocity(), v);
  EXPECT_EQ(cat().NoOfJumps, 2);
  EXPECT_EQ(component<cs::SoundSource>("Hero").playCount(), 2);
}

// Pins the ledge grace time: a first jump within 0.25 s of walking off, none
// after it (the press still counts), then the air jump.
TEST_F(CatControlTest, LedgeGraceTime) {
  struct Case {
    double wait;
    bool fullJump;
  };
  for (const Case c : {Case{0.1, true}, Case{0.35, false}}) {
    load({kLedgeX - 1.5f, 0});
    stick(1);
    ASSERT_TRUE(tickUntil([] { return !CatControl::onground; }, 2.0));
    EXPECT_GT(mustFind("Hero").position().x, kLedgeX);
    tick(c.wait);
    EXPECT_EQ(cat().allowJump, c.fullJump) << "wait " << c.wait;
    const float vBefore = velocity().y;
    cat().JumpUp();
    EXPECT_EQ(cat().NoOfJumps, 1);
    if (c.fullJump) {
      EXPECT_FLOAT_EQ(velocity().y, 16);
      continue;
    }
    EXPECT_FLOAT_EQ(velocity().y, vBefore) << "no jump after the grace time";
    EXPECT_FALSE(anim().getBool("jumping"));
    const float v = velocity().y;
    ASSERT_LE(v, 0);
    ASSERT_GE(v, -25);
    cat().JumpUp();
    EXPECT_FLOAT_EQ(velocity().y, 13.5f) << "the second press is the air jump";
    EXPECT_TRUE(logged("flat2"));
    EXPECT_EQ(cat().NoOfJumps, 2);
  }
}

// Pins that a damaged hero ignores the stick (coasts to a stop) and refuses
// jumps without counting them.
TEST_F(CatControlTest, DamagedHeroCoastsToAStopAndCannotJump) {
  load();
  stick(1);
  tick(0.5);
  ASSERT_NEAR(velocity().x, 8, 1e-3f);
  // Shorter than the damaged animation's 0.4 s, after which the hero's death
  // script takes over.
  anim().setBool("damaged", true);
  tick(0.35);
  ASSERT_TRUE(anim().getBool("damaged"));
  EXPECT_EQ(cat().dirX, 0);
  EXPECT_NEAR(velocity().x, 0, 1e-2f);
  const Vec2 v = velocity();
  cat().JumpUp();
  EXPECT_EQ(cat().NoOfJumps, 0);
  EXPECT_EQ(velocity(), v);
  EXPECT_EQ(component<cs::SoundSource>("Hero").playCount(), 0);
}

// Pins that gravity doubles after the top of the arc and nowhere else.
TEST_F(CatControlTest, GravityDoublesOnlyWhileFalling) {
  load();
  const float base = cat().gravityScaleValue;
  EXPECT_FLOAT_EQ(base, 3.5f);
  EXPECT_FLOAT_EQ(body().getGravityScale(), base) << "standing";
  cat().JumpUp();
  tick(0.1);
  ASSERT_GT(velocity().y, 0);
  EXPECT_FLOAT_EQ(body().getGravityScale(), base) << "rising";
  ASSERT_TRUE(tickUntil([&] { return velocity().y < -1; }, 2.0));
  tick(0.05);
  EXPECT_FLOAT_EQ(body().getGravityScale(), base * 2) << "falling";
  ASSERT_TRUE(tickUntil([] { return CatControl::onground; }, 2.0));
  tick(0.1);
  EXPECT_FLOAT_EQ(body().getGravityScale(), base) << "landed";
}

// Pins the walking/idle split at a horizontal speed of exactly 3 (neither).
TEST_F(CatControlTest, WalkingAndIdleFromHorizontalSpeed) {
  struct Case {
    float vx;
    bool walking, idle;
  };
  const Case cases[] = {{0, false, true},  {2.9f, false, true}, {3, false, false},
                        {-3, false, false}, {3.1f, true, false}, {-5, true, false}};
  load();
  for (const Case& c : cases) {
    ASSERT_TRUE(CatControl::onground);
    body().setVelocity({c.vx, velocity().y});
    cat().onFrame();
    EXPECT_EQ(anim().getBool("walking"), c.walking) << "vx " << c.vx;
    EXPECT_EQ(anim().getBool("idle"), c.idle) << "vx " << c.vx;
  }
}

// Pins which touches restore the jumps: landing from above on something
// tagged ground, block or enemy; not a side touch, not another tag. The
// objects sit on a layer the ground probes ignore, so only the contact counts.
TEST_F(CatControlTest, LandingContactRestoresJumps) {
  struct Case {
    const char* tag;
    bool fromAbove;
    bool restores;
  };
  const Case cases[] = {{"ground", true, true},  {"block", true, true},    {"enemy", true, true},
                        {"Untagged", true, false}, {"enemy", false, false}, {"block", false, false}};
  for (const Case& c : cases) {
    // A box from x = 3 to 5; low (top at 1) to land on, tall (top at 4) to hit the side.
    const float height = c.fromAbove ? 1.0f : 4.0f;
    json thing = box("Thing", c.tag, "Default", {4, height / 2}, {2, height});
    if (std::string(c.tag) == "enemy")
      thing["components"].push_back({{"type", "RigidBody"}, {"bodyType", "kinematic"}});
    load(c.fromAbove ? Vec2{4, 2} : Vec2{2.5f, 1.5f}, {thing}, false);
    cat().NoOfJumps = 2;
    anim().setBool("jumping", true);
    if (!c.fromAbove) stick(1);
    tick(c.fromAbove ? 0.4 : 0.15);
    const cs::GameObject& h = mustFind("Hero");
    if (c.fromAbove) {
      EXPECT_NEAR(h.position().y, 1, 0.05f) << c.tag << ": landed on top";
    } else {
      EXPECT_NEAR(h.position().x + 0.4f, 3, 0.05f) << c.tag << ": against the side";
      EXPECT_GT(h.position().y, 0.2f) << c.tag << ": still in the air";
    }
    EXPECT_EQ(cat().NoOfJumps, c.restores ? 0 : 2) << c.tag << (c.fromAbove ? " above" : " side");
    EXPECT_EQ(anim().getBool("jumping"), !c.restores) << c.tag;
    stick(0);
  }
}

// Pins that entering a trigger tagged enemy restores the jumps from any side.
TEST_F(CatControlTest, EnemyTriggerRestoresJumps) {
  struct Case {
    const char* tag;
    Vec2 start;
    float stick;
    bool restores;
  };
  const Case cases[] = {{"enemy", {4, 3}, 0, true}, {"enemy", {2, 1.5f}, 1, true}, {"Untagged", {4, 3}, 0, false}};
  for (const Case& c : cases) {
    load(c.start, {box("Zone", c.tag, "Trigger", {4, 1.5f}, {2, 1}, true)}, false);
    cat().NoOfJumps = 2;
    anim().setBool("jumping", true);
    stick(c.stick);
    tick(0.2);
    EXPECT_EQ(cat().NoOfJumps, c.restores ? 0 : 2) << c.tag;
    EXPECT_EQ(anim().getBool("jumping"), !c.restores) << c.tag;
    stick(0);
  }
}

// Records every solid contact the hero's object begins.
class ContactRecorder : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ContactRecorder";
  static void describe(cs::Describe<ContactRecorder>&) {}
  std::vector<cs::ContactPoint> points;
  void onContactBegin(const cs::Collision& c) override {
    points.insert(points.end(), c.contacts.begin(), c.contacts.end());
  }
};

// Pins the exact landing normal on a box floor: later code compares its
// vertical component with 1.0 exactly.
TEST_F(CatControlTest, LandingNormalOnBoxGroundIsExactlyUp) {
  types.add<ContactRecorder>("ContactRecorder");
  std::string error;
  auto real = assets->findTemplate("hero", error);
  ASSERT_TRUE(real) << error;
  json data = jsonOf((*real)->data);
  data["components"].push_back({{"type", "ContactRecorder"}});
  assets->addTemplate("recorded-hero", cs::ownData(data));
  json h = hero({0, 1});
  h["template"] = "recorded-hero";
  ASSERT_TRUE(loadSceneJson({{"objects", {floorBox(), h}}}));
  auto& rec = component<ContactRecorder>("Hero");
  tick(0.5);
  ASSERT_FALSE(rec.points.empty());
  for (const cs::ContactPoint& p : rec.points) {
    EXPECT_EQ(p.normal.x, 0.0f);
    EXPECT_EQ(p.normal.y, 1.0f);
  }
  EXPECT_TRUE(CatControl::onground);
}

// Pins the demo scene and the hero template: it loads cleanly, the hero
// stands, the "Jump" button jumps and the hero can walk off the ledge.
TEST_F(CatControlTest, DemoScenePlays) {
  ASSERT_TRUE(loadSceneNamed("Demo"));
  tick(0.5);
  EXPECT_EQ(errorCount(), 0);
  ASSERT_TRUE(CatControl::onground);
  engine->input().pressButton("Jump");
  frames(1);
  engine->input().releaseButton("Jump");
  EXPECT_EQ(cat().NoOfJumps, 1);
  EXPECT_GT(velocity().y, 10);
  tick(1.5);
  mustFind("Hero").setPosition({8, 0});  // past the block and the enemy
  tick(0.2);
  stick(1);
  ASSERT_TRUE(tickUntil([&] { return mustFind("Hero").position().x > 12; }, 4.0));
  tick(1.0);
  EXPECT_TRUE(CatControl::onground);
  EXPECT_NEAR(mustFind("Hero").position().y, -3, 0.05f) << "landed on the lower floor";
}

}  // namespace
