// Keyboard and controller navigation of the screens that stop play: pause,
// game over, level complete, the revive offer, the stand-in video and the
// menus. Headless: the window translates keys and pad buttons into
// NavInputs, tests call the same operations.
//
// Navigation is on while the game is frozen (time scale 0) or the scene has
// no object tagged "Player" (a menu). Then:
//   - the focus is one of the buttons on the top screen: active, interactable,
//     not one of the on-screen touch controls, inside the view, not under a later-drawn opaque image that is not its
//     own panel, and with something to call (a button with no calls is only a
//     pointer shield). It starts on a button marked `isDefault`, else the
//     first in drawing order, and moves to the new top screen when one opens
//     over it.
//   - a direction moves it to the nearest button that way on screen;
//   - Submit presses the focused button on down and releases it (a click)
//     on up, so pointer-down/up event lists fire too;
//   - Cancel clicks the top screen's `isCancel` button, if it has one.
// While playing nothing is taken: the keys keep their game meaning.
//
// A release goes where its press went: a key that went down in play comes
// back up to the game even when a screen opened meanwhile, and the reverse.
#pragma once

#include <map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/base/math.h"
#include "platform/ui/ui_layout.h"

namespace cs {

class Engine;
class Button;

enum class NavInput { Left, Right, Up, Down, Submit, Cancel };

class UINavigator {
 public:
  explicit UINavigator(Engine& engine) : engine_(engine) {}

  // The size of the view the screens are laid out in (view pixels).
  void setViewSize(Vec2 size) { view_ = size; }

  // Whether navigation takes keys now (frozen game or no hero).
  bool active() const;

  // A key or pad button named by `source` (any number unique to the physical
  // key) going down or up. Returns whether navigation took it; the game must
  // then not see it. A repeated down only moves the focus again.
  bool inputDown(int source, NavInput input, bool repeat = false);
  bool inputUp(int source);
  bool holds(int source) const { return held_.count(source) > 0; }

  // The left stick, -1..1 per axis, y up. Moves the focus once each time an
  // axis is pushed past halfway; never takes the stick from the game.
  void stick(Vec2 axes);

  // Which input the player used last: the highlight shows only after a key
  // or pad, and hides again when the pointer is used.
  void deviceUsed() { highlight_ = true; }
  void pointerUsed() { highlight_ = false; }
  bool highlightShown() const { return highlight_; }

  // The focused button's object (checked against the screens as they are
  // now), or null when navigation is off or nothing can take the focus.
  // Called once a frame (the window does when drawing), so leaving
  // navigation forgets the focus and the next screen starts on its default.
  GameObject* focused();

  // The buttons that can take the focus now, in drawing order.
  std::vector<UIElement> focusable();

  // Moves the focus like the keys do; false when nothing lies that way.
  bool move(NavInput direction);
  void submitDown();
  void submitUp();
  // Clicks the cancel button of the top screen; false when there is none.
  bool cancel();

 private:
  GameObject* refresh(const std::vector<UIElement>& candidates);

  Engine& engine_;
  Vec2 view_{1280, 720};
  ObjectRef focus_;
  ObjectRef pressed_;  // pressed by Submit, released on its up
  std::map<int, NavInput> held_;  // sources taken on their down
  int stickX_ = 0, stickY_ = 0;   // the stick's push per axis: -1, 0, 1
  bool highlight_ = false;
};

}  // namespace cs
