// Contact and trigger events: who receives them, how often, and what is safe
// to do while they are delivered.
#include "engine_probe.h"
#include "platform/physics/physics_world.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EnginePhysicsEvents : public ProbeFixture {
 protected:
  static json ground() {
    return {{"name", "Ground"},
            {"position", {0, -0.5}},
            {"components", {{{"type", "BoxCollider"}, {"size", {20, 1}}}, {{"type", "Probe"}, {"quietFrames", true}}}}};
  }
  static json probeComp(json extra = json::object()) {
    json c = {{"type", "Probe"}, {"quietFrames", true}};
    c.update(extra);
    return c;
  }
};

// A collider on a child without its own body belongs to the parent's body;
// its contacts must reach both the child's object and the body's object, and
// the other side, exactly once each.
TEST_F(EnginePhysicsEvents, ChildColliderContactReachesChildAndBodyObjects) {
  json shell = {{"name", "Shell"}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}};
  json body = {{"type", "RigidBody"}, {"freezeRotation", true}};
  json faller = {{"name", "Faller"}, {"position", {0, 1}}, {"components", {body, probeComp()}}, {"children", {shell}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), faller}}}));
  tick(2.0);
  EXPECT_EQ(Probe::count("contactBegin:Shell<Ground"), 1);
  EXPECT_EQ(Probe::count("contactBegin:Faller<Ground"), 1);
  EXPECT_EQ(Probe::count("contactBegin:Ground<Shell"), 1);
  EXPECT_EQ(Probe::count("contactEnd:Ground<Shell"), 0);
}

// A fast body crossing a thin sensor in a few steps must still give exactly
// one begin and one end, never a flicker of begin/end pairs.
TEST_F(EnginePhysicsEvents, FastBodyThroughSensorGivesOneBeginAndOneEnd) {
  json sensor = {{"name", "Sensor"},
                 {"position", {5, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {1, 4}}, {"isTrigger", true}}, probeComp()}}};
  json bullet = {{"name", "Bullet"},
                 {"position", {0, 0}},
                 {"components", {{{"type", "RigidBody"}, {"gravityScale", 0}}, {{"type", "CircleCollider"}, {"radius", 0.3}}, probeComp()}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {sensor, bullet}}}));
  frames(1);
  mustFind("Bullet").getComponent<RigidBody>()->setVelocity({30, 0});
  tick(1.0);
  ASSERT_GT(mustFind("Bullet").position().x, 8);
  EXPECT_EQ(Probe::count("triggerBegin:Sensor<Bullet"), 1);
  EXPECT_EQ(Probe::count("triggerEnd:Sensor<Bullet"), 1);
  EXPECT_EQ(Probe::count("triggerBegin:Bullet<Sensor"), 1);
  EXPECT_EQ(Probe::count("triggerEnd:Bullet<Sensor"), 1);
  EXPECT_LT(Probe::indexOf("triggerBegin:Sensor<Bullet"), Probe::indexOf("triggerEnd:Sensor<Bullet"));
}

// Two boxes that destroy themselves on touching each other, in the same step:
// delivery must go on safely, and the ground gets one end per contact.
TEST_F(EnginePhysicsEvents, DestroyingOneselfDuringDeliveryIsSafe) {
  json a = {{"name", "A"},
            {"position", {0, 0.6}},
            {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp({{"dieOnContact", true}})}}};
  json b = a;
  b["name"] = "B";
  b["position"] = {3, 0.6};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), a, b}}}));
  tick(1.0);
  EXPECT_EQ(find("A"), nullptr);
  EXPECT_EQ(find("B"), nullptr);
  EXPECT_EQ(Probe::count("contactBegin:A<Ground"), 1);
  EXPECT_EQ(Probe::count("contactEnd:Ground<A"), 1);
  EXPECT_EQ(Probe::count("contactEnd:Ground<B"), 1);
  EXPECT_EQ(Probe::count("contactEnd:A<Ground"), 0) << "a destroyed object got an event";
}

