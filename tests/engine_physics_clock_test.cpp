// The physics library's step must not read the wall clock: Box2D times each
// step, island and time-of-impact solve for a profile nobody reads, and the
// clock reads cost a tenth of a headless frame. The engine replaces the
// library's timer; this checks that the library's own step calls reach it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

// A falling box that lands: islands, contacts and time-of-impact solves all run.
TEST(EnginePhysicsClock, AWorldStepNeverReadsTheClock) {
  b2World world({0, -9.81f});
  b2BodyDef groundDef;
  b2PolygonShape ground;
  ground.SetAsBox(10, 0.5f);
  world.CreateBody(&groundDef)->CreateFixture(&ground, 0);
  b2BodyDef boxDef;
  boxDef.type = b2_dynamicBody;
  boxDef.position = {0, 3};
  boxDef.bullet = true;
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  world.CreateBody(&boxDef)->CreateFixture(&box, 1);
  float timed = 0;
  for (int i = 0; i < 200; ++i) {
    world.Step(1 / 50.0f, 8, 3);
    const b2Profile& p = world.GetProfile();
    timed += p.step + p.collide + p.solve + p.solveTOI + p.broadphase;
  }
  EXPECT_EQ(timed, 0.0f);
  EXPECT_EQ(b2Timer().GetMilliseconds(), 0.0f);
}

}  // namespace
