// On-screen controls through the real UI router: the stick's axes and the
// touch buttons' named input buttons.
#include <gtest/gtest.h>

#include "platform/ui/touch_controls.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_pointer.h"
#include "support/engine_fixture.h"

namespace {

using cs::Vec2;
using nlohmann::json;

class TouchControlsTest : public cs::testing::EngineFixture {
 protected:
  TouchControlsTest() : router(*engine) {
    cs::setTouchControlsShown(true);
    // The canvas at half scale: reference pixels are half a view pixel.
    router.setViewSize({640, 360});
    EXPECT_TRUE(loadSceneJson(
        {{"objects",
          {{{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
            {"children",
             {{{"name", "Stick"},
               {"components",
                {{{"type", "UIRect"}, {"anchoredPosition", {-400, 0}}, {"size", {200, 200}}},
                 {{"type", "TouchStick"}, {"radius", 100}, {"deadZone", 0.2}, {"knob", "Canvas/Stick/Knob"}}}},
               {"children", {{{"name", "Knob"}, {"components", {{{"type", "UIRect"}, {"size", {60, 60}}}}}}}}},
              {{"name", "Jump"},
               {"components",
                {{{"type", "UIRect"}, {"anchoredPosition", {400, 0}}, {"size", {100, 100}}},
                 {{"type", "TouchButton"}, {"button", "Jump"}, {"margin", 40}}}}}}}}}}}));
    frames(1);
  }
  // A view position from reference pixels off the canvas centre (y up).
  static Vec2 at(float x, float y) { return {320 + x / 2, 180 - y / 2}; }
  cs::UIPointerRouter router;
};

// The axes: the offset from the centre over the radius, rescaled past the
// dead zone, clamped at the rim; the knob follows; letting go zeroes both.
TEST_F(TouchControlsTest, StickAxesFromPointerPositions) {
  const struct {
    Vec2 offset;
    float h, v;
  } cases[] = {
      {{10, 0}, 0, 0},         // inside the dead zone
      {{60, 0}, 0.5f, 0},      // (0.6 - 0.2) / 0.8
      {{0, -100}, 0, -1},      // full down
      {{300, 0}, 1, 0},        // far beyond the rim: clamped
      {{60, 80}, 0.6f, 0.8f},  // on the rim diagonally
  };
  cs::Input& in = engine->input();
  ASSERT_TRUE(router.pointerDown(2, at(-400, 0)));
  for (const auto& c : cases) {
    router.pointerMove(2, at(-400 + c.offset.x, c.offset.y));
    EXPECT_NEAR(in.axis("Horizontal"), c.h, 1e-3) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(in.axis("Vertical"), c.v, 1e-3) << c.offset.x << "," << c.offset.y;
  }
  EXPECT_NEAR(component<cs::UIRect>("Knob").anchoredPosition.x, 60, 1e-3);
  router.pointerUp(2, at(0, 0));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(component<cs::UIRect>("Knob").anchoredPosition.x, 0);
}

// A touch button presses its named button while held, with a hit area past
// its picture, alongside a finger on the stick; hidden controls take nothing;
// a larger size option grows the hit area.
TEST_F(TouchControlsTest, ButtonHoldsNamedButtonWithMargin) {
  cs::Input& in = engine->input();
  router.pointerDown(1, at(-400, 50));
  EXPECT_TRUE(router.pointerDown(4, at(485, 0)));  // 35 past the edge, within the margin
  EXPECT_TRUE(in.buttonHeld("Jump"));
  EXPECT_GT(in.axis("Vertical"), 0);
  router.pointerUp(4, at(485, 0));
  EXPECT_FALSE(in.buttonHeld("Jump"));
  EXPECT_FALSE(router.pointerDown(5, at(500, 0)));  // beyond the margin

  cs::setTouchControlsShown(false);
  EXPECT_FALSE(router.pointerDown(6, at(400, 0)));
  cs::setTouchControlsShown(true);

  // The player's size option scales picture and margin alike.
  cs::setTouchControlsSize(2);
  EXPECT_TRUE(router.pointerDown(7, at(570, 0)));  // 170 out: within 2 x (50 + 40)
  cs::setTouchControlsSize(1);
}

}  // namespace
