/*
 * Turns the tree of canvases and UIRects into screen boxes in view pixels. layoutUI walks down
 * from the outermost canvases and lists elements in drawing order, while screenBox climbs from one
 * element to its canvas and repeats the same steps back down. Both hand two things from parent to
 * child: a rectangle in reference pixels with no scale applied, and an Affine that gathers the
 * scales. toScreen joins the two with the canvas's frame. Nothing is cached, so a result holds
 * only until the scene or view changes.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui.h"

namespace cs {
namespace {

// An element's local rectangle (min, size) inside its parent's rectangle.
struct LocalRect {
  Vec2 min, size, pivotPoint;
};

// In a parent spanning 0 to 100, anchors 0 and 1 with size -20 and pivot 0.5 give a width of 80, a
// pivot point at 50 and a min of 10.
LocalRect placeIn(const UIRect* r, Vec2 parentMin, Vec2 parentSize) {
  if (!r) return {parentMin, parentSize, parentMin + parentSize * 0.5f};
  const Vec2 a0{parentMin.x + r->anchorMin.x * parentSize.x, parentMin.y + r->anchorMin.y * parentSize.y};
  const Vec2 a1{parentMin.x + r->anchorMax.x * parentSize.x, parentMin.y + r->anchorMax.y * parentSize.y};
  const Vec2 size{a1.x - a0.x + r->size.x, a1.y - a0.y + r->size.y};
  const Vec2 pivotPoint{a0.x + (a1.x - a0.x) * r->pivot.x + r->anchoredPosition.x,
                        a0.y + (a1.y - a0.y) * r->pivot.y + r->anchoredPosition.y};
  return {{pivotPoint.x - size.x * r->pivot.x, pivotPoint.y - size.y * r->pivot.y}, size, pivotPoint};
}

// Canvas-space transform: scales accumulated about successive pivots.
struct Affine {
  Vec2 scale{1, 1}, offset;  // p' = p * scale + offset
  Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  // The pivot stays put: for pivot 10 and scale 2 the inner offset is -10, and 10 * 2 - 10 is 10
  // again. The pivot must be given in unscaled canvas coordinates, since this transform is applied
  // after the inner one.
  Affine scaledAbout(Vec2 pivot, Vec2 s) const {
    // this ∘ (scale about pivot)
    Affine inner{s, {pivot.x - pivot.x * s.x, pivot.y - pivot.y * s.y}};
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
            {scale.x * inner.offset.x + offset.x, scale.y * inner.offset.y + offset.y}};
  }
};

// A UIRect's scale, times the player's size for on-screen controls.
Vec2 scaleOf(const GameObject& o, const UIRect& r) {
  if (o.getComponent<TouchStick>() || o.getComponent<TouchButton>()) return r.scale * touchControlsSize();
  return r.scale;
}

struct CanvasFrame {
  Vec2 ref;
  Vec2 origin;  // screen position of the canvas's bottom-left
  float scale;
};

// A 500x500 reference in a 1000x500 view gets scale 1 and origin (250, 500); y is the lower edge
// because view y grows downward.
CanvasFrame frameOf(const Canvas& c, Vec2 view) {
  const float s = canvasScale(c.referenceResolution, view);
  const Vec2 used = c.referenceResolution * s;
  return {c.referenceResolution, {(view.x - used.x) * 0.5f, view.y - (view.y - used.y) * 0.5f}, s};
}

// A negative scale swaps the corners, so they are sorted again to keep width and height positive.
// The top edge comes from the larger y, as the axis flips.
UIBox toScreen(const CanvasFrame& f, const Affine& a, Vec2 min, Vec2 size) {
  const Vec2 p0 = a.apply(min), p1 = a.apply(min + size);
  const float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
  const float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
  return {f.origin.x + x0 * f.scale, f.origin.y - y1 * f.scale, (x1 - x0) * f.scale, (y1 - y0) * f.scale};
}

void walk(GameObject& o, Canvas& canvas, const CanvasFrame& f, const Affine& parentAffine, Vec2 parentMin,
          Vec2 parentSize, std::vector<UIElement>& out) {
  if (o.destroyed() || !o.activeInHierarchy()) return;
  const UIRect* r = o.getComponent<UIRect>();
  const LocalRect lr = placeIn(r, parentMin, parentSize);
  const Affine mine = r ? parentAffine.scaledAbout(lr.pivotPoint, scaleOf(o, *r)) : parentAffine;
  const float s = f.scale * std::max(std::abs(mine.scale.x), std::abs(mine.scale.y));
  out.push_back({&o, &canvas, toScreen(f, mine, lr.min, lr.size), s});
  // Children get the unscaled rectangle, because the scale already travels in `mine` and would
  // otherwise count twice.
  for (GameObject* c : o.children()) walk(*c, canvas, f, mine, lr.min, lr.size, out);
}

}  // namespace

float canvasScale(Vec2 ref, Vec2 view) {
  if (ref.x <= 0 || ref.y <= 0) return 1;
  return std::min(view.x / ref.x, view.y / ref.y);
}

std::vector<UIElement> layoutUI(Engine& engine, Vec2 viewSize) {
  std::vector<Canvas*> canvases;
  for (GameObject* o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    // A canvas nested under another is left out, since the outer walk reaches its objects and they
    // would be listed twice.
    if (Canvas* c = o->getComponent<Canvas>())
      if (!o->parent() || !o->parent()->getComponentInParent<Canvas>()) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UIElement> out;
  for (Canvas* c : canvases) {
    const CanvasFrame f = frameOf(*c, viewSize);
    GameObject& root = c->gameObject();
    out.push_back({&root, c, toScreen(f, {}, {0, 0}, f.ref), f.scale});
    for (GameObject* child : root.children()) walk(*child, *c, f, {}, {0, 0}, f.ref, out);
  }
  return out;
}

UIBox screenBox(const GameObject& element, Vec2 viewSize) {
  // Rebuild the chain from the canvas down to the element.
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &element; o; o = o->parent()) {
    if (const Canvas* c = o->getComponent<Canvas>()) {
      canvas = c;
      break;
    }
    chain.push_back(o);
  }
  if (!canvas) return {};
  const CanvasFrame f = frameOf(*canvas, viewSize);
  Affine a;
  Vec2 min{0, 0}, size = f.ref;
  UIBox box = toScreen(f, a, min, size);
  // The chain was gathered from the element upward, so it is read backwards to place parents
  // first. If it is empty, the element is the canvas itself and the full frame is returned.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const UIRect* r = (*it)->getComponent<UIRect>();
    const LocalRect lr = placeIn(r, min, size);
    if (r) a = a.scaledAbout(lr.pivotPoint, scaleOf(**it, *r));
    box = toScreen(f, a, lr.min, lr.size);
    min = lr.min;
    size = lr.size;
  }
  return box;
}

}  // namespace cs
