#include "platform/ui/ui_navigation.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui.h"

namespace cs {
namespace {

// Stick positions that count as a push, and the rest it must come back to
// before the next push on that axis.
constexpr float kStickPush = 0.5f;
constexpr float kStickRest = 0.3f;

bool isDirection(NavInput in) { return in != NavInput::Submit && in != NavInput::Cancel; }

Vec2 screenDirection(NavInput in) {
  switch (in) {
    case NavInput::Left: return {-1, 0};
    case NavInput::Right: return {1, 0};
    case NavInput::Up: return {0, -1};  // screen y grows downward
    default: return {0, 1};
  }
}

bool hasCalls(const Button& b) {
  return !b.onClick.calls.empty() || !b.onPointerDown.calls.empty() || !b.onPointerUp.calls.empty();
}

bool isAncestor(const GameObject* maybe, const GameObject& of) {
  for (const GameObject* p = of.parent(); p; p = p->parent())
    if (p == maybe) return true;
  return false;
}

// An image drawn over a point hides what lies under it (the panel of a
// screen opened on top), unless it is see-through.
bool hidesPoint(const UIElement& e, Vec2 p) {
  const Image* img = e.object->getComponent<Image>();
  return img && img->color.a > 0 && img->fill > 0 && e.box.contains(p);
}

// Content scrolled out of a viewport is not on screen.
bool insideViewports(const GameObject& o, Vec2 p, Vec2 view) {
  for (const GameObject* a = o.parent(); a; a = a->parent())
    if (a->getComponent<ScrollView>() && !screenBox(*a, view).contains(p)) return false;
  return true;
}

void clickThrough(Button& b) {
  b.press();
  b.release(true);
}

}  // namespace

bool UINavigator::active() const {
  return engine_.time().timeScale() == 0 || !engine_.findWithTag("Player");
}

std::vector<UIElement> UINavigator::focusable() {
  const std::vector<UIElement> all = layoutUI(engine_, view_);
  const UIBox viewBox{0, 0, view_.x, view_.y};
  std::vector<UIElement> out;
  for (size_t i = 0; i < all.size(); ++i) {
    const GameObject& o = *all[i].object;
    const Button* b = o.getComponent<Button>();
    if (!b || !b->interactable || !hasCalls(*b)) continue;
    // The on-screen controls are the pointer's: shown or hidden, a key must
    // never land on the fire button of a frozen game and shoot on Submit.
    if (isTouchControl(o)) continue;
    const Vec2 c = all[i].box.centre();
    if (!viewBox.contains(c) || !insideViewports(o, c, view_)) continue;
    bool hidden = false;
    for (size_t j = i + 1; j < all.size() && !hidden; ++j)
      hidden = !isAncestor(&o, *all[j].object) && hidesPoint(all[j], c);
    if (!hidden) out.push_back(all[i]);
  }
  return out;
}

GameObject* UINavigator::refresh(const std::vector<UIElement>& candidates) {
  GameObject* current = focus_.get();
  for (const UIElement& e : candidates)
    if (e.object == current) return current;
  // The focus is gone, locked or under a new screen: start over on the top
  // screen's default.
  focus_ = {};
  for (const UIElement& e : candidates)
    if (e.object->getComponent<Button>()->isDefault) {
      focus_ = e.object->ref();
      return e.object;
    }
  if (!candidates.empty()) focus_ = candidates.front().object->ref();
  return focus_.get();
}

GameObject* UINavigator::focused() {
  if (!active()) {
    focus_ = {};
    return nullptr;
  }
  return refresh(focusable());
}

bool UINavigator::move(NavInput direction) {
  if (!active()) return false;
  const std::vector<UIElement> candidates = focusable();
  GameObject* current = refresh(candidates);
  if (!current) return false;
  Vec2 from;
  for (const UIElement& e : candidates)
    if (e.object == current) from = e.box.centre();
  const Vec2 d = screenDirection(direction);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const UIElement& e : candidates) {
    if (e.object == current) continue;
    const Vec2 v = e.box.centre() - from;
    const float ahead = dot(v, d);
    if (ahead < 1) continue;  // not that way
    // Straight ahead beats a nearer button far off to the side.
    const float aside = std::abs(v.x * d.y - v.y * d.x);
    const float score = ahead + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = e.object;
    }
  }
  if (!best) return false;
  focus_ = best->ref();
  return true;
}

void UINavigator::submitDown() {
  GameObject* f = focused();
  if (!f) return;
  f->getComponent<Button>()->press();
  pressed_ = f->ref();
}

void UINavigator::submitUp() {
  GameObject* p = pressed_.get();
  pressed_ = {};
  if (!p) return;
  // A release after the focus moved away lets go without a click.
  if (Button* b = p->getComponent<Button>()) b->release(focused() == p);
}

bool UINavigator::cancel() {
  if (!active()) return false;
  const std::vector<UIElement> candidates = focusable();
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    if (Button* b = it->object->getComponent<Button>(); b->isCancel) {
      clickThrough(*b);
      return true;
    }
  return false;
}

bool UINavigator::inputDown(int source, NavInput input, bool repeat) {
  if (auto it = held_.find(source); it != held_.end()) {
    if (isDirection(it->second)) move(it->second);
    return true;
  }
  if (repeat || !active()) return false;
  // Nothing to press: the key stays the game's (a jump in a menu without
  // buttons, say).
  if (input == NavInput::Submit && !focused()) return false;
  held_[source] = input;
  highlight_ = true;
  if (isDirection(input)) move(input);
  else if (input == NavInput::Submit) submitDown();
  else cancel();
  return true;
}

bool UINavigator::inputUp(int source) {
  auto it = held_.find(source);
  if (it == held_.end()) return false;
  const NavInput input = it->second;
  held_.erase(it);
  if (input == NavInput::Submit) submitUp();
  return true;
}

void UINavigator::stick(Vec2 axes) {
  auto push = [](float v, int was) {
    if (v >= kStickPush) return 1;
    if (v <= -kStickPush) return -1;
    return std::abs(v) < kStickRest ? 0 : was;
  };
  const int x = push(axes.x, stickX_), y = push(axes.y, stickY_);
  const bool newX = x != 0 && x != stickX_, newY = y != 0 && y != stickY_;
  stickX_ = x;
  stickY_ = y;
  if (!active()) return;
  if (newX || newY) highlight_ = true;
  if (newX) move(x > 0 ? NavInput::Right : NavInput::Left);
  if (newY) move(y > 0 ? NavInput::Up : NavInput::Down);
}

}  // namespace cs
