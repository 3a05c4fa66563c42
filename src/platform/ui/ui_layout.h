// Where UI elements land on screen. Screen boxes are in view pixels with the
// origin at the top-left and y growing downward (as pointer positions come
// from devices). Inside a canvas, UIRect values are in the canvas's
// reference pixels with y growing upward, (0, 0) at the bottom-left.
//
// A canvas scales its reference resolution to fit the view, keeping its
// aspect, centred. An element's rectangle: its anchors pick a region of the
// parent's rectangle; `size` is the element's size when both anchors agree
// and is added to the region's size when they differ (stretching); the
// pivot lands at the anchors' pivot point plus anchoredPosition; `scale`
// scales the element and its children about the pivot. An object without a
// UIRect fills its parent.
#pragma once

#include <vector>

#include "platform/base/math.h"

namespace cs {

class Engine;
class GameObject;
class Canvas;

struct UIBox {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, view pixels
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  UIBox grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
};

// One UI element in drawing order, with its screen box and the scale from
// reference pixels to view pixels there (font sizes, margins).
struct UIElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  UIBox box;
  float scale = 1;
};

// The scale a canvas of this reference resolution gets in a view.
float canvasScale(Vec2 referenceResolution, Vec2 viewSize);

// Every active UI object under active canvases, back to front: canvases by
// sortOrder (then creation), inside one depth first with later siblings on
// top.
std::vector<UIElement> layoutUI(Engine& engine, Vec2 viewSize);

// The screen box of one element (its canvas found above it); an empty box
// when it is not under a canvas.
UIBox screenBox(const GameObject& element, Vec2 viewSize);

}  // namespace cs
