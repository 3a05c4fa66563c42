// Screen-space user interface components. Their state and events live here,
// so headless runs and tests drive the same buttons, sliders and labels the
// window draws. Positions are in the canvas's reference pixels.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

namespace cs {

// The root of a screen-space UI: scales its reference resolution to the view.
class Canvas : public Component {
 public:
  static constexpr const char* kTypeName = "Canvas";
  static void describe(Describe<Canvas>& d);
  Vec2 referenceResolution{1280, 720};
  int sortOrder = 0;
  // Played when any button under this canvas is clicked (none: silent).
  Ref<SoundSource> clickSound;
  // The canvas of the on-screen controls: everything on it (plain buttons
  // too) hides with them and takes no pointer while hidden.
  bool touchControls = false;
};

// The rectangle of a UI element inside its parent's rectangle.
class UIRect : public Component {
 public:
  static constexpr const char* kTypeName = "UIRect";
  static void describe(Describe<UIRect>& d);
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 size{100, 100};
  Vec2 scale{1, 1};
};

class Image : public Component {
 public:
  static constexpr const char* kTypeName = "Image";
  static void describe(Describe<Image>& d);
  std::string sheet, frame;  // empty: a plain rectangle of `color`
  Color color = Color::white();
  float fill = 1;  // 0..1 horizontal fill (progress bars)
};

// The widest text outline data may ask for, in reference pixels.
inline constexpr float kMaxTextOutline = 8;

// A text label (and the text renderer's input).
class Text : public Component {
 public:
  static constexpr const char* kTypeName = "Text";
  static void describe(Describe<Text>& d);
  std::string text;
  int fontSize = 32;
  Color color = Color::white();
  std::string align = "center";  // "left", "center", "right"
  std::string font = "DejaVuSans.ttf";  // file under assets/fonts/
  // A ring of `outlineColor` this many reference pixels wide around every
  // glyph (0: none), so a label reads on light and dark backdrops alike.
  float outline = 0;
  Color outlineColor{0, 0, 0, 1};

  // The font must lie inside the assets folder.
  DataCheck checkData() const override;
};

// A button: click, pointer-down and pointer-up events call operations bound
// in data. A button that is not interactable ignores the pointer and looks
// disabled. For keys and controllers (ui_navigation.h), `isDefault` takes the
// focus when its screen opens and `isCancel` is clicked by Escape / east.
class Button : public Component {
 public:
  static constexpr const char* kTypeName = "Button";
  static void describe(Describe<Button>& d);
  bool interactable = true;
  bool isDefault = false;
  bool isCancel = false;
  EventList onClick, onPointerDown, onPointerUp;

  // What the pointer does (devices, the replay, tests).
  void press();
  void release(bool inside = true);  // a release inside also clicks
  void releaseInside() { release(true); }
  void click();
  bool pressed() const { return pressed_; }

 private:
  void clicked();  // the canvas's click sound, then onClick
  bool pressed_ = false;
};

// A slider with a value between minValue and maxValue; changes notify the
// calls of onValueChanged with the new value. `fillImage`, when set, is an
// image whose horizontal fill shows the value (a progress bar's fill).
class Slider : public Component {
 public:
  static constexpr const char* kTypeName = "Slider";
  static void describe(Describe<Slider>& d);
  float value = 0, minValue = 0, maxValue = 1;
  bool interactable = true;
  EventList onValueChanged;
  Ref<Image> fillImage;
  void setValue(float v);
  void created() override;
  float normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
};

// A panel that stops pointers: while it is shown, a pointer that nothing
// drawn above it takes goes no further, anywhere in the view, so what lies
// beneath (buttons, touch controls, other canvases) gets nothing. Screens
// that end play carry one.
class PointerBlocker : public Component {
 public:
  static constexpr const char* kTypeName = "PointerBlocker";
  static void describe(Describe<PointerBlocker>&) {}
};

// A scroll bar: value 0..1 (0 = start), handle size as a fraction.
class Scrollbar : public Component {
 public:
  static constexpr const char* kTypeName = "Scrollbar";
  static void describe(Describe<Scrollbar>& d);
  float value = 0, size = 0.2f;
  bool horizontal = false;
  EventList onValueChanged;
  void setValue(float v);
};

class InputField : public Component {
 public:
  static constexpr const char* kTypeName = "InputField";
  static void describe(Describe<InputField>& d);
  std::string text;
  int characterLimit = 0;  // 0: none
  bool interactable = true;
  EventList onValueChanged, onEndEdit;
  void setText(std::string t);
  void endEdit();
};

}  // namespace cs
