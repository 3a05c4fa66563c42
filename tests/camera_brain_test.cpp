#include <gtest/gtest.h>

#include "platform/display/camera.h"
#include "platform/display/camera_brain.h"
#include "platform/display/camera_rig.h"
#include "support/engine_fixture.h"

namespace {

using namespace cs;

class CameraBrainTest : public cs::testing::EngineFixture {
 protected:
  // A camera and two fixed rigs, A at x=0 (size 5) and B at x=10 (size 8).
  void makeScene(int priorityA, int priorityB, float blend = 0.5f) {
    ASSERT_TRUE(loadSceneJson({{"objects",
                                {{{"name", "Cam"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}},
                                 {{"name", "A"},
                                  {"position", {0, 0}},
                                  {"components",
                                   {{{"type", "CameraRig"}, {"priority", priorityA}, {"orthographicSize", 5},
                                     {"blendTime", blend}}}}},
                                 {{"name", "B"},
                                  {"position", {10, 0}},
                                  {"components",
                                   {{{"type", "CameraRig"}, {"priority", priorityB}, {"orthographicSize", 8},
                                     {"blendTime", blend}}}}}}}}));
  }
  Vec3 camPos() { return mustFind("Cam").position(); }
  float camSize() { return component<Camera>("Cam").orthographicSize; }
};

// The higher priority rig drives; raising the other one switches over, and
// lowering it again switches back. The camera's depth is never touched.
TEST_F(CameraBrainTest, HighestPriorityDrivesAndSwitchesBack) {
  makeScene(10, 5, 0);
  frames(2);
  EXPECT_NEAR(camPos().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(camSize(), 5);
  EXPECT_FLOAT_EQ(camPos().z, -10);

  component<CameraRig>("B").priority = 20;
  frames(1);
  EXPECT_NEAR(camPos().x, 10, 1e-4);
  EXPECT_FLOAT_EQ(camSize(), 8);

  component<CameraRig>("B").priority = 1;
  frames(1);
  EXPECT_NEAR(camPos().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(camPos().z, -10);
}

// Switching the live rig's object off hands the camera to the next rig; on a
// tie of priorities, the rig activated last wins.
TEST_F(CameraBrainTest, SwitchingOffHandsOverAndTiesGoToLatest) {
  makeScene(10, 10, 0);
  frames(1);
  EXPECT_NEAR(camPos().x, 10, 1e-4);  // B was created after A
  GameObject& b = mustFind("B");
  b.setActive(false);
  frames(1);
  EXPECT_NEAR(camPos().x, 0, 1e-4);
  b.setActive(true);
  frames(1);
  EXPECT_NEAR(camPos().x, 10, 1e-4);
}

// A change of rig blends linearly over the new rig's blendTime, position and
// size together, and lands exactly on the new rig.
TEST_F(CameraBrainTest, ChangeOfRigBlendsLinearly) {
  makeScene(10, 5, 0.5f);
  frames(1);
  component<CameraRig>("B").priority = 20;
  tick(0.25);  // 15 frames: half way
  EXPECT_NEAR(camPos().x, 5, 0.05);
  EXPECT_NEAR(camSize(), 6.5, 0.01);
  EXPECT_TRUE(engine->cameraBrain().blending());
  tick(0.3);
  EXPECT_NEAR(camPos().x, 10, 1e-4);
  EXPECT_FLOAT_EQ(camSize(), 8);
  EXPECT_FALSE(engine->cameraBrain().blending());
}

// Following: the target moves freely inside the dead zone; beyond it the
// camera catches up smoothly (damping is a smooth time, no overshoot).
TEST_F(CameraBrainTest, FollowWithDeadZoneAndDamping) {
  ASSERT_TRUE(loadSceneJson({{"objects",
                              {{{"name", "Cam"}, {"components", {{{"type", "Camera"}}}}},
                               {{"name", "Target"}, {"position", {0, 0}}},
                               {{"name", "Rig"},
                                {"components",
                                 {{{"type", "CameraRig"}, {"follow", "Target"}, {"offset", {0, 1}},
                                   {"deadZone", {2, 0}}, {"damping", {0.2, 0.2}}}}}}}}}));
  frames(1);
  EXPECT_NEAR(camPos().x, 0, 1e-4);
  EXPECT_NEAR(camPos().y, 1, 1e-4);
  mustFind("Target").setPosition({0.9f, 0, 0});  // inside the zone
  tick(1);
  EXPECT_NEAR(camPos().x, 0, 1e-4);
  mustFind("Target").setPosition({5, 0, 0});
  frames(1);
  EXPECT_GT(camPos().x, 0);
  EXPECT_LT(camPos().x, 4);
  tick(2);
  EXPECT_NEAR(camPos().x, 4, 0.01);  // the target rests on the zone's edge
  EXPECT_LE(camPos().x, 4.0001);
}

}  // namespace
