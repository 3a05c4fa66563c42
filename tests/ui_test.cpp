// The screen-space UI on the real engine: layout, pointer routing (mouse and
// several fingers), slider and scroll bar values, input fields, tweens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_tween.h"
#include "support/engine_fixture.h"

namespace {

using cs::Vec2;
using nlohmann::json;

// Records the calls UI events make on it.
class UIProbe : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "UIProbe";
  static void describe(cs::Describe<UIProbe>& d) {
    d.op("Hit", &UIProbe::Hit).op("Value", &UIProbe::Value).op("Text", &UIProbe::Text);
  }
  void Hit(std::string what) { log.push_back(what); }
  void Value(float v) { log.push_back("value " + std::to_string(v).substr(0, 4)); }
  void Text(std::string t) { log.push_back("text " + t); }
  std::vector<std::string> log;
};

json events(const std::string& name) {
  return {{"onClick", {{{"target", "Probe"}, {"call", "UIProbe.Hit"}, {"arg", name + " click"}}}},
          {"onPointerDown", {{{"target", "Probe"}, {"call", "UIProbe.Hit"}, {"arg", name + " down"}}}},
          {"onPointerUp", {{{"target", "Probe"}, {"call", "UIProbe.Hit"}, {"arg", name + " up"}}}}};
}

// An element centred at (x, y) reference pixels from the canvas centre.
json element(const std::string& name, Vec2 at, Vec2 size, json comp) {
  return {{"name", name},
          {"components", {{{"type", "UIRect"}, {"anchoredPosition", {at.x, at.y}}, {"size", {size.x, size.y}}}, comp}}};
}

class UITest : public cs::testing::EngineFixture {
 protected:
  UITest() : router(*engine) {
    types.add<UIProbe>("UIProbe");
    router.setViewSize({1280, 720});
  }
  void makeScene(json children) {
    ASSERT_TRUE(loadSceneJson({{"objects",
                                {{{"name", "Probe"}, {"components", {{{"type", "UIProbe"}}}}},
                                 {{"name", "Canvas"},
                                  {"components", {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}}},
                                  {"children", children}}}}}));
    frames(1);
  }
  std::vector<std::string>& calls() { return component<UIProbe>("Probe").log; }
  // Screen position of a point given from the canvas centre, y up.
  static Vec2 at(float x, float y) { return {640 + x, 360 - y}; }
  cs::UIPointerRouter router;
};

