/*
 * Turns pointer presses on on-screen widgets into engine input: the stick writes two axes, the
 * button presses and releases a named button. Each widget keeps its own hold state from pointer
 * down to pointer up, and deactivating the object ends a hold that has had no pointer up. Both
 * consult one shared shown flag before taking a pointer.
 */
#include "platform/ui/touch_controls.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace cs {
namespace {
bool shown = true;
float sizeFactor = 1;
}  // namespace

bool touchControlsShown() { return shown; }
void setTouchControlsShown(bool s) { shown = s; }
float touchControlsSize() { return sizeFactor; }
void setTouchControlsSize(float s) { sizeFactor = std::clamp(s, 0.25f, 4.0f); }

bool isTouchControl(const GameObject& o) {
  // The walk starts at the object itself, so a knob or label beneath a stick counts as well as the
  // stick.
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (p->getComponent<TouchStick>() || p->getComponent<TouchButton>()) return true;
    if (const Canvas* c = p->getComponent<Canvas>(); c && c->touchControls) return true;
  }
  return false;
}

void TouchStick::describe(Describe<TouchStick>& d) {
  d.field("radius", &TouchStick::radius)
      .field("deadZone", &TouchStick::deadZone)
      .field("margin", &TouchStick::margin)
      .field("horizontalAxis", &TouchStick::horizontalAxis)
      .field("verticalAxis", &TouchStick::verticalAxis)
      .field("knob", &TouchStick::knob)
      .state("value", &TouchStick::value_);
}

bool TouchStick::acceptsPointer() const { return shown && gameObject().activeInHierarchy(); }

void TouchStick::pointerDown(int id, Vec2 pos, const UIElement& at) {
  if (pointer_ >= 0 && pointer_ != id) return;  // one finger steers
  pointer_ = id;
  follow(pos, at);
}

void TouchStick::pointerMove(int id, Vec2 pos, const UIElement& at) {
  if (id == pointer_) follow(pos, at);
}

void TouchStick::pointerUp(int id, Vec2, const UIElement&) {
  if (id == pointer_) reset();
}

void TouchStick::activeChanged(bool active) {
  // Axes are written only on pointer events, so without this a stick hidden mid-drag would leave
  // its last tilt in the input.
  if (!active && pointer_ >= 0) reset();
}

void TouchStick::follow(Vec2 pos, const UIElement& at) {
  const float scale = at.scale > 0 ? at.scale : 1;
  const Vec2 c = at.box.centre();
  // View y grows downward, hence the swapped subtraction for y.
  Vec2 off{(pos.x - c.x) / scale, (c.y - pos.y) / scale};  // reference pixels, y up
  const float r = std::max(1.0f, radius);
  const float len = off.length();
  if (len > r) off = off * (r / len);
  if (GameObject* k = knob.get())
    if (UIRect* kr = k->getComponent<UIRect>()) kr->anchoredPosition = off;
  const float mag = std::min(len, r) / r;
  // Capping at 0.99 keeps 1 - dz above zero for the division below.
  const float dz = std::clamp(deadZone, 0.0f, 0.99f);
  if (mag <= dz || len <= 0) {
    value_ = {};
  } else {
    // Rescales so output starts from 0 at the dead zone's edge and reaches 1 at the radius. With
    // radius 80, dead zone 0.15 and a pointer 46 to the right, mag is 0.575, and 0.425 / 0.85
    // gives an axis of 0.5.
    const float k = (mag - dz) / (1 - dz) / mag;
    value_ = off * (k / r);
  }
  Input& in = engine().input();
  in.setAxis(horizontalAxis, value_.x);
  in.setAxis(verticalAxis, value_.y);
}

void TouchStick::reset() {
  pointer_ = -1;
  value_ = {};
  if (GameObject* k = knob.get())
    if (UIRect* kr = k->getComponent<UIRect>()) kr->anchoredPosition = {};
  Input& in = engine().input();
  in.setAxis(horizontalAxis, 0);
  in.setAxis(verticalAxis, 0);
}

void TouchButton::describe(Describe<TouchButton>& d) {
  d.field("button", &TouchButton::button).field("margin", &TouchButton::margin).state("pointers", &TouchButton::pointers_);
}

bool TouchButton::acceptsPointer() const { return shown && gameObject().activeInHierarchy(); }

void TouchButton::pointerDown(int, Vec2, const UIElement&) {
  // Pointers are counted so that a second finger neither presses again nor releases early.
  if (pointers_++ == 0) engine().input().pressButton(button);
}

void TouchButton::pointerUp(int, Vec2, const UIElement&) {
  // The check above zero ignores an up that arrives after activeChanged has cleared the count.
  if (pointers_ > 0 && --pointers_ == 0) engine().input().releaseButton(button);
}

void TouchButton::activeChanged(bool active) {
  if (!active && pointers_ > 0) {
    pointers_ = 0;
    engine().input().releaseButton(button);
  }
}

}  // namespace cs
