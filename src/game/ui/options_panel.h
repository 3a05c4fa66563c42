// The options screen of the main menu and the pause panel: music and
// effects volume, fullscreen, integer scaling, the touch controls' size and
// opacity, screen shake and flashes. Every change is saved to the player's
// options file at once and applied while the game runs.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/saves/player_options.h"
#include "platform/ui/ui.h"

class OptionsPanel : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "OptionsPanel";
  static void describe(cs::Describe<OptionsPanel>& d);

  cs::Ref<cs::Slider> musicSlider;
  cs::Ref<cs::Slider> effectsSlider;
  cs::Ref<cs::Slider> touchSizeSlider;
  cs::Ref<cs::Slider> touchOpacitySlider;
  cs::Ref<cs::Text> fullscreenText;
  cs::Ref<cs::Text> scalingText;
  cs::Ref<cs::Text> shakeText;
  cs::Ref<cs::Text> flashesText;

  void Open();
  void Close();
  void SetMusicVolume(float v);
  void SetEffectsVolume(float v);
  void SetTouchSize(float v);
  void SetTouchOpacity(float v);
  void ToggleFullscreen();
  void ToggleIntegerScaling();
  void ToggleScreenShake();
  void ToggleFlashes();

  void onStart() override;

 private:
  // Shows the options as they are, without saving anything.
  void refresh();
  void change(const std::function<void(cs::PlayerOptions&)>& edit);
};