// When the other object of a resting contact is destroyed, the survivor gets
// its end event exactly once (by deferred and by immediate destruction).
TEST_F(EnginePhysicsEvents, EndEventOnceWhenTheOtherIsDestroyed) {
  for (bool immediate : {false, true}) {
    Probe::journal.clear();
    json box = {{"name", "Box"},
                {"position", {0, 0.6}},
                {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}};
    ASSERT_TRUE(loadSceneJson({{"objects", {ground(), box}}}));
    tick(1.0);
    ASSERT_EQ(Probe::count("contactBegin:Ground<Box"), 1);
    GameObject& b = mustFind("Box");
    immediate ? engine->destroyImmediate(b) : engine->destroy(b);
    tick(0.5);
    EXPECT_EQ(Probe::count("contactEnd:Ground<Box"), 1) << (immediate ? "immediate" : "deferred");
  }
}

// A whole crowd leaving in one frame (a scene change, a parent destroyed)
// is freed as one batch: every contact of every member still ends exactly
// once for the survivor, no member hears of it, and none stays listed.
TEST_F(EnginePhysicsEvents, CrowdDestroyedInOneFrameEndsEachContactOnce) {
  constexpr int kCrowd = 6;
  json members = json::array();
  for (int i = 0; i < kCrowd; ++i)
    members.push_back({{"name", "M" + std::to_string(i)},
                       {"position", {i * 1.5 - 4, 0.6}},
                       {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}});
  json crowd = {{"name", "Crowd"}, {"children", members}};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), crowd}}}));
  tick(1.0);
  for (int i = 0; i < kCrowd; ++i) ASSERT_EQ(Probe::count("contactBegin:Ground<M" + std::to_string(i)), 1);
  engine->destroy(mustFind("Crowd"));
  tick(0.5);
  for (int i = 0; i < kCrowd; ++i) {
    const std::string m = "M" + std::to_string(i);
    EXPECT_EQ(Probe::count("contactEnd:Ground<" + m), 1) << m;
    EXPECT_EQ(Probe::count("contactEnd:" + m + "<Ground"), 0) << m;
  }
  for (GameObject* o : engine->objects()) EXPECT_EQ(o->name().rfind("M", 0), std::string::npos) << o->name();
  EXPECT_EQ(find("Crowd"), nullptr);
}

// The ground touches every box; each box's pair sits among the ground's
// others. Boxes leaving one by one from the middle, the front and the back
// of that list must each end their own contact once, and leave the rest
// findable: the ones left end once each when the ground goes.
TEST_F(EnginePhysicsEvents, ManyContactsOfOneColliderEndOnceInAnyOrder) {
  constexpr int kBoxes = 8;
  json objects = {ground()};
  for (int i = 0; i < kBoxes; ++i)
    objects.push_back({{"name", "B" + std::to_string(i)},
                       {"position", {i * 1.5 - 6, 0.6}},
                       {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}});
  ASSERT_TRUE(loadSceneJson({{"objects", objects}}));
  tick(1.0);
  for (int i = 0; i < kBoxes; ++i) ASSERT_EQ(Probe::count("contactBegin:Ground<B" + std::to_string(i)), 1);
  const int leaving[] = {3, 0, 7, 4};
  for (int i : leaving) {
    engine->destroy(mustFind("B" + std::to_string(i)));
    tick(0.1);
  }
  engine->destroy(mustFind("Ground"));
  tick(0.1);
  for (int i = 0; i < kBoxes; ++i) {
    const std::string b = "B" + std::to_string(i);
    const bool left = std::find(std::begin(leaving), std::end(leaving), i) != std::end(leaving);
    EXPECT_EQ(Probe::count("contactBegin:Ground<" + b), 1) << b;
    EXPECT_EQ(Probe::count("contactEnd:Ground<" + b), left ? 1 : 0) << b;
    EXPECT_EQ(Probe::count("contactEnd:" + b + "<Ground"), left ? 0 : 1) << b;
  }
}

// Leaving a scene whose bodies all go drops the physics world whole; the
// next scene's bodies must live in a world with nothing of the old one
// left: none of its bodies, none of its contacts.
TEST_F(EnginePhysicsEvents, SceneLeftWholeLeavesNothingForTheNext) {
  json box = {{"name", "Box"},
              {"position", {0, 0.6}},
              {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), box}}}));
  tick(1.0);
  ASSERT_EQ(engine->physics().bodyCount(), 2u);
  Probe::journal.clear();
  box["position"] = {3, 2};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), box}}}));
  tick(1.0);
  EXPECT_EQ(engine->physics().bodyCount(), 2u);
  EXPECT_EQ(Probe::count("contactEnd:Ground<Box"), 0);  // the old pair went unheard
  EXPECT_EQ(Probe::count("contactBegin:Ground<Box"), 1);
  EXPECT_NEAR(mustFind("Box").worldPose().position.y, 0.5f, 0.05f);
}

