// Platforms and movers on the real engine: the moving platform's path, riding
// by re-parenting, the tracer, the cloud's countdown, the bounce pad and the
// teleport.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/bounce_script.h"
#include "game/level/cloud_platform_script.h"
#include "game/level/moving_platform.h"
#include "game/level/teleport_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/media/sound_source.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace {

using cs::Vec2;
using nlohmann::json;

json point(const std::string& name, Vec2 at) { return {{"name", name}, {"position", {at.x, at.y}}}; }

json box(const std::string& name, Vec2 centre, Vec2 size, json extra = json::array()) {
  json comps = json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y}}}});
  for (json& c : extra) comps.push_back(c);
  return {{"name", name}, {"tag", "ground"}, {"layer", "ground"}, {"position", {centre.x, centre.y}}, {"components", comps}};
}

// A kinematic plank on the ground layer moved by MovingPlatform.
json platform(Vec2 at, json fields, bool catcher = false) {
  fields["type"] = "MovingPlatform";
  json comps = json::array({{{"type", "RigidBody"}, {"bodyType", "kinematic"}},
                            {{"type", "BoxCollider"}, {"size", {3, 0.5}}},
                            fields});
  if (catcher) comps.push_back({{"type", "Catcher"}});
  return {{"name", "Platform"}, {"tag", "ground"}, {"layer", "ground"}, {"position", {at.x, at.y}}, {"components", comps}};
}

json hero(Vec2 at) { return {{"template", "hero"}, {"name", "Hero"}, {"position", {at.x, at.y}}}; }

class PlatformsTest : public cs::test::EngineFixture {
 protected:
  void load(json objects) {
    ASSERT_TRUE(loadSceneJson({{"objects", std::move(objects)}}));
    ASSERT_EQ(errorCount(), 0) << log.lines().back().text;
  }
  // Index of the point the platform stands on, or -1.
  int pointUnder(const std::vector<Vec2>& points) {
    const Vec2 p = mustFind("Platform").position().xy();
    for (size_t k = 0; k < points.size(); ++k)
      if ((p - points[k]).length() < 1e-5f) return static_cast<int>(k);
    return -1;
  }
};

