// Pointer routing for screen-space UI: the mouse (pointer id 0) and each
// touch finger (its own id) press, drag and release UI elements on their own,
// so several fingers work at once and one never blocks another.
//
// A pointer going down hits the top-most interactable element under it
// (Button, Slider, Scrollbar, InputField or a PointerHandler such as the
// touch controls) and holds it until it goes up:
//   Button     pressed on down; up inside clicks, up outside only releases.
//              Sliding onto another button releases the first (no click)
//              and presses the second.
//   Slider, Scrollbar   down and drag set the value from the position.
//   InputField down focuses it for typed text.
//   ScrollView (a PointerHandler) drags its content. A button inside a
//              scroll view hands the pointer over to it (released, no
//              click) once the pointer has moved dragThreshold away.
// Elements inside a scroll view take no pointers outside its viewport. A
// shown PointerBlocker (a screen that ends play) takes every pointer that
// nothing above it takes.
// The wheel scrolls the scroll bar or scroll view under the pointer.
#pragma once

#include <map>
#include <string>

#include "platform/core/handle.h"
#include "platform/base/math.h"
#include "platform/ui/ui_layout.h"

namespace cs {

class Engine;
class InputField;

// A UI component that takes pointers itself (touch stick, touch button).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool acceptsPointer() const = 0;
  // Extra hit area around the element, in reference pixels.
  virtual float hitMargin() const { return 0; }
  virtual void pointerDown(int id, Vec2 pos, const UIElement& at) = 0;
  virtual void pointerMove(int id, Vec2 pos, const UIElement& at) = 0;
  virtual void pointerUp(int id, Vec2 pos, const UIElement& at) = 0;
  // A moving pointer that hits another handler lets go of this one.
  virtual bool keepsPointer() const { return true; }
};

class UIPointerRouter {
 public:
  explicit UIPointerRouter(Engine& engine) : engine_(engine) {}

  // The size of the view pointer positions are in (view pixels).
  void setViewSize(Vec2 size) { view_ = size; }
  Vec2 viewSize() const { return view_; }

  // Positions in view pixels, origin top-left, y down. Returns whether the
  // pointer hit a UI element (devices then keep it from the game).
  bool pointerDown(int id, Vec2 pos);
  void pointerMove(int id, Vec2 pos);
  void pointerUp(int id, Vec2 pos);
  // Lets go of every pointer without clicks (focus lost, scene change).
  void cancelAll();
  // Positive `amount` scrolls toward the start. Returns whether a bar or a
  // view moved.
  bool wheel(Vec2 pos, float amount);

  // Typed text into the focused input field.
  void textInput(const std::string& utf8);
  void backspace();
  void submit();  // ends the edit of the focused field
  InputField* focused() const;

  bool holding(int id) const { return held_.count(id) > 0; }
  // How far one wheel notch moves a scroll bar.
  float wheelStep = 0.1f;
  // View pixels a pointer moves on a button before a scroll view takes it.
  float dragThreshold = 10;

 private:
  struct Held {
    ObjectRef object;
    int kind = 0;  // see ui_pointer.cpp
    Vec2 downAt;   // where the pointer went down
  };
  bool shownAt(const GameObject& o, Vec2 pos);
  // The top-most element taking pointers at `pos`; `blocked` tells whether
  // a PointerBlocker stopped the search.
  bool hitTest(Vec2 pos, UIElement& hit, int& kind, GameObject* except = nullptr, bool* blocked = nullptr);
  bool elementOf(const GameObject* o, UIElement& out);
  void drag(const Held& h, Vec2 pos);

  Engine& engine_;
  Vec2 view_{1280, 720};
  std::map<int, Held> held_;
  ObjectRef focus_;
};

}  // namespace cs
