// On-screen controls for touch screens (and the mouse): a stick that supplies
// two input axes and buttons that press named input buttons. They are UI
// elements (a UIRect under a Canvas) and take pointers through the UI
// router; their hit areas reach `margin` reference pixels beyond the
// pictures, since thumbs are wider than the art. All of them hide while a
// controller is in use and come back on the next touch or mouse press.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui_pointer.h"

namespace cs {

// Whether on-screen controls are shown (and take pointers). The window
// starts them shown on a touch screen only, switches them off when the
// keyboard or a controller is used and on again on a touch or a click.
// Headless runs never hide them.
bool touchControlsShown();
void setTouchControlsShown(bool shown);
// The player's size for on-screen controls (1 = as designed): their UIRect
// scale is multiplied by it in layout, hit areas included.
float touchControlsSize();
void setTouchControlsSize(float size);
// Whether `o` is one of the on-screen controls: under a canvas marked
// `touchControls`, or a touch stick or button (or beneath one).
bool isTouchControl(const GameObject& o);

// The stick: the pointer's offset from the element's centre, clamped to
// `radius` and with a dead zone (a fraction of the radius), becomes the axes
// (right and up positive, -1..1). The `knob` child follows the finger.
class TouchStick : public Component, public PointerHandler {
 public:
  static constexpr const char* kTypeName = "TouchStick";
  static void describe(Describe<TouchStick>& d);

  float radius = 80;     // reference pixels
  float deadZone = 0.15f;
  float margin = 40;
  std::string horizontalAxis = "Horizontal", verticalAxis = "Vertical";
  ObjectRef knob;  // a UIRect moved to the finger's clamped offset

  Vec2 value() const { return value_; }
  bool held() const { return pointer_ >= 0; }

  bool acceptsPointer() const override;
  float hitMargin() const override { return margin; }
  void pointerDown(int id, Vec2 pos, const UIElement& at) override;
  void pointerMove(int id, Vec2 pos, const UIElement& at) override;
  void pointerUp(int id, Vec2 pos, const UIElement& at) override;
  void activeChanged(bool activeInHierarchy) override;

 private:
  void follow(Vec2 pos, const UIElement& at);
  void reset();
  int pointer_ = -1;
  Vec2 value_;
};

// A button that holds a named input button ("Jump", "Fire") down while a
// pointer is on it; the scene's button bindings call the operations.
// Sliding a finger onto another touch button moves the press there.
class TouchButton : public Component, public PointerHandler {
 public:
  static constexpr const char* kTypeName = "TouchButton";
  static void describe(Describe<TouchButton>& d);

  std::string button = "Jump";
  float margin = 30;

  bool held() const { return pointers_ > 0; }

  bool acceptsPointer() const override;
  float hitMargin() const override { return margin; }
  bool keepsPointer() const override { return false; }
  void pointerDown(int id, Vec2 pos, const UIElement& at) override;
  void pointerMove(int, Vec2, const UIElement&) override {}
  void pointerUp(int id, Vec2 pos, const UIElement& at) override;
  void activeChanged(bool activeInHierarchy) override;

 private:
  int pointers_ = 0;
};

}  // namespace cs
