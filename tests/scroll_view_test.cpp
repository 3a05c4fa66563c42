// Scroll views on the real engine and the real pointer router: drags, the
// wheel, flicks in real time, scroll bars in step, and what gets notified.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/offscreen.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_pointer.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using cs::Vec2;
using nlohmann::json;

// Keeps the values and button events it is handed.
class ScrollProbe : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ScrollProbe";
  static void describe(cs::Describe<ScrollProbe>& d) {
    d.op("Value", &ScrollProbe::Value).op("Hit", &ScrollProbe::Hit);
  }
  void Value(float v) { values.push_back(v); }
  void Hit(std::string what) { hits.push_back(what); }
  std::vector<float> values;
  std::vector<std::string> hits;
};

json topLeftRect(Vec2 at, Vec2 size) {
  return {{"type", "UIRect"}, {"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}},
          {"anchoredPosition", {at.x, at.y}}, {"size", {size.x, size.y}}};
}

json row(const std::string& name, float top) {
  auto hit = [&](const std::string& what) {
    return json::array({{{"target", "Probe"}, {"call", "ScrollProbe.Hit"}, {"arg", name + " " + what}}});
  };
  const json button = {
      {"type", "Button"}, {"onClick", hit("click")}, {"onPointerDown", hit("down")}, {"onPointerUp", hit("up")}};
  return {{"name", name}, {"components", {topLeftRect({0, -top}, {400, 100}), button}}};
}

class ScrollViewTest : public cs::test::EngineFixture {
 protected:
  ScrollViewTest() : router(*engine) {
    types.add<ScrollProbe>("ScrollProbe");
    router.setViewSize({1280, 720});  // the canvas at scale 1
  }

  // A 400 x 300 viewport centred on the canvas (screen x 440..840, y
  // 210..510) over content of `size` with two button rows: one at its top,
  // one just below the viewport; a vertical bar to its right.
  void makeList(Vec2 size, json view = json::object()) {
    json sv = {{"type", "ScrollView"},
               {"content", "Canvas/List/Content"},
               {"verticalBar", "Canvas/Bar"},
               {"onValueChanged", {{{"target", "Probe"}, {"call", "ScrollProbe.Value"}}}}};
    sv.update(view);
    const json list = {{"name", "List"},
                       {"components", {{{"type", "UIRect"}, {"size", {400, 300}}}, sv}},
                       {"children",
                        {{{"name", "Content"},
                          {"components", {topLeftRect({0, 0}, size), {{"type", "Image"}, {"color", {1, 0, 0, 1}}}}},
                          {"children", {row("Top", 0), row("Below", 300)}}}}}};
    const json bar = {{"name", "Bar"},
                      {"components",
                       {{{"type", "UIRect"}, {"anchoredPosition", {300, 0}}, {"size", {20, 300}}},
                        {{"type", "Scrollbar"}}}}};
    ASSERT_TRUE(loadSceneJson({{"objects",
                                {{{"name", "Probe"}, {"components", {{{"type", "ScrollProbe"}}}}},
                                 {{"name", "Canvas"},
                                  {"components", {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
                                  {"children", {list, bar}}}}}}));
    frames(1);
  }
  // A screen point from the viewport's top-left corner.
  static Vec2 p(float x, float y) { return {440 + x, 210 + y}; }
  cs::ScrollView& view() { return component<cs::ScrollView>("List"); }
  Vec2 content() { return component<cs::UIRect>("Content").anchoredPosition; }
  ScrollProbe& probe() { return component<ScrollProbe>("Probe"); }

  cs::UIPointerRouter router;
};

// Dragging moves the content with the pointer and sets the value, clamped at
// both ends; a vertical view ignores sideways motion.
TEST_F(ScrollViewTest, DragMovesContentAndValue) {
  makeList({400, 1200});  // 900 px to scroll
  EXPECT_TRUE(router.pointerDown(0, p(200, 250)));  // plain content under the rows
  router.pointerMove(0, p(200, 160));               // 90 up
  EXPECT_NEAR(content().y, 90, 1e-3);
  EXPECT_NEAR(view().value.y, 0.1, 1e-5);
  router.pointerMove(0, p(260, -2000));  // far past the end, and sideways
  EXPECT_NEAR(content().y, 900, 1e-3);
  EXPECT_FLOAT_EQ(content().x, 0);
  EXPECT_FLOAT_EQ(view().value.y, 1);
  router.pointerMove(0, p(200, 5000));  // back past the start
  router.pointerUp(0, p(200, 5000));
  EXPECT_FLOAT_EQ(view().value.y, 0);
  ASSERT_EQ(probe().values.size(), 3u);
  EXPECT_NEAR(probe().values[0], 0.1, 1e-5);
  EXPECT_FLOAT_EQ(probe().values[1], 1);
  EXPECT_FLOAT_EQ(probe().values[2], 0);
}

// A drag that starts on a button in the list scrolls the list once it passes
// the threshold, and the button lets go without a click; a button scrolled
// outside the viewport takes no press.
TEST_F(ScrollViewTest, DragFromAButtonScrollsAndHiddenRowsTakeNoPointer) {
  makeList({400, 1200});
  router.pointerDown(0, p(200, 50));  // on Top
  router.pointerMove(0, p(200, 45));  // a jitter: still the button's
  EXPECT_FLOAT_EQ(view().value.y, 0);
  router.pointerMove(0, p(200, 20));  // 30 px: the list takes over
  router.pointerUp(0, p(200, 20));
  EXPECT_NEAR(content().y, 30, 1e-3);
  EXPECT_EQ(probe().hits, (std::vector<std::string>{"Top down", "Top up"}));

  // Below starts at content y 300, so at 30 px of scroll its top 30 px show.
  EXPECT_FALSE(router.pointerDown(1, p(200, 310)));  // inside Below's box, under the viewport
  EXPECT_FALSE(router.holding(1));
  EXPECT_TRUE(router.pointerDown(1, p(200, 290)));  // the part that shows
  router.pointerUp(1, p(200, 290));
  EXPECT_EQ(probe().hits.back(), "Below click");
}

// The wheel scrolls the view under the pointer (over its rows too) a step
// per notch, positive toward the start, and reports whether it moved.
TEST_F(ScrollViewTest, WheelScrollsByStepsWithinTheEnds) {
  makeList({400, 1200}, {{"wheelStep", 60}});
  EXPECT_TRUE(router.wheel(p(200, 50), -1));
  EXPECT_NEAR(content().y, 60, 1e-3);
  EXPECT_TRUE(router.wheel(p(200, 250), 3));  // back past the start
  EXPECT_FLOAT_EQ(view().value.y, 0);
  EXPECT_FALSE(router.wheel(p(200, 250), 1));   // already there
  EXPECT_FALSE(router.wheel(p(-100, 150), -1));  // beside the view
}

// A flick keeps the content moving after the finger lifts, each frame a
// little less, until it stops; it runs on real time, so a frozen game (a
// menu over a paused level) scrolls all the same. A finger that stops
// before lifting leaves no flick.
TEST_F(ScrollViewTest, FlickGlidesAndDeceleratesToAStopInRealTime) {
  makeList({400, 6000});
  engine->time().setTimeScale(0);
  const double frozenAt = engine->time().time();
  router.pointerDown(0, p(200, 290));
  frames(1);
  for (int i = 1; i <= 5; ++i) {
    router.pointerMove(0, p(200, 290 - 30.0f * i));  // 30 px a frame: 1800 px/s
    frames(1);
  }
  router.pointerUp(0, p(200, 140));
  const float released = content().y;
  EXPECT_NEAR(released, 150, 1e-3);

  std::vector<float> steps;
  for (int i = 0; i < 600; ++i) {
    const float before = content().y;
    frames(1);
    steps.push_back(content().y - before);
  }
  EXPECT_GT(steps.front(), 20) << "it glides on at about the flick's speed";
  for (size_t i = 1; i < steps.size(); ++i) ASSERT_LE(steps[i], steps[i - 1] + 1e-3f) << "frame " << i;
  EXPECT_FLOAT_EQ(steps.back(), 0);
  EXPECT_EQ(view().velocity().y, 0) << "stopped within ten seconds";
  const float travel = content().y - released;
  EXPECT_GT(travel, 600);  // about speed / ln(1 / decelerationRate)
  EXPECT_LT(travel, 1100);
  EXPECT_EQ(engine->time().time(), frozenAt) << "the game stayed frozen";

  // Held still for half a second before lifting: it stays put.
  router.pointerDown(0, p(200, 290));
  router.pointerMove(0, p(200, 200));
  frames(1);
  frames(30);
  router.pointerUp(0, p(200, 200));
  const float held = content().y;
  frames(60);
  EXPECT_NEAR(content().y, held, 0.5);
}

// The bar shows the view's share and position, and dragging the bar moves
// the view; both notify through the view's own event list.
TEST_F(ScrollViewTest, ScrollbarAndViewStayInStep) {
  makeList({400, 1200});
  cs::Scrollbar& bar = component<cs::Scrollbar>("Bar");
  EXPECT_FLOAT_EQ(bar.size, 0.25f);  // 300 of 1200 shows
  ASSERT_TRUE(engine->call(mustFind("List"), "ScrollView.SetVertical", 0.5));
  EXPECT_FLOAT_EQ(bar.value, 0.5f);
  EXPECT_NEAR(content().y, 450, 1e-3);

  // The bar spans screen y 210..510 at x 930..950.
  router.pointerDown(1, {940, 210});  // its top: the start
  frames(1);
  EXPECT_FLOAT_EQ(view().value.y, 0);
  EXPECT_NEAR(content().y, 0, 1e-3);
  router.pointerMove(1, {940, 510});  // its bottom: the end
  router.pointerUp(1, {940, 510});
  frames(1);
  EXPECT_FLOAT_EQ(view().value.y, 1);
  EXPECT_NEAR(content().y, 900, 1e-3);
  EXPECT_EQ(probe().values, (std::vector<float>{0.5f, 0, 1}));
}

// A value set in data is where the view starts (nothing notified); a view
// scrolling both ways notifies each axis that moved, horizontal first.
TEST_F(ScrollViewTest, StartValueAndOneNotificationPerMovedAxis) {
  makeList({800, 1200}, {{"horizontal", true}, {"value", {0.5, 0.25}}});
  EXPECT_NEAR(content().x, -200, 1e-3);
  EXPECT_NEAR(content().y, 225, 1e-3);
  EXPECT_TRUE(probe().values.empty());

  router.pointerDown(0, p(200, 250));
  router.pointerMove(0, p(160, 160));  // 40 left, 90 up
  router.pointerMove(0, p(160, 70));   // 90 more up only
  router.pointerUp(0, p(160, 70));
  ASSERT_EQ(probe().values.size(), 3u);
  EXPECT_NEAR(probe().values[0], 0.6, 1e-5);
  EXPECT_NEAR(probe().values[1], 0.35, 1e-5);
  EXPECT_NEAR(probe().values[2], 0.45, 1e-5);
}

// Drawn, the content shows only inside the viewport: red inside, the black
// of the camera-less background just below, where the content goes on.
TEST_F(ScrollViewTest, ContentIsClippedToTheViewportWhenDrawn) {
  makeList({400, 1200});
  const cs::test::TempDir dir;
  const std::string path = dir.file("scroll_view.png");
  std::string error;
  ASSERT_TRUE(cs::renderToPng(*engine, path, 640, 360, error)) << error;  // half the canvas
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  auto red = [&](int x, int y) {
    Uint32 px = 0;
    std::memcpy(&px, static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * png->format->BytesPerPixel,
                png->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(px, png->format, &r, &g, &b);
    return r > 200 && g < 50 && b < 50;
  };
  EXPECT_TRUE(red(320, 200)) << "inside the viewport (y 105..255)";
  EXPECT_FALSE(red(320, 300)) << "the content below the viewport";
  EXPECT_FALSE(red(320, 80)) << "above it";
  SDL_FreeSurface(png);
}

}  // namespace
