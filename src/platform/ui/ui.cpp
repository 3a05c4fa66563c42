/*
 * Exposes the UI components' fields and operations to data and carries out their state changes.
 * The value setters share one order: limit the input, return if nothing changed, store, then
 * notify. Listeners therefore read the new value, and one that sets the same value again causes no
 * further event. A button clicks either through press followed by release, or directly through
 * click.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/assets.h"

namespace cs {

void Canvas::describe(Describe<Canvas>& d) {
  d.field("referenceResolution", &Canvas::referenceResolution)
      .field("sortOrder", &Canvas::sortOrder)
      .field("clickSound", &Canvas::clickSound)
      .field("touchControls", &Canvas::touchControls);
}

void UIRect::describe(Describe<UIRect>& d) {
  d.field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("anchoredPosition", &UIRect::anchoredPosition)
      .field("size", &UIRect::size)
      .field("scale", &UIRect::scale);
}

void Image::describe(Describe<Image>& d) {
  d.field("sheet", &Image::sheet).field("frame", &Image::frame).field("color", &Image::color).field("fill", &Image::fill);
}

void Text::describe(Describe<Text>& d) {
  d.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("align", &Text::align)
      .oneOf({"left", "center", "right"})
      .field("font", &Text::font)
      .field("outline", &Text::outline)
      .range(0, kMaxTextOutline)
      .field("outlineColor", &Text::outlineColor);
}

// Resolving the font name yields the reason on failure, which is reported against the "font"
// field.
DataCheck Text::checkData() const {
  std::string why;
  if (!engine().assets().resolveIn("fonts", font, why)) return {"font", why};
  return {};
}

void Button::describe(Describe<Button>& d) {
  d.field("interactable", &Button::interactable)
      .field("isDefault", &Button::isDefault)
      .field("isCancel", &Button::isCancel)
      .field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp)
      .op("Press", &Button::press)
      .op("Release", &Button::releaseInside)
      .op("Click", &Button::click);
}

void Button::press() {
  if (!interactable || !gameObject().activeInHierarchy()) return;
  pressed_ = true;
  onPointerDown.invoke();
}

void Button::release(bool inside) {
  // A release counts only after an accepted press. A button disabled while held still sends its
  // pointer-up, so listeners can pair the two events, but it does not click.
  if (!pressed_) return;
  pressed_ = false;
  onPointerUp.invoke();
  // Tested after onPointerUp has run, because its calls may have disabled or hidden the button.
  if (inside && interactable && gameObject().activeInHierarchy()) clicked();
}

void Button::click() {
  if (!interactable || !gameObject().activeInHierarchy()) return;
  clicked();
}

void Button::clicked() {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* canvas = o->getComponent<Canvas>()) {
      // The search ends at the nearest canvas even if it has no sound, so a silent canvas nested
      // in another stays silent.
      if (canvas->clickSound) canvas->clickSound->Play();
      break;
    }
  onClick.invoke();
}

void Slider::describe(Describe<Slider>& d) {
  d.field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("fillImage", &Slider::fillImage)
      .op("SetValue", &Slider::setValue);
}

void Slider::created() {
  // setValue returns early for an unchanged value, so the fill for the starting value has to be
  // set here.
  if (fillImage) fillImage->fill = normalized();
}

void Slider::setValue(float v) {
  // Ordering the two ends keeps std::clamp valid, since it requires low <= high: with minValue 10
  // and maxValue 0, an input of 12 becomes 10.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (v == value) return;
  value = v;
  if (fillImage) fillImage->fill = normalized();
  onValueChanged.invokeWith(value);
}

void Scrollbar::describe(Describe<Scrollbar>& d) {
  d.field("value", &Scrollbar::value)
      .field("size", &Scrollbar::size)
      .field("horizontal", &Scrollbar::horizontal)
      .field("onValueChanged", &Scrollbar::onValueChanged)
      .op("SetValue", &Scrollbar::setValue);
}

void Scrollbar::setValue(float v) {
  // ScrollView sets its bars through here, then reads the value back to tell later whether
  // something else moved the bar.
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value) return;
  value = v;
  onValueChanged.invokeWith(value);
}

void InputField::describe(Describe<InputField>& d) {
  d.field("text", &InputField::text)
      .field("characterLimit", &InputField::characterLimit)
      .field("interactable", &InputField::interactable)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit)
      .op("SetText", &InputField::setText)
      .op("EndEdit", &InputField::endEdit);
}

void InputField::setText(std::string t) {
  if (!interactable) return;
  // Cutting comes before the comparison, so input beyond a full field is no change: with a limit
  // of 3 and text "abc", "abcd" is cut to "abc" and nothing is notified.
  if (characterLimit > 0 && static_cast<int>(t.size()) > characterLimit) t.resize(static_cast<size_t>(characterLimit));
  if (t == text) return;
  text = std::move(t);
  onValueChanged.invokeWith(text);
}

// Hands over the current text whether or not it changed during the edit.
void InputField::endEdit() { onEndEdit.invokeWith(text); }

}  // namespace cs