// After a world was dropped, the next scene's bodies and colliders belong to
// the new one: freeing one of them must still take its body out and end its
// contacts, not treat it as left over from the old world.
TEST_F(EnginePhysicsEvents, BodyOfTheSceneAfterADroppedWorldLeavesProperly) {
  json box = {{"name", "Box"},
              {"position", {0, 0.6}},
              {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), box}}}));
  tick(1.0);
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), box}}}));
  tick(1.0);
  Probe::journal.clear();
  engine->destroyImmediate(mustFind("Box"));
  EXPECT_EQ(engine->physics().bodyCount(), 1u);
  EXPECT_EQ(Probe::count("contactEnd:Ground<Box"), 1);
  tick(1.0);
  EXPECT_EQ(Probe::count("contactEnd:Ground<Box"), 1);
}

// A body kept across scenes keeps the world: the ground it stood on ends
// its contact once when the scene goes, and it lands on the next ground.
TEST_F(EnginePhysicsEvents, BodyKeptAcrossScenesStillCollides) {
  json keeper = {{"name", "Keeper"},
                 {"position", {0, 0.6}},
                 {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), keeper}}}));
  tick(1.0);
  ASSERT_EQ(Probe::count("contactBegin:Keeper<Ground"), 1);
  engine->keepAcrossScenes(mustFind("Keeper"));
  json lower = ground();
  lower["position"] = {0, -3.5};
  ASSERT_TRUE(loadSceneJson({{"objects", {lower}}}));
  tick(2.0);
  EXPECT_EQ(Probe::count("contactEnd:Keeper<Ground"), 1);
  EXPECT_EQ(Probe::count("contactBegin:Keeper<Ground"), 2);
  EXPECT_NEAR(mustFind("Keeper").worldPose().position.y, -2.5f, 0.05f);
}

// A body swept only above a speed must still be swept when it is fast: a
// shot at 60 units/s (1.2 a step) stops at a thin moving wall instead of
// passing through it; without sweeping it would pass (the last row shows
// the wall is thin enough for that).
TEST_F(EnginePhysicsEvents, BodySweptAboveASpeedDoesNotTunnelWhenFast) {
  struct Case {
    bool continuous;
    float above;
    bool hits;
  };
  const Case cases[] = {{true, 0, true}, {true, 5, true}, {false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "continuous " << c.continuous << " above " << c.above);
    Probe::journal.clear();
    json wall = {{"name", "Wall"},
                 {"position", {5, 0}},
                 {"components",
                  {{{"type", "RigidBody"}, {"gravityScale", 0}, {"mass", 100}, {"freezeRotation", true}},
                   {{"type", "BoxCollider"}, {"size", {0.1, 3}}},
                   probeComp()}}};
    json shot = {{"name", "Shot"},
                 {"components",
                  {{{"type", "RigidBody"}, {"gravityScale", 0}, {"continuous", c.continuous}, {"continuousAbove", c.above}},
                   {{"type", "CircleCollider"}, {"radius", 0.1}},
                   probeComp()}}};
    ASSERT_TRUE(loadSceneJson({{"objects", {wall, shot}}}));
    frames(1);
    mustFind("Shot").getComponent<RigidBody>()->setVelocity({60, 0});
    tick(0.5);
    EXPECT_EQ(Probe::count("contactBegin:Wall<Shot"), c.hits ? 1 : 0);
    EXPECT_EQ(mustFind("Shot").position().x < mustFind("Wall").position().x, c.hits);
  }
}

