#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"

namespace cs {
namespace {

constexpr float kStopSpeed = 2;         // reference pixels per second: a flick ends below it
constexpr float kLongestStep = 0.1f;    // real seconds one frame may glide (after a hitch)
constexpr float kSameValue = 1e-4f;     // layout round-off that is not a move

Scrollbar* barOn(const ObjectRef& r) {
  GameObject* o = r.get();
  return o ? o->getComponent<Scrollbar>() : nullptr;
}

}  // namespace

void ScrollView::describe(Describe<ScrollView>& d) {
  d.field("content", &ScrollView::content)
      .field("verticalBar", &ScrollView::verticalBar)
      .field("horizontalBar", &ScrollView::horizontalBar)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("value", &ScrollView::value)
      .field("inertia", &ScrollView::inertia)
      .field("decelerationRate", &ScrollView::decelerationRate)
      .field("wheelStep", &ScrollView::wheelStep)
      .field("onValueChanged", &ScrollView::onValueChanged)
      .state("velocity", &ScrollView::velocity_)
      .state("pointer", &ScrollView::pointer_)
      .op("SetHorizontal", &ScrollView::SetHorizontal)
      .op("SetVertical", &ScrollView::SetVertical)
      .op("StopMovement", &ScrollView::StopMovement);
}

ScrollView::Geometry ScrollView::measure() const {
  Geometry g;
  GameObject* c = content.get();
  const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
  if (!c || !canvas || !c->getComponent<UIRect>() || !c->parent()) return g;
  // Boxes at the canvas's own resolution are in reference pixels.
  const Vec2 ref = canvas->referenceResolution;
  const UIBox view = screenBox(gameObject(), ref), box = screenBox(*c, ref);
  g.offset = {view.x - box.x, view.y - box.y};
  g.room = {std::max(0.0f, box.w - view.w), std::max(0.0f, box.h - view.h)};
  g.shown = {box.w > view.w ? view.w / box.w : 1, box.h > view.h ? view.h / box.h : 1};
  // The content's anchoredPosition is scaled by every UIRect above it.
  for (const GameObject* o = c->parent(); o && !o->getComponent<Canvas>(); o = o->parent())
    if (const UIRect* r = o->getComponent<UIRect>())
      g.unit = {g.unit.x * std::abs(r->scale.x), g.unit.y * std::abs(r->scale.y)};
  g.ok = g.unit.x > 0 && g.unit.y > 0;
  return g;
}

Vec2 ScrollView::moveTo(Vec2 offset, const Geometry& g, bool notify) {
  if (!g.ok) return offset;
  Vec2 to{std::clamp(offset.x, 0.0f, g.room.x), std::clamp(offset.y, 0.0f, g.room.y)};
  if (!horizontal) to.x = g.offset.x;
  if (!vertical) to.y = g.offset.y;
  UIRect* r = content.get()->getComponent<UIRect>();
  // Offset grows as the content moves left and up (anchoredPosition y is up).
  r->anchoredPosition.x -= (to.x - g.offset.x) / g.unit.x;
  r->anchoredPosition.y += (to.y - g.offset.y) / g.unit.y;
  publish(g.valueAt(to), g, notify);
  return to;
}

void ScrollView::publish(Vec2 v, const Geometry& g, bool notify) {
  const Vec2 old = value;
  value = v;
  // The bars first, so that listeners see them in step with the view.
  const struct {
    Scrollbar* bar;
    float v, shown, *mark;
  } bars[] = {{barOn(horizontalBar), v.x, g.shown.x, &barShown_.x}, {barOn(verticalBar), v.y, g.shown.y, &barShown_.y}};
  for (const auto& b : bars) {
    if (!b.bar) continue;
    b.bar->size = b.shown;
    b.bar->setValue(b.v);
    *b.mark = b.bar->value;
  }
  if (!notify) return;
  if (v.x != old.x) onValueChanged.invokeWith(v.x);
  if (v.y != old.y) onValueChanged.invokeWith(v.y);
}

void ScrollView::setValue(Vec2 v) {
  const Geometry g = measure();
  if (!g.ok) return;
  velocity_ = {};
  moveTo({clamp01(v.x) * g.room.x, clamp01(v.y) * g.room.y}, g);
}

void ScrollView::scrollBy(Vec2 delta) {
  const Geometry g = measure();
  moveTo(g.offset - delta, g);
}

bool ScrollView::wheel(float notches) {
  const Geometry g = measure();
  if (!g.ok) return false;
  velocity_ = {};
  const float by = notches * wheelStep;
  const Vec2 to = moveTo(g.offset - (vertical ? Vec2{0, by} : Vec2{by, 0}), g);
  return to.x != g.offset.x || to.y != g.offset.y;
}

bool ScrollView::acceptsPointer() const { return enabled() && gameObject().activeInHierarchy(); }

void ScrollView::pointerDown(int id, Vec2 pos, const UIElement& at) {
  if (pointer_ >= 0 && pointer_ != id) return;  // one finger drags
  const Geometry g = measure();
  pointer_ = id;
  last_ = pos;
  moved_ = velocity_ = {};  // a touch catches a gliding view
  const float chain = std::max(g.unit.x, g.unit.y);
  viewScale_ = at.scale > 0 && chain > 0 ? at.scale / chain : 1;
}

void ScrollView::pointerMove(int id, Vec2 pos, const UIElement&) {
  if (id != pointer_) return;
  Vec2 d = (pos - last_) * (1 / viewScale_);
  last_ = pos;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  moved_ = moved_ - d;
  scrollBy(d);
}

void ScrollView::pointerUp(int id, Vec2, const UIElement&) {
  if (id != pointer_) return;
  pointer_ = -1;
  // Moves since the last frame count toward the flick too.
  const float dt = static_cast<float>(engine().time().realDeltaTime());
  if (dt > 0 && (moved_.x != 0 || moved_.y != 0)) velocity_ = (velocity_ + moved_ * (1 / dt)) * 0.5f;
  moved_ = {};
  if (!inertia) velocity_ = {};
}

void ScrollView::activeChanged(bool active) {
  if (active) return;
  pointer_ = -1;
  moved_ = velocity_ = {};
}

void ScrollView::onStart() {
  // The value from data is where the view starts; nothing is notified.
  const Geometry g = measure();
  if (g.ok) moveTo({clamp01(value.x) * g.room.x, clamp01(value.y) * g.room.y}, g, false);
}

void ScrollView::followBars(const Geometry& g) {
  // A bar whose value is not the one this view gave it was moved by the
  // player (or by data): the view follows it.
  Scrollbar* h = barOn(horizontalBar);
  Scrollbar* v = barOn(verticalBar);
  const bool hMoved = h && horizontal && barShown_.x >= 0 && h->value != barShown_.x;
  const bool vMoved = v && vertical && barShown_.y >= 0 && v->value != barShown_.y;
  if (!hMoved && !vMoved) return;
  Vec2 to = g.offset;
  if (hMoved) to.x = clamp01(h->value) * g.room.x, velocity_.x = 0;
  if (vMoved) to.y = clamp01(v->value) * g.room.y, velocity_.y = 0;
  moveTo(to, g);
}

void ScrollView::glide(const Geometry& g, float dt) {
  if (velocity_.x == 0 && velocity_.y == 0) return;
  const Vec2 want = g.offset + velocity_ * dt;
  const Vec2 to = moveTo(want, g);
  const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  velocity_ = velocity_ * keep;
  // Hitting an end stops that axis; so does crawling.
  if (to.x != want.x || std::abs(velocity_.x) < kStopSpeed) velocity_.x = 0;
  if (to.y != want.y || std::abs(velocity_.y) < kStopSpeed) velocity_.y = 0;
}

void ScrollView::onFrame() {
  Geometry g = measure();
  if (!g.ok) return;
  followBars(g);
  const float dt = std::min(static_cast<float>(engine().time().realDeltaTime()), kLongestStep);
  if (pointer_ >= 0) {
    // The drag's speed, smoothed over the last frames; a finger that stops
    // before lifting leaves little flick.
    if (dt > 0) velocity_ = (velocity_ + moved_ * (1 / dt)) * 0.5f;
    moved_ = {};
  } else if (inertia && dt > 0) {
    glide(measure(), dt);
  }
  // Content that changed size (or was moved by other code) changes the value.
  g = measure();
  const Vec2 now = g.valueAt(g.offset);
  const Vec2 clamped{clamp01(now.x), clamp01(now.y)};
  if (std::abs(clamped.x - value.x) > kSameValue || std::abs(clamped.y - value.y) > kSameValue)
    moveTo(g.offset, g);
}

}  // namespace cs
