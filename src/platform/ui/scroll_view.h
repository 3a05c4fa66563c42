// A scroll view: this object's UIRect is the viewport, showing part of a
// larger `content` child. `value` is 0..1 per axis, 0 at the start (content's
// left / top edge on the viewport's) and 1 at the end (its right / bottom
// edge on the viewport's). Scrolling moves the content's anchoredPosition;
// whatever the content's anchors, only its offset from the viewport counts.
//
// A finger or the mouse drags the content (through the UI pointer router,
// also when the press began on a button inside it), the wheel scrolls it,
// and a flick keeps it moving, slowing down in real time (so it works in
// menus over a frozen game). Optional scroll bars follow the view and move
// it when dragged. Drawing and pointers are clipped to the viewport.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui_pointer.h"

namespace cs {

class ScrollView : public Behaviour, public PointerHandler {
 public:
  static constexpr const char* kTypeName = "ScrollView";
  static void describe(Describe<ScrollView>& d);

  ObjectRef content;                     // a child with a UIRect
  ObjectRef verticalBar, horizontalBar;  // objects with a Scrollbar, or none
  bool horizontal = false, vertical = true;
  Vec2 value;  // 0..1 per axis; set in data, it is where the view starts
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of a flick's speed left after one second
  float wheelStep = 60;             // reference pixels per wheel notch
  // Each axis that moves hands its new value to the calls.
  EventList onValueChanged;

  void setValue(Vec2 v);
  void SetHorizontal(float v) { setValue({v, value.y}); }
  void SetVertical(float v) { setValue({value.x, v}); }
  void StopMovement() { velocity_ = {}; }
  // Moves the content by `delta` reference pixels (y down), as a finger
  // dragging it would.
  void scrollBy(Vec2 delta);
  // Wheel notches; positive scrolls toward the start. Returns whether it moved.
  bool wheel(float notches);
  // Flick speed: reference pixels per real second, positive toward the end.
  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return pointer_ >= 0; }

  bool acceptsPointer() const override;
  void pointerDown(int id, Vec2 pos, const UIElement& at) override;
  void pointerMove(int id, Vec2 pos, const UIElement& at) override;
  void pointerUp(int id, Vec2 pos, const UIElement& at) override;
  void activeChanged(bool activeInHierarchy) override;
  void onStart() override;
  void onFrame() override;

 private:
  // Where the content sits, in reference pixels (y down): how far its start
  // is past the viewport's, how far it can go, the viewport's share of it,
  // and reference pixels per unit of anchoredPosition.
  struct Geometry {
    bool ok = false;
    Vec2 offset, room, shown{1, 1}, unit{1, 1};
    Vec2 valueAt(Vec2 off) const { return {room.x > 0 ? off.x / room.x : 0, room.y > 0 ? off.y / room.y : 0}; }
  };
  Geometry measure() const;
  // Clamps `offset` into the room, moves the content there (enabled axes
  // only) and publishes the new value. Returns the offset reached.
  Vec2 moveTo(Vec2 offset, const Geometry& g, bool notify = true);
  void publish(Vec2 v, const Geometry& g, bool notify);
  void followBars(const Geometry& g);
  void glide(const Geometry& g, float dt);

  int pointer_ = -1;
  Vec2 last_;       // pointer position, view pixels
  Vec2 moved_;      // offset moved by the pointer since the last frame
  Vec2 velocity_;   // offset per real second
  float viewScale_ = 1;  // view pixels per reference pixel while dragging
  Vec2 barShown_{-1, -1};  // bar values as this view last set them
};

}  // namespace cs