// A template placed switched off (a shooter asleep until the hero comes
// near) used to sync physics in the middle of the load, building the bodies
// placed before it with their default values: a kinematic block fell.
TEST_F(EnginePhysicsEvents, ObjectPlacedSwitchedOffLeavesEarlierBodiesAsSet) {
  assets->addTemplate("Sleeper", cs::ownData({{"name", "Sleeper"},
                                  {"components", {{{"type", "RigidBody"}, {"bodyType", "static"}},
                                                  {{"type", "BoxCollider"}, {"size", {1, 1}}}}}}));
  json block = {{"name", "Block"},
                {"position", {0, 3}},
                {"components", {{{"type", "RigidBody"}, {"bodyType", "kinematic"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}}}};
  json asleep = {{"template", "Sleeper"}, {"name", "Sleeper"}, {"active", false}, {"position", {5, 0.5}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), block, asleep}}}));
  tick(1.0);
  EXPECT_FLOAT_EQ(mustFind("Block").position().y, 3);
  GameObject* sleeper = nullptr;
  for (GameObject* o : engine->objects())
    if (o->name() == "Sleeper") sleeper = o;
  ASSERT_NE(sleeper, nullptr);
  sleeper->setActive(true);
  tick(0.2);
  EXPECT_FLOAT_EQ(mustFind("Block").position().y, 3);
  const auto hit = engine->physics().raycast({5, 3}, {0, -1}, 3, LayerMask{~0u});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject, sleeper) << "the woken body collides";
}

// A body that came to rest falls asleep; moving its object must wake it,
// or a crate put back up in the air hangs there until something touches it.
TEST_F(EnginePhysicsEvents, MovingASleepingBodyWakesIt) {
  json crate = {{"name", "Crate"},
                {"position", {0, 0.5}},
                {"components", {{{"type", "RigidBody"}, {"freezeRotation", true}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probeComp()}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), crate}}}));
  tick(3.0);  // long past Box2D's time to sleep
  GameObject& o = mustFind("Crate");
  ASSERT_NEAR(o.position().y, 0.5, 0.05);
  o.setPosition({0, 4, 0});
  tick(1.5);
  EXPECT_NEAR(o.position().y, 0.5, 0.05) << "the moved crate falls back to the ground";
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

using nlohmann::json;

// A ray is cast down through a trigger zone, a box on another layer and
// then the ground; it must report the nearest fixture it counts and pass
// through the ones it ignores (the engine leaves those out before Box2D
// tests their shapes, which must not change what is hit).
TEST_F(EnginePhysicsEvents, RaysSkipTriggersAndOtherLayersAndReportTheNearest) {
  const auto box = [](const char* name, const char* layer, float y, bool trigger) {
    return json{{"name", name},
                {"layer", layer},
                {"position", {0, y}},
                {"components", {{{"type", "BoxCollider"}, {"size", {2, 0.5}}, {"isTrigger", trigger}}}}};
  };
  json floor = box("Floor", "ground", 0, false);
  ASSERT_TRUE(loadSceneJson({{"objects", {floor, box("Zone", "Trigger", 3, true), box("Crate", "enemy", 2, false)}}}));
  tick(0.1);
  const int ground = *assets->physicsSettings().layer("ground");
  const int enemy = *assets->physicsSettings().layer("enemy");
  struct Case {
    const char* what;
    uint32_t mask;
    float distance;
    const char* expected;  // nullptr: no hit
  } cases[] = {
      {"every layer: the crate, not the trigger above it", ~0u, 10, "Crate"},
      {"ground only: through the crate to the floor", 1u << ground, 10, "Floor"},
      {"enemy only", 1u << enemy, 10, "Crate"},
      {"too short to reach the floor", 1u << ground, 3.5f, nullptr},
  };
  for (const Case& c : cases) {
    const auto hit = engine->physics().raycast({0, 4}, {0, -1}, c.distance, LayerMask{c.mask});
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_EQ(hit->gameObject->name(), c.expected) << c.what;
  }
  const auto onFloor = engine->physics().raycast({0, 4}, {0, -1}, 10, LayerMask{1u << ground});
  ASSERT_TRUE(onFloor.has_value());
  EXPECT_NEAR(onFloor->point.y, 0.25f, 1e-4f);
  EXPECT_NEAR(onFloor->distance, 3.75f, 1e-4f);
  EXPECT_NEAR(onFloor->normal.y, 1.0f, 1e-4f);
}

