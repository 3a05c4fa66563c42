/*
 * Moves UIRects to a target anchoredPosition over time. add queues a move, and update advances the
 * whole list by one frame, choosing game or real time per tween. A rect has at most one tween, and
 * completions run only after the list has been processed.
 */
#include "platform/ui/ui_tween.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace cs {

float ease(Ease e, float t) {
  t = clamp01(t);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic:
    default:
      // The two halves meet at 0.5: an input of 0.25 gives 0.0625 and 0.75 gives 0.9375.
      if (t < 0.5f) return 4 * t * t * t;
      const float u = -2 * t + 2;
      return 1 - u * u * u / 2;
  }
}

void UITweens::add(UIRect& rect, Vec2 target, float seconds, TweenOptions options) {
  // A new move replaces the old one, whose onComplete is dropped without running.
  cancel(rect);
  tweens_.push_back({Ref<UIRect>(&rect), rect.anchoredPosition, target, std::max(0.0f, seconds), 0, false,
                     std::move(options)});
}

void UITweens::cancel(const UIRect& rect) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.rect.get() == &rect; });
}

bool UITweens::running(const UIRect& rect) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.rect.get() == &rect; });
}

void UITweens::sceneCleared() {
  // Their completions never run, as when a rect goes in the middle of a scene.
  std::erase_if(tweens_, [](const Tween& t) {
    const UIRect* r = t.rect.get();
    return !r || r->gameObject().destroyed();
  });
}

void UITweens::update(double gameDelta, double realDelta) {
  std::vector<std::function<void()>> done;
  // The index advances only when a tween stays, because erasing shifts the next one into the same
  // slot.
  for (size_t i = 0; i < tweens_.size();) {
    Tween& t = tweens_[i];
    UIRect* r = t.rect.get();
    if (!r) {
      tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    float dt = static_cast<float>(t.options.realTime ? realDelta : gameDelta);
    if (t.options.delay > 0) {
      // Time left over from the delay goes into the move: a delay of 0.1 and a step of 0.25 leave
      // 0.15.
      const float used = std::min(dt, t.options.delay);
      t.options.delay -= used;
      dt -= used;
      if (t.options.delay > 0) {
        ++i;
        continue;
      }
    }
    if (!t.started) {
      // The start is where the rect is when it begins to move.
      t.from = r->anchoredPosition;
      t.started = true;
    }
    t.elapsed += dt;
    const float k = t.duration > 0 ? ease(t.options.ease, t.elapsed / t.duration) : 1;
    // The last step assigns the target itself, so no rounding error remains.
    r->anchoredPosition = t.elapsed >= t.duration ? t.to : t.from + (t.to - t.from) * k;
    if (t.elapsed >= t.duration) {
      if (t.options.onComplete) done.push_back(std::move(t.options.onComplete));
      tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  // Called after the loop, since an add or cancel from a callback changes tweens_ and would
  // invalidate `t` and the index.
  for (auto& f : done) f();  // may start new tweens
}

void tweenAnchoredPosition(UIRect& rect, Vec2 target, float seconds, TweenOptions options) {
  rect.engine().uiTweens().add(rect, target, seconds, std::move(options));
}

void cancelTweens(UIRect& rect) { rect.engine().uiTweens().cancel(rect); }

}  // namespace cs