// Anchors, pivots, stretching, parents and the canvas's fit into a view of
// another size all combine into the screen box.
TEST_F(UITest, LayoutCombinesAnchorsPivotParentsAndCanvasScale) {
  makeScene({{{"name", "Panel"},
              {"components",
               {{{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                 {"anchoredPosition", {100, 50}}, {"size", {400, 200}}}}},
              {"children",
               {{{"name", "Bar"},
                 {"components",
                  {{{"type", "UIRect"}, {"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                    {"size", {-20, 30}}}}}}}}}});
  const struct {
    const char* name;
    Vec2 view;
    cs::UIBox want;
  } cases[] = {
      {"Panel", {1280, 720}, {100, 720 - 250, 400, 200}},
      {"Bar", {1280, 720}, {110, 470, 380, 30}},
      // Half the size: everything halves.
      {"Panel", {640, 360}, {50, 360 - 125, 200, 100}},
      // A wider view letterboxes the canvas side to side (scale 1, 320 px bars).
      {"Panel", {1920, 720}, {420, 470, 400, 200}},
  };
  for (const auto& c : cases) {
    const cs::UIBox b = cs::screenBox(mustFind(c.name), c.view);
    EXPECT_NEAR(b.x, c.want.x, 0.01) << c.name << " " << c.view.x;
    EXPECT_NEAR(b.y, c.want.y, 0.01) << c.name << " " << c.view.x;
    EXPECT_NEAR(b.w, c.want.w, 0.01) << c.name << " " << c.view.x;
    EXPECT_NEAR(b.h, c.want.h, 0.01) << c.name << " " << c.view.x;
  }
}

// Down, up inside: down, up, click. Up outside: no click. A button that is
// not interactable takes nothing, and the one drawn on top wins a shared spot.
TEST_F(UITest, ButtonEventsInteractableAndTopMost) {
  json a = element("A", {0, 0}, {100, 100}, {{"type", "Button"}});
  a["components"][1].update(events("A"));
  json b = element("B", {50, 0}, {100, 100}, {{"type", "Button"}});  // overlaps A's right half, drawn later
  b["components"][1].update(events("B"));
  makeScene({a, b});

  router.pointerDown(0, at(-40, 0));
  router.pointerUp(0, at(-40, 0));
  router.pointerDown(0, at(20, 0));  // in both: B is on top
  router.pointerUp(0, at(300, 0));   // released outside
  EXPECT_EQ(calls(), (std::vector<std::string>{"A down", "A up", "A click", "B down", "B up"}));

  calls().clear();
  component<cs::Button>("B").interactable = false;
  router.pointerDown(0, at(20, 0));  // B ignores it; A beneath takes it
  router.pointerUp(0, at(20, 0));
  EXPECT_EQ(calls(), (std::vector<std::string>{"A down", "A up", "A click"}));
}

// Two fingers hold two buttons at once; sliding one finger onto the other
// button releases the first without a click and presses the second.
TEST_F(UITest, FingersAreIndependentAndSlideBetweenButtons) {
  json l = element("L", {-300, 0}, {100, 100}, {{"type", "Button"}});
  l["components"][1].update(events("L"));
  json r = element("R", {300, 0}, {100, 100}, {{"type", "Button"}});
  r["components"][1].update(events("R"));
  json m = element("M", {0, 0}, {100, 100}, {{"type", "Button"}});
  m["components"][1].update(events("M"));
  makeScene({l, r, m});

  router.pointerDown(3, at(-300, 0));
  router.pointerDown(7, at(300, 0));
  EXPECT_TRUE(component<cs::Button>("L").pressed());
  EXPECT_TRUE(component<cs::Button>("R").pressed());
  router.pointerMove(7, at(0, 0));  // finger 7 slides from R onto M
  EXPECT_FALSE(component<cs::Button>("R").pressed());
  EXPECT_TRUE(component<cs::Button>("M").pressed());
  EXPECT_TRUE(component<cs::Button>("L").pressed());
  router.pointerUp(3, at(-300, 0));
  router.pointerUp(7, at(0, 0));
  EXPECT_EQ(calls(), (std::vector<std::string>{"L down", "R down", "R up", "M down", "L up", "L click", "M up",
                                               "M click"}));
}

// Dragging sets a slider's value from the position along it, notifying the
// new value; a scroll bar follows the drag (its handle size accounted) and
// the wheel.
TEST_F(UITest, SliderAndScrollbarValues) {
  makeScene({element("S", {0, 0}, {200, 20},
                     {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 10},
                      {"onValueChanged", {{{"target", "Probe"}, {"call", "UIProbe.Value"}}}}}),
             element("Bar", {500, 0}, {20, 400},
                     {{"type", "Scrollbar"}, {"size", 0.5},
                      {"onValueChanged", {{{"target", "Probe"}, {"call", "UIProbe.Value"}}}}})});
  router.pointerDown(0, at(-50, 0));  // a quarter along
  EXPECT_NEAR(component<cs::Slider>("S").value, 2.5, 1e-4);
  router.pointerMove(0, at(500, 0));  // dragged far past the end
  router.pointerUp(0, at(500, 0));
  EXPECT_FLOAT_EQ(component<cs::Slider>("S").value, 10);
  EXPECT_EQ(calls(), (std::vector<std::string>{"value 2.50", "value 10.0"}));

  cs::Scrollbar& bar = component<cs::Scrollbar>("Bar");
  router.pointerDown(1, at(500, 0));  // the middle: handle centred
  EXPECT_NEAR(bar.value, 0.5, 1e-4);
  router.pointerUp(1, at(500, 200));  // the top end
  EXPECT_NEAR(bar.value, 0, 1e-4);
  EXPECT_TRUE(router.wheel(at(500, 0), -3));
  EXPECT_NEAR(bar.value, 0.3, 1e-4);
  EXPECT_FALSE(router.wheel(at(0, 300), -3));  // not over the bar
}

// Clicking an input field focuses it; typed text respects the character
// limit, backspace drops whole characters, submit ends the edit.
TEST_F(UITest, InputFieldText) {
  makeScene({element("Name", {0, 0}, {300, 40},
                     {{"type", "InputField"}, {"characterLimit", 5},
                      {"onEndEdit", {{{"target", "Probe"}, {"call", "UIProbe.Text"}}}}})});
  router.textInput("ignored");  // nothing focused yet
  router.pointerDown(0, at(0, 0));
  router.pointerUp(0, at(0, 0));
  router.textInput("Zo");
  router.textInput("é");
  router.textInput("rvxyz");
  EXPECT_EQ(component<cs::InputField>("Name").text, "Zoér");  // 5 bytes
  router.backspace();
  router.backspace();
  router.submit();
  EXPECT_EQ(component<cs::InputField>("Name").text, "Zo");
  EXPECT_EQ(calls(), (std::vector<std::string>{"text Zo"}));
}

// Tweens ease in-out over their duration in game time, side by side, and
// land on the target; a real-time tween keeps moving while the game is
// paused, a game-time one waits.
TEST_F(UITest, TweensMoveOverTime) {
  makeScene({element("P", {0, 0}, {10, 10}, {{"type", "Image"}}), element("Q", {0, 0}, {10, 10}, {{"type", "Image"}})});
  cs::UIRect& p = component<cs::UIRect>("P");
  cs::UIRect& q = component<cs::UIRect>("Q");
  bool arrived = false;
  cs::TweenOptions notify, linear;
  notify.onComplete = [&] { arrived = true; };
  linear.ease = cs::Ease::Linear;
  cs::tweenAnchoredPosition(p, {100, 0}, 1.0f, notify);
  cs::tweenAnchoredPosition(q, {0, -50}, 0.5f, linear);
  tick(0.25);
  EXPECT_NEAR(p.anchoredPosition.x, 100 * cs::ease(cs::Ease::InOutCubic, 0.25f), 0.5);
  EXPECT_NEAR(p.anchoredPosition.x, 6.25, 0.5);
  EXPECT_NEAR(q.anchoredPosition.y, -25, 0.5);
  tick(0.25);
  EXPECT_NEAR(p.anchoredPosition.x, 50, 0.5);
  EXPECT_FLOAT_EQ(q.anchoredPosition.y, -50);
  tick(0.6);
  EXPECT_FLOAT_EQ(p.anchoredPosition.x, 100);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(engine->uiTweens().count(), 0u);

  engine->time().setTimeScale(0);
  cs::tweenAnchoredPosition(p, {0, 0}, 0.5f);
  cs::TweenOptions real;
  real.realTime = true;
  cs::tweenAnchoredPosition(q, {0, 0}, 0.5f, real);
  tick(0.6);
  EXPECT_FLOAT_EQ(p.anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(q.anchoredPosition.y, 0);
}

}  // namespace
