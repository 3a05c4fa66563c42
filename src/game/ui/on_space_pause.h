// The Space key toggles frozen and running; no panel changes. While Space
// holds the game frozen and no screen is up, a small caption at the top
// says so, or a player who tried Space to jump would think the game hung.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"

class GameCanvasManager;

class OnSpacePause : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "OnSpacePause";
  static void describe(cs::Describe<OnSpacePause>& d);
  cs::ObjectRef caption;  // "Paused — press Space"; optional
  void onFrame() override;

 private:
  bool frozeIt_ = false;
  // The screens on this object, once found (a component stays as long as
  // its object).
  const GameCanvasManager* screens_ = nullptr;
};