// Rays tell layers apart by what each fixture holds, so an object moved to
// another layer must be seen on the new one at once, and layers from 15 up
// (which share the last collision bit) must still be told apart.
TEST_F(EnginePhysicsEvents, RaysFollowAnObjectsLayerWhenItChanges) {
  json crate = {{"name", "Crate"}, {"layer", "enemy"}, {"position", {0, 0}},
                {"components", {{{"type", "BoxCollider"}, {"size", {2, 0.5}}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {crate}}}));
  tick(0.1);
  const int enemy = *assets->physicsSettings().layer("enemy");
  const int ground = *assets->physicsSettings().layer("ground");
  struct Case {
    int layer;
    uint32_t mask;
    bool hit;
  } cases[] = {
      {enemy, 1u << enemy, true}, {ground, 1u << enemy, false}, {ground, 1u << ground, true},
      {15, 1u << 15, true},       {20, 1u << 15, false},        {20, 1u << 20, true},
      {enemy, 1u << 20, false},
  };
  for (const Case& c : cases) {
    find("Crate")->setLayer(c.layer);
    const auto hit = engine->physics().raycast({0, 4}, {0, -1}, 10, LayerMask{c.mask});
    EXPECT_EQ(hit.has_value(), c.hit) << "layer " << c.layer << ", mask " << c.mask;
  }
}

// Rays look through the engine's own sorting of the world's shapes, which is
// redone only when something changed. Each change below must be seen by the
// very next ray: a step that moves a body, a body put elsewhere, switched off
// and on, made static, a shape destroyed; and a ray across a wide world must
// still find the nearest shape whichever way it runs.
TEST_F(EnginePhysicsEvents, RaysSeeEveryChangeAtOnce) {
  const auto box = [](const char* name, float x, float y, json extra = json::array()) {
    json comps = {{{"type", "BoxCollider"}, {"size", {1, 1}}}};
    for (auto& c : extra) comps.push_back(c);
    return json{{"name", name}, {"position", {x, y}}, {"components", comps}};
  };
  json faller = box("Faller", 3, 3, json::array({{{"type", "RigidBody"}, {"gravityScale", 0}}}));
  json posts = json::array();
  for (int i = 0; i < 40; ++i) posts.push_back(box(("Post" + std::to_string(i)).c_str(), -100.0f + 5 * i, 10));
  json objects = {faller, box("Wall", 6, 3)};
  for (auto& p : posts) objects.push_back(p);
  ASSERT_TRUE(loadSceneJson({{"objects", objects}}));
  tick(0.1);
  const LayerMask all{~0u};
  const auto down = [&] {
    const auto hit = engine->physics().raycast({0, 6}, {0, -1}, 6, all);
    return hit ? hit->gameObject->name() + "@" + std::to_string(static_cast<int>(std::round(hit->point.y * 10))) : "-";
  };
  auto& faller_ = mustFind("Faller");
  auto& body = *faller_.getComponent<RigidBody>();
  EXPECT_EQ(down(), "-");  // it starts beside the ray
  body.setVelocity({-10, 0});
  frames(18);  // fifteen physics steps of 1/50 s: 3 units to the left, under the ray
  body.setVelocity({0, 0});
  EXPECT_NEAR(faller_.position().x, 0, 1e-3);
  EXPECT_EQ(down(), "Faller@35");
  faller_.setPosition({3, 1, 0});
  EXPECT_EQ(down(), "-");
  faller_.setPosition({0, 1, 0});
  EXPECT_EQ(down(), "Faller@15");
  faller_.setActive(false);
  EXPECT_EQ(down(), "-");
  faller_.setActive(true);
  EXPECT_EQ(down(), "Faller@15");
  body.setType(BodyType::Static);
  frames(3);
  EXPECT_EQ(down(), "Faller@15");
  engine->destroyImmediate(faller_);
  EXPECT_EQ(down(), "-");
  // Along the row of posts from either end: the first post the ray meets.
  const auto along = [&](Vec2 from, Vec2 dir) {
    const auto hit = engine->physics().raycast(from, dir, 300, all);
    return hit ? hit->gameObject->name() : "-";
  };
  EXPECT_EQ(along({-150, 10}, {1, 0}), "Post0");
  EXPECT_EQ(along({150, 10}, {-1, 0}), "Post39");
  EXPECT_EQ(along({-2, 10}, {1, 0}), "Post20");
  EXPECT_EQ(along({-2, 10}, {-1, 0}), "Post19");
  EXPECT_EQ(along({-150, 12}, {1, 0}), "-");
}