// From the first point the looping path goes 2, 3, 1, 2, 3, and rests on a
// point no longer than until the next frame.
TEST_F(PlatformsTest, LoopingPlatformVisitsThePointsInOrder) {
  const std::vector<Vec2> pts{{0, 0}, {2, 0}, {2, 2}};
  load(json::array({point("P1", pts[0]), point("P2", pts[1]), point("P3", pts[2]),
                    platform(pts[0], {{"Points", {"P1", "P2", "P3"}}, {"speed", 4}})}));
  std::vector<int> visits;
  int restFrames = 0;
  for (int f = 0; f < 60 * 3 && visits.size() < 6; ++f) {
    frames(1);
    const int k = pointUnder(pts);
    if (k >= 0 && (visits.empty() || visits.back() != k)) visits.push_back(k);
    restFrames = k >= 0 ? restFrames + 1 : 0;
    // On a point for at most the frame that lands it and one scan.
    EXPECT_LE(restFrames, 2);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

// Without Looping the platform goes to the second point and stays; from away
// from every point it still heads for the second point first.
TEST_F(PlatformsTest, OneWayPlatformStopsOnTheSecondPoint) {
  struct Case {
    Vec2 start;
    bool looping;
  } cases[] = {{{0, 0}, false}, {{-3, 1}, false}, {{-3, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " looping " << c.looping);
    load(json::array({point("P1", {0, 0}), point("P2", {2, 0}), point("P3", {2, 2}),
                      platform(c.start, {{"Points", {"P1", "P2", "P3"}}, {"speed", 5}, {"Looping", c.looping}})}));
    frames(1);
    const cs::Vec3 next = component<MovingPlatform>("Platform").nextPos;
    EXPECT_EQ(next.x, 2);
    EXPECT_EQ(next.y, 0);
    if (!c.looping) {
      tick(3);
      EXPECT_EQ(mustFind("Platform").position().xy(), (Vec2{2, 0}));
    }
  }
}

// ResetPosition puts the platform back at its start and it sets off again
// toward the point it was heading for.
TEST_F(PlatformsTest, ResetPositionKeepsTheHeading) {
  load(json::array({point("P1", {0, 0}), point("P2", {4, 0}),
                    platform({-1, 0}, {{"Points", {"P1", "P2"}}, {"speed", 2}})}));
  tick(1);
  MovingPlatform& mp = component<MovingPlatform>("Platform");
  const float before = mustFind("Platform").position().x;
  EXPECT_GT(before, 0.5f);
  mp.ResetPosition();
  EXPECT_EQ(mustFind("Platform").position().xy(), (Vec2{-1, 0}));
  EXPECT_EQ(mp.nextPos.x, 4);
  tick(0.5);
  EXPECT_GT(mustFind("Platform").position().x, -1);
}

// Landing on a catcher's platform makes the hero its child: the platform's
// movement carries the hero by the same amount; jumping off ends the ride.
TEST_F(PlatformsTest, HeroRidesAPlatformAndJumpsOff) {
  load(json::array({point("P1", {0, 0}), point("P2", {6, 0}),
                    platform({0, 0}, {{"Points", {"P1", "P2"}}, {"speed", 2}, {"Looping", false}}, true),
                    hero({0, 0.6f})}));
  cs::GameObject& h = mustFind("Hero");
  ASSERT_TRUE(tickUntil([&] { return h.parent() != nullptr; }, 1));
  EXPECT_EQ(h.parent(), &mustFind("Platform"));
  const float heroX = h.position().x, platX = mustFind("Platform").position().x;
  tick(1);
  EXPECT_NEAR(h.position().x - heroX, mustFind("Platform").position().x - platX, 0.01f);
  EXPECT_GT(h.position().x - heroX, 1.5f);
  engine->call(h, "CatControl.JumpUp");
  ASSERT_TRUE(tickUntil([&] { return h.parent() == nullptr; }, 0.5));
}

// A touch from the side starts no ride, but its end detaches the hero from
// the other catcher it stands on.
TEST_F(PlatformsTest, SideContactEndDetachesEvenFromAnotherCatcher) {
  json under = box("Under", {0, -0.25f}, {4, 0.5f}, json::array({{{"type", "Catcher"}}}));
  json side = box("Side", {1.0f, 1.0f}, {0.4f, 2}, json::array({{{"type", "Catcher"}}}));
  load(json::array({under, side, hero({-0.5f, 0.1f})}));
  cs::GameObject& h = mustFind("Hero");
  ASSERT_TRUE(tickUntil([&] { return h.parent() != nullptr; }, 1));
  ASSERT_EQ(h.parent(), &mustFind("Under"));
  engine->input().setAxis("Horizontal", 1);  // into the side catcher
  tick(0.6);
  EXPECT_EQ(h.parent(), &mustFind("Under"));  // the side touch started no ride
  engine->input().setAxis("Horizontal", -1);  // away again: the side contact ends
  ASSERT_TRUE(tickUntil([&] { return h.parent() == nullptr; }, 1));
}

// A tracer on its target keeps stepping across and back by up to 8 units a
// second; without a target in the level it stops.
TEST_F(PlatformsTest, TracerOvershootsAndComesBack) {
  load(json::array({point("T", {3, 0}),
                    {{"name", "Tracer"}, {"components", {{{"type", "PlatformTracer"}, {"Target", "T"}}}}}}));
  const double step = engine->time().fixedDeltaTime();
  const float maxStep = static_cast<float>(8 * step);
  float last = 0;
  int crossings = 0;
  for (int i = 0; i < 120; ++i) {
    engine->tick(step);
    const float x = mustFind("Tracer").position().x;
    EXPECT_LE(std::abs(x - last), maxStep + 1e-4f);
    if ((last - 3) * (x - 3) < 0) ++crossings;
    last = x;
  }
  EXPECT_GT(crossings, 2);
  EXPECT_NEAR(last, 3, maxStep + 1e-4f);
  engine->destroy(mustFind("T"));
  frames(2);
  const float stopped = mustFind("Tracer").position().x;
  frames(10);
  EXPECT_EQ(mustFind("Tracer").position().x, stopped);
}

// Three requests within waitTime give one "CloudOff", waitTime after the
// first; a request after that starts a new countdown.
TEST_F(PlatformsTest, CloudCountsDownOnceForManyRequests) {
  load(json::array({{{"name", "Cloud"},
                     {"components", {{{"type", "AnimationController"}, {"controller", "cloud_platform"}},
                                     {{"type", "SoundSource"}, {"clip", "jump.wav"}},
                                     {{"type", "ActiveToggle"}, {"Target", "Cloud/Top"}},
                                     {{"type", "CloudPlatformScript"}, {"waitTime", 1}}}},
                     {"children", {{{"name", "Top"}}}}}}));
  CloudPlatformScript& cloud = component<CloudPlatformScript>("Cloud");
  cs::AnimationController& anim = component<cs::AnimationController>("Cloud");
  frames(1);
  const double start = engine->time().time();
  std::vector<double> offs;  // when the trigger went up
  bool was = false;
  cloud.CloudOffFunction();
  for (int f = 0; f < 200; ++f) {
    if (f == 10 || f == 40) cloud.CloudOffFunction();  // within the countdown: dropped
    if (f == 100) cloud.CloudOffFunction();            // after it: a new countdown
    frames(1);
    const bool now = anim.getTrigger("CloudOff");
    if (now && !was) offs.push_back(engine->time().time() - start);
    was = now;
  }
  ASSERT_EQ(offs.size(), 2u);
  EXPECT_NEAR(offs[0], 1.0, 1.5 / 60);
  EXPECT_NEAR(offs[1], 100.0 / 60 + 1.0, 1.5 / 60);
}

// The bounce pad, touched from any side, first zeroes the hero's vertical
// speed, then adds BounceForce / mass upward; with force 0 it only stops it.
TEST_F(PlatformsTest, BouncePadFromEverySide) {
  struct Case {
    const char* side;
    float force;
    Vec2 heroAt, velocity;
  } cases[] = {
      {"above", 0, {0, 0.6f}, {0, -6}},  {"above", 20, {0, 0.6f}, {0, -6}},
      {"side", 0, {-1.1f, -0.2f}, {6, 3}}, {"side", 20, {-1.1f, -0.2f}, {6, 3}},
      {"below", 0, {0, -1.6f}, {0, 9}},  {"below", 20, {0, -1.6f}, {0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " force " << c.force);
    load(json::array({box("Pad", {0, 0}, {1.2f, 0.5f},
                          json::array({{{"type", "AnimationController"}, {"controller", "bounce_pad"}},
                                       {{"type", "SoundSource"}, {"clip", "jump.wav"}},
                                       {{"type", "BounceScript"}, {"BounceForce", c.force}}})),
                      hero(c.heroAt)}));
    cs::RigidBody& body = component<cs::RigidBody>("Hero");
    body.setGravityScale(0);
    component<cs::RigidBody>("Hero").setVelocity(c.velocity);
    const cs::SoundSource& sound = component<cs::SoundSource>("Pad");
    const double step = engine->time().fixedDeltaTime();
    ASSERT_TRUE(tickUntil([&] { return sound.playCount() > 0; }, 1, step));
    EXPECT_NEAR(body.velocity().y, c.force / body.mass, 1e-4f);
    EXPECT_EQ(sound.playCount(), 1);
    EXPECT_EQ(component<cs::AnimationController>("Pad").currentState(), "bounce");
  }
}

// The teleport moves the hero to Cell1 with its facing and velocity kept.
TEST_F(PlatformsTest, TeleportKeepsFacingAndVelocity) {
  load(json::array({box("Floor", {0, -0.5f}, {40, 1}), point("Cell", {12, 3}),
                    {{"name", "Gate"}, {"components", {{{"type", "TeleportScript"}, {"Cell1", "Cell"}}}}},
                    hero({0, 0})}));
  tick(0.3);
  cs::GameObject& h = mustFind("Hero");
  h.halfTurn();
  component<cs::RigidBody>("Hero").setVelocity({-4, 2});
  component<TeleportScript>("Gate").GoToCell1();
  EXPECT_EQ(h.position().xy(), (Vec2{12, 3}));
  EXPECT_TRUE(h.rotation().turned);
  EXPECT_EQ(component<cs::RigidBody>("Hero").velocity(), (Vec2{-4, 2}));
}

}  // namespace
