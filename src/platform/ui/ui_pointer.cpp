/*
 * Delivers presses, drags, releases, wheel turns and typed text to UI components. pointerDown
 * picks a target with hitTest and stores it in held_ under the pointer's id; later moves and the
 * release go to that stored target, not to whatever lies under the pointer, until a slide or a
 * list drag replaces the entry. focus_ is separate and names the text field that receives typing.
 * Boxes are looked up from a fresh layout on each event, so elements that move while held are
 * still measured correctly.
 */
#include "platform/ui/ui_pointer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui.h"

namespace cs {
namespace {

// Stored as a plain int in Held::kind. kNone makes the hit test pass over an element to what lies
// beneath it.
enum Kind { kNone, kButton, kSlider, kScrollbar, kField, kHandler };

PointerHandler* handlerOn(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return h;
  return nullptr;
}

// One of the on-screen controls while they are hidden.
bool hiddenTouchControl(const GameObject& o) { return !touchControlsShown() && isTouchControl(o); }

// The interactive part of an element and whether it takes pointers now.
Kind kindOf(const GameObject& o) {
  // A handler decides for the whole object: when it refuses pointers, a Button on the same object
  // is not tried.
  if (PointerHandler* h = handlerOn(o)) return h->acceptsPointer() ? kHandler : kNone;
  if (hiddenTouchControl(o)) return kNone;
  if (auto* b = o.getComponent<Button>()) return b->interactable ? kButton : kNone;
  if (auto* s = o.getComponent<Slider>()) return s->interactable ? kSlider : kNone;
  if (o.getComponent<Scrollbar>()) return kScrollbar;
  if (auto* f = o.getComponent<InputField>()) return f->interactable ? kField : kNone;
  return kNone;
}

// Where along a box a position lies, 0..1 (x for horizontal, y from the top).
float along(const UIBox& b, Vec2 p, bool horizontal) {
  // A box at x 100 with width 200 and a pointer at 150 gives 0.25. A box without extent gives 0
  // instead of dividing by zero.
  const float t = horizontal ? (b.w > 0 ? (p.x - b.x) / b.w : 0) : (b.h > 0 ? (p.y - b.y) / b.h : 0);
  return clamp01(t);
}

// Switching to another element while sliding: buttons and handlers that let
// go of a moving pointer.
bool slidesOff(const GameObject& o, int kind) {
  if (kind == kButton) return true;
  if (kind == kHandler) return !handlerOn(o)->keepsPointer();
  return false;
}

// The nearest scroll view above an element that takes pointers now.
ScrollView* scrollerAbove(const GameObject& o) {
  // The search starts at the parent, and a scroll view that refuses pointers is passed over in
  // favour of one further up.
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (ScrollView* v = p->getComponent<ScrollView>(); v && v->acceptsPointer()) return v;
  return nullptr;
}

}  // namespace

// Returns false and leaves `out` untouched when the object is not in the current layout, for
// example because it is inactive.
bool UIPointerRouter::elementOf(const GameObject* o, UIElement& out) {
  if (!o) return false;
  for (const UIElement& e : layoutUI(engine_, view_))
    if (e.object == o) {
      out = e;
      return true;
    }
  return false;
}

// Content scrolled out of a viewport is not there for the pointer.
bool UIPointerRouter::shownAt(const GameObject& o, Vec2 pos) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<ScrollView>() && !screenBox(*p, view_).contains(pos)) return false;
  return true;
}

// Goes through the drawing order backwards so the top-most element wins. `blocked` is only ever
// set to true, so the caller must start it at false.
bool UIPointerRouter::hitTest(Vec2 pos, UIElement& hit, int& kind, GameObject* except, bool* blocked) {
  const std::vector<UIElement> all = layoutUI(engine_, view_);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->object == except) continue;
    // The blocker's box is not tested: it stops the search wherever the pointer is, and only
    // elements drawn after it can be hit.
    if (it->object->getComponent<PointerBlocker>()) {
      if (blocked) *blocked = true;
      return false;
    }
    const Kind k = kindOf(*it->object);
    if (k == kNone) continue;
    UIBox box = it->box;
    // The margin is in reference pixels, so 10 at scale 1.5 widens the box by 15 view pixels on
    // each side.
    if (k == kHandler) box = box.grown(handlerOn(*it->object)->hitMargin() * it->scale);
    if (!box.contains(pos) || !shownAt(*it->object, pos)) continue;
    hit = *it;
    kind = k;
    return true;
  }
  return false;
}

bool UIPointerRouter::pointerDown(int id, Vec2 pos) {
  // A second down without an up first ends the old press, so its target is not left held when the
  // entry is overwritten.
  if (held_.count(id)) pointerUp(id, pos);
  UIElement e;
  int kind = kNone;
  bool blocked = false;
  if (!hitTest(pos, e, kind, nullptr, &blocked)) {
    focus_ = {};
    return blocked;  // a blocker keeps the pointer from the game as well
  }
  GameObject& o = *e.object;
  held_[id] = {o.ref(), kind, pos};
  if (kind != kField) focus_ = {};
  switch (kind) {
    case kButton: o.getComponent<Button>()->press(); break;
    case kSlider:
    case kScrollbar: drag(held_[id], pos); break;
    case kField: focus_ = o.ref(); break;
    case kHandler: handlerOn(o)->pointerDown(id, pos, e); break;
    default: break;
  }
  return true;
}

