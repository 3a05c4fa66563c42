// Tweens of UI elements: move a UIRect's anchoredPosition to a target over a
// duration. Several run side by side (one per rect: a new tween on a rect
// replaces its running one). They advance once per frame after the frame
// entries, in game time (paused with the game) unless asked for real time
// (menus over a paused game). The default easing is ease-in-out cubic; the
// last step lands exactly on the target.
//
//   cs::tweenAnchoredPosition(panel, {0, -40}, 0.3f);
//   cs::TweenOptions o; o.ease = cs::Ease::OutCubic; o.realTime = true;
//   cs::tweenAnchoredPosition(panel, {0, 200}, 0.5f, o);
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component_ref.h"
#include "platform/core/engine_system.h"
#include "platform/base/math.h"

namespace cs {

class Engine;
class UIRect;

enum class Ease { Linear, InOutCubic, OutCubic, InCubic };
float ease(Ease e, float t);  // t in 0..1

struct TweenOptions {
  Ease ease = Ease::InOutCubic;
  bool realTime = false;
  float delay = 0;                  // seconds before it starts moving
  std::function<void()> onComplete;  // called once, on arrival
};

// An engine system: late in each frame every tween advances; a scene change
// drops the tweens of the rects that went with it.
class UITweens : public EngineSystem {
 public:
  SystemPhases phases() const override { return phaseSet(SystemPhase::LateFrame, SystemPhase::SceneCleared); }
  void lateFrame(double gameDelta, double realDelta) override { update(gameDelta, realDelta); }
  void sceneCleared() override;

  void add(UIRect& rect, Vec2 target, float seconds, TweenOptions options);
  void cancel(const UIRect& rect);
  bool running(const UIRect& rect) const;
  size_t count() const { return tweens_.size(); }
  void update(double gameDelta, double realDelta);

 private:
  struct Tween {
    Ref<UIRect> rect;
    Vec2 from, to;
    float duration, elapsed;
    bool started;
    TweenOptions options;
  };
  std::vector<Tween> tweens_;
};

// Game code's entry: moves `rect` to `target` over `seconds`.
void tweenAnchoredPosition(UIRect& rect, Vec2 target, float seconds, TweenOptions options = {});
void cancelTweens(UIRect& rect);

}  // namespace cs
