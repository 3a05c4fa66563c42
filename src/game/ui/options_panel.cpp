/*
 * Links the options screen to the live options object held by the engine's services. Each setter
 * or toggle passes a small edit to change, which hands it to that object and then calls refresh to
 * copy the resulting values back into the sliders and labels. The panel keeps no option values of
 * its own. Without a live options object, refresh and change do nothing.
 */
#include "game/ui/options_panel.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/saves/live_options.h"

namespace {

// Both show helpers skip an unset control, so a panel may carry only some of the options.
void show(cs::Ref<cs::Slider>& slider, float value) {
  if (slider) slider->value = value;  // set directly: showing is not changing
}

// With the name "Flashes" and on false, the label reads "Flashes: off".
void show(cs::Ref<cs::Text>& label, const char* name, bool on) {
  if (label) label->text = std::string(name) + (on ? ": on" : ": off");
}

}  // namespace

void OptionsPanel::describe(cs::Describe<OptionsPanel>& d) {
  d.field("musicSlider", &OptionsPanel::musicSlider)
      .field("effectsSlider", &OptionsPanel::effectsSlider)
      .field("touchSizeSlider", &OptionsPanel::touchSizeSlider)
      .field("touchOpacitySlider", &OptionsPanel::touchOpacitySlider)
      .field("fullscreenText", &OptionsPanel::fullscreenText)
      .field("scalingText", &OptionsPanel::scalingText)
      .field("shakeText", &OptionsPanel::shakeText)
      .field("flashesText", &OptionsPanel::flashesText)
      .op("Open", &OptionsPanel::Open)
      .op("Close", &OptionsPanel::Close)
      .op("SetMusicVolume", &OptionsPanel::SetMusicVolume)
      .op("SetEffectsVolume", &OptionsPanel::SetEffectsVolume)
      .op("SetTouchSize", &OptionsPanel::SetTouchSize)
      .op("SetTouchOpacity", &OptionsPanel::SetTouchOpacity)
      .op("ToggleFullscreen", &OptionsPanel::ToggleFullscreen)
      .op("ToggleIntegerScaling", &OptionsPanel::ToggleIntegerScaling)
      .op("ToggleScreenShake", &OptionsPanel::ToggleScreenShake)
      .op("ToggleFlashes", &OptionsPanel::ToggleFlashes);
}

void OptionsPanel::onStart() { refresh(); }

void OptionsPanel::refresh() {
  cs::LiveOptions* live = engine().services().options;
  if (!live) return;
  const cs::PlayerOptions& o = live->get();
  show(musicSlider, o.musicVolume);
  show(effectsSlider, o.effectsVolume);
  show(touchSizeSlider, o.touchSize);
  show(touchOpacitySlider, o.touchOpacity);
  show(fullscreenText, "Fullscreen", o.fullscreen);
  show(scalingText, "Pixel-perfect scaling", o.integerScaling);
  show(shakeText, "Screen shake", o.screenShake);
  show(flashesText, "Flashes", o.flashes);
}

void OptionsPanel::Open() {
  gameObject().setActive(true);
  // The options may have changed elsewhere since the last refresh, so the controls are filled
  // again on each opening.
  refresh();
}

// Hiding has nothing to save, since each edit was already handed over when it was made.
void OptionsPanel::Close() { gameObject().setActive(false); }

void OptionsPanel::change(const std::function<void(cs::PlayerOptions&)>& edit) {
  cs::LiveOptions* live = engine().services().options;
  if (!live) return;
  live->change(edit);
  refresh();  // the sliders show the value as kept (clamped)
}

// Each edit captures v by value and touches one field, leaving the other options as they are.
void OptionsPanel::SetMusicVolume(float v) { change([v](cs::PlayerOptions& o) { o.musicVolume = v; }); }
void OptionsPanel::SetEffectsVolume(float v) { change([v](cs::PlayerOptions& o) { o.effectsVolume = v; }); }
void OptionsPanel::SetTouchSize(float v) { change([v](cs::PlayerOptions& o) { o.touchSize = v; }); }
void OptionsPanel::SetTouchOpacity(float v) { change([v](cs::PlayerOptions& o) { o.touchOpacity = v; }); }
// The toggles flip the option as it stands when the edit runs, not what the label last showed, so
// the two cannot drift apart.
void OptionsPanel::ToggleFullscreen() { change([](cs::PlayerOptions& o) { o.fullscreen = !o.fullscreen; }); }
void OptionsPanel::ToggleIntegerScaling() { change([](cs::PlayerOptions& o) { o.integerScaling = !o.integerScaling; }); }
void OptionsPanel::ToggleScreenShake() { change([](cs::PlayerOptions& o) { o.screenShake = !o.screenShake; }); }
void OptionsPanel::ToggleFlashes() { change([](cs::PlayerOptions& o) { o.flashes = !o.flashes; }); }