void UIPointerRouter::drag(const Held& h, Vec2 pos) {
  UIElement e;
  if (!elementOf(h.object.get(), e)) return;
  if (h.kind == kSlider) {
    Slider* s = e.object->getComponent<Slider>();
    s->setValue(s->minValue + along(e.box, pos, true) * (s->maxValue - s->minValue));
  } else if (h.kind == kScrollbar) {
    Scrollbar* s = e.object->getComponent<Scrollbar>();
    const float t = along(e.box, pos, s->horizontal);
    // Puts the middle of the handle under the pointer: with size 0.2 and t 0.5 the value is (0.5 -
    // 0.1) / 0.8 = 0.5. A handle filling the bar leaves no room, and the value is 0.
    const float room = 1 - std::clamp(s->size, 0.0f, 1.0f);
    s->setValue(room > 0 ? (t - s->size * 0.5f) / room : 0);
  }
}

void UIPointerRouter::pointerMove(int id, Vec2 pos) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  GameObject* o = it->second.object.get();
  UIElement e;
  if (!o || !elementOf(o, e)) {
    held_.erase(it);
    return;
  }
  const int kind = it->second.kind;
  if (kind == kSlider || kind == kScrollbar) return drag(it->second, pos);
  if (kind == kButton)
    if (ScrollView* v = scrollerAbove(*o); v && (pos - it->second.downAt).length() > dragThreshold) {
      // A drag that began on a button in a list scrolls the list.
      UIElement ve;
      if (!elementOf(&v->gameObject(), ve)) return;
      o->getComponent<Button>()->release(false);
      // The scroll view is given the original down position and then the current one, so the
      // distance covered before the threshold is part of its drag.
      const Vec2 from = it->second.downAt;
      it->second = {v->gameObject().ref(), kHandler, from};
      v->pointerDown(id, from, ve);
      v->pointerMove(id, pos, ve);
      return;
    }
  if (kind == kHandler) handlerOn(*o)->pointerMove(id, pos, e);
  if (!slidesOff(*o, kind) || e.box.contains(pos)) return;
  UIElement next;
  int nextKind = kNone;
  // Over a gap, or over something that does not slide, the first element stays held.
  if (!hitTest(pos, next, nextKind, o) || !slidesOff(*next.object, nextKind)) return;
  // Slid onto another button: the first lets go without a click.
  if (kind == kButton) o->getComponent<Button>()->release(false);
  else handlerOn(*o)->pointerUp(id, pos, e);
  // downAt is carried over, so the drag threshold is still measured from where the finger first
  // landed.
  it->second = {next.object->ref(), nextKind, it->second.downAt};
  if (nextKind == kButton) next.object->getComponent<Button>()->press();
  else handlerOn(*next.object)->pointerDown(id, pos, next);
}

void UIPointerRouter::pointerUp(int id, Vec2 pos) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  // The entry is copied and erased before any component is called, so code run by a click finds
  // this pointer already released.
  const Held h = it->second;
  held_.erase(it);
  GameObject* o = h.object.get();
  UIElement e;
  if (!o) return;
  const bool placed = elementOf(o, e);
  if (h.kind == kButton) {
    if (Button* b = o->getComponent<Button>()) b->release(placed && e.box.contains(pos));
  } else if (h.kind == kSlider || h.kind == kScrollbar) {
    if (placed) drag(h, pos);
  } else if (h.kind == kHandler) {
    // The handler hears of the release even if its element has left the layout; `e` is then a
    // default UIElement with a null object.
    if (PointerHandler* ph = handlerOn(*o)) ph->pointerUp(id, pos, e);
  }
}

void UIPointerRouter::cancelAll() {
  for (auto& [id, h] : held_) {
    GameObject* o = h.object.get();
    if (!o) continue;
    if (h.kind == kButton) {
      if (Button* b = o->getComponent<Button>()) b->release(false);
    } else if (h.kind == kHandler) {
      // The position is far outside any real box, so a handler that checks its box does not take
      // this for a tap.
      if (PointerHandler* ph = handlerOn(*o)) ph->pointerUp(id, {-1e9f, -1e9f}, UIElement{o, nullptr, {}, 1});
    }
  }
  held_.clear();
}

bool UIPointerRouter::wheel(Vec2 pos, float amount) {
  const std::vector<UIElement> all = layoutUI(engine_, view_);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->object->getComponent<PointerBlocker>()) return false;
    // Elements that are neither a scroll bar nor a scroll view do not stop the search, so the
    // wheel reaches the list behind a button.
    if (!it->box.contains(pos) || !shownAt(*it->object, pos)) continue;
    if (Scrollbar* s = it->object->getComponent<Scrollbar>()) {
      const float before = s->value;
      s->setValue(s->value - amount * wheelStep);
      return s->value != before;
    }
    if (ScrollView* v = it->object->getComponent<ScrollView>(); v && v->acceptsPointer()) return v->wheel(amount);
  }
  return false;
}

// A field that is hidden gets no text, but focus_ is kept and typing resumes if it is shown again.
InputField* UIPointerRouter::focused() const {
  GameObject* o = focus_.get();
  return o && o->activeInHierarchy() ? o->getComponent<InputField>() : nullptr;
}

void UIPointerRouter::textInput(const std::string& utf8) {
  if (InputField* f = focused()) f->setText(f->text + utf8);
}

void UIPointerRouter::backspace() {
  InputField* f = focused();
  if (!f || f->text.empty()) return;
  std::string t = f->text;
  // Drop one whole UTF-8 character.
  size_t n = t.size() - 1;
  while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
  // For a text ending in the bytes C3 A9, n steps back from the continuation byte A9 to C3, and
  // both are cut.
  t.resize(n);
  f->setText(t);
}

void UIPointerRouter::submit() {
  if (InputField* f = focused()) f->endEdit();
  focus_ = {};
}

}  // namespace cs