// After a step the moving shapes' boxes are only read again, not sorted
// anew. With many moving bodies they sit in columns, which must follow the
// boxes: a body carried into another column by a step, or put there, must be
// hit there and no longer where it was. A body of no shapes moves without
// getting in the way.
TEST_F(EnginePhysicsEvents, RaysFollowManyMovingBodiesAcrossColumns) {
  const auto mover = [](const std::string& name, float x, float y, bool shaped = true) {
    json comps = {{{"type", "RigidBody"}, {"bodyType", "kinematic"}}};
    if (shaped) comps.push_back({{"type", "BoxCollider"}, {"size", {1, 1}}});
    return json{{"name", name}, {"position", {x, y}}, {"components", comps}};
  };
  json objects = {mover("Runner", 0, 0), mover("Ghost", 20, 0, false)};
  for (int i = 0; i < 30; ++i) objects.push_back(mover("Post" + std::to_string(i), -60.0f + 4 * i, 10));
  ASSERT_TRUE(loadSceneJson({{"objects", objects}}));
  tick(0.1);
  const LayerMask all{~0u};
  const auto downAt = [&](float x) {
    const auto hit = engine->physics().raycast({x, 3}, {0, -1}, 6, all);
    return hit ? hit->gameObject->name() : "-";
  };
  EXPECT_EQ(downAt(0), "Runner");
  auto& runner = mustFind("Runner");
  runner.getComponent<RigidBody>()->setVelocity({20, 0});
  mustFind("Ghost").getComponent<RigidBody>()->setVelocity({-20, 0});
  frames(6);  // five physics steps: 2 units, into the next column
  EXPECT_NEAR(runner.position().x, 2, 1e-3);
  EXPECT_EQ(downAt(0), "-");
  EXPECT_EQ(downAt(2), "Runner");
  runner.getComponent<RigidBody>()->setVelocity({0, 0});
  runner.setPosition({-30, 0, 0});
  EXPECT_EQ(downAt(2), "-");
  EXPECT_EQ(downAt(-30), "Runner");
}

// The game's feelers only ask whether a ray hits: rayHits stops at the first
// collider it finds. Its answer must be raycast's, for rays that meet
// nothing, a trigger, a shape on another layer or on a shared high layer,
// a fixed shape behind a moving one, or shapes in several columns, from
// either side.
TEST_F(EnginePhysicsEvents, RayHitsAnswersAsTheNearestHitDoes) {
  const auto box = [](const char* name, const char* layer, float x, float y, json extra = json::array()) {
    json comps = {{{"type", "BoxCollider"}, {"size", {1, 1}}}};
    for (auto& c : extra) comps.push_back(c);
    return json{{"name", name}, {"layer", layer}, {"position", {x, y}}, {"components", comps}};
  };
  json floor = {{"name", "Floor"}, {"layer", "ground"}, {"position", {0, -0.5}},
                {"components", {{{"type", "BoxCollider"}, {"size", {40, 1}}}}}};
  json zone = box("Zone", "Trigger", -3, 1);
  zone["components"][0]["isTrigger"] = true;
  json objects = {floor, zone, box("Crate", "enemy", 3, 1),
                  box("Mover", "ground", 0, 2, json::array({{{"type", "RigidBody"}, {"bodyType", "kinematic"}}})),
                  box("High", "ground", 6, 3)};
  ASSERT_TRUE(loadSceneJson({{"objects", objects}}));
  find("High")->setLayer(20);
  tick(0.1);
  const int ground = *assets->physicsSettings().layer("ground");
  const int enemy = *assets->physicsSettings().layer("enemy");
  const LayerMask masks[] = {LayerMask{~0u}, LayerMask{1u << ground}, LayerMask{1u << enemy}, LayerMask{1u << 20},
                             LayerMask{1u << 15}};
  const Vec2 directions[] = {{0, -1}, {1, 0}, {-1, 0}, {1, -1}, {0, 1}};
  int hits = 0, rays = 0;
  for (const LayerMask mask : masks)
    for (float x = -8; x <= 8; x += 1.5f)
      for (float y : {0.5f, 1.2f, 2.2f, 3.1f, 5.0f})
        for (const Vec2 d : directions)
          for (float length : {0.3f, 2.0f, 12.0f}) {
            const bool nearest = engine->physics().raycast({x, y}, d, length, mask).has_value();
            EXPECT_EQ(engine->physics().rayHits({x, y}, d, length, mask), nearest)
                << "from " << x << "," << y << " along " << d.x << "," << d.y << " for " << length << ", mask " << mask.bits;
            hits += nearest;
            ++rays;
          }
  EXPECT_GT(hits, rays / 10);  // the table does hit things
  EXPECT_LT(hits, rays - rays / 10);
}

}  // namespace
}  // namespace cs::test
