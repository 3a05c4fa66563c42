// The parallax background recycles its end tiles around the camera.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

class LevelBackgroundTest : public EngineFixture {};

// Three tiles of width 40 at 0, 40, 80 and speed 0: the camera passing 63
// sends the tile at 0 to 120 (height and depth 0); back below 57 returns it.
TEST_F(LevelBackgroundTest, TilesRecycleAroundTheCamera) {
  json tiles = json::array();
  for (int i = 0; i < 3; ++i) tiles.push_back({{"name", "T" + std::to_string(i)}, {"position", {40 * i, 2, 1}}});
  ASSERT_TRUE(loadSceneJson({{"objects", json::array({
      {{"name", "Cam"}, {"position", {40, 0}}},
      {{"name", "Back"}, {"components", json::array({{{"type", "ParallaxScroll"}, {"backgroundSize", 40}, {"parallxSpeed", 0}, {"VCam", "Cam"}}})},
       {"children", tiles}}})}}));
  frames(1);
  struct Step {
    float cameraX;
    float tile0X;
  } steps[] = {{62, 0}, {64, 120}, {60, 120}, {56, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.cameraX);
    mustFind("Cam").setPosition({s.cameraX, 0});
    frames(1);
    const cs::Vec3 p = mustFind("T0").position();
    EXPECT_FLOAT_EQ(p.x, s.tile0X);
    if (s.tile0X == 120) {
      EXPECT_EQ(p.y, 0);
      EXPECT_EQ(p.z, 0);
    }
  }
  EXPECT_FLOAT_EQ(mustFind("Back").position().x, 0);
}

}  // namespace
