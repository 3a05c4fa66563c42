/*
 * Turns SDL events and polled stick positions into game input and UI pointer calls. Buttons, keys
 * and pointers are passed on as their events come in through handle, while directions are only
 * noted there and combined with the sticks in update, which writes the two axes. The maps of open
 * pads and joysticks link both halves: device events fill and empty them, update polls them.
 * Events therefore have to be handled before update for a direction to count in the same frame.
 */
#include "platform/sdl/devices.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_pointer.h"

namespace cs {
namespace {

constexpr float kStickDeadZone = 0.2f;

// Scales a raw axis to -1..1; the clamp is for -32768, which would come out just below -1. Inside
// the dead zone the result is 0, and outside it the value is not rescaled: 6553 gives 0, 6554
// gives about 0.2.
float stickValue(Sint16 raw) {
  const float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  return std::abs(v) < kStickDeadZone ? 0 : v;
}

}  // namespace

Devices::Devices(Engine& engine, UIPointerRouter& router, const PlayerOptions& options)
    : engine_(engine), router_(router), options_(options) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED /
  // SDL_JOYDEVICEADDED events at start, like hot-plugged ones.
}

// The maps own their handles, so what is still open is closed here, while SDL's controller and
// joystick subsystems have to be up.
Devices::~Devices() {
  for (auto& [id, p] : pads_) SDL_GameControllerClose(p);
  for (auto& [id, j] : sticks_) SDL_JoystickClose(j);
}

// Directions are only remembered, because opposite keys and pads have to be weighed together in
// update(). The three named buttons go in as presses and releases, and an action with another name
// is set as a key of that name.
void Devices::setAction(const std::string& action, bool down) {
  Input& in = engine_.input();
  if (action == "Left" || action == "Right" || action == "Up" || action == "Down") {
    keyActions_[action] = down;
    return;
  }
  if (action == "Jump" || action == "Fire" || action == "Pause") {
    down ? in.pressButton(action) : in.releaseButton(action);
    return;
  }
  in.setKey(action, down);
}

// Takes a device index, which is what the "added" events carry, but stores the handle under its
// instance id, because removal and button events name the device that way. A device that fails to
// open leaves no entry.
void Devices::openPad(int index) {
  if (SDL_IsGameController(index)) {
    if (SDL_GameController* p = SDL_GameControllerOpen(index))
      pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p))] = p;
  } else if (SDL_Joystick* j = SDL_JoystickOpen(index)) {
    sticks_[SDL_JoystickInstanceID(j)] = j;
  }
}

// Removing a mapped pad raises both a controller and a joystick event, so the second call finds
// nothing and does nothing.
void Devices::closePad(SDL_JoystickID id) {
  if (auto it = pads_.find(id); it != pads_.end()) {
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
  }
  if (auto it = sticks_.find(id); it != sticks_.end()) {
    SDL_JoystickClose(it->second);
    sticks_.erase(it);
  }
}

void Devices::handle(const SDL_Event& e, SDL_Renderer* renderer) {
  auto toView = [](Vec2 p) { return p; };  // mouse events arrive in view pixels
  Input& in = engine_.input();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats change nothing for a held action, and in a text field they are dropped too, so a
      // held Backspace deletes once.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      // Only presses are swallowed while a field has the focus. A release goes on to the actions,
      // so a key held down before the field was focused does not stay stuck.
      if (down && router_.focused()) {  // typing into a field
        if (e.key.keysym.sym == SDLK_BACKSPACE) router_.backspace();
        if (e.key.keysym.sym == SDLK_RETURN) router_.submit();
        break;
      }
      const std::string name = SDL_GetKeyName(e.key.keysym.sym);
      const auto actions = options_.actionsFor(name);
      // Playing with the keyboard: the on-screen controls step aside.
      if (down && !actions.empty()) setTouchControlsShown(false);
      for (const std::string& action : actions) setAction(action, down);
      break;
    }
    case SDL_TEXTINPUT: router_.textInput(e.text.text); break;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index here. SDL counts opens of one device, and closePad closes once,
      // so a pad already in the map is not opened a second time.
      if (!pads_.count(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) openPad(e.cdevice.which);
      break;
    case SDL_JOYDEVICEADDED:
      // A device with a controller mapping also raises its own controller event, which opens it;
      // here it would be handled twice.
      if (!SDL_IsGameController(e.jdevice.which)) openPad(e.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); break;
    case SDL_JOYDEVICEREMOVED: closePad(e.jdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      setTouchControlsShown(false);
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // Stays null for buttons without a game action: they still hide the on-screen controls but
      // send nothing.
      const char* button = nullptr;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: button = "Jump"; break;
        case SDL_CONTROLLER_BUTTON_X: button = "Fire"; break;
        case SDL_CONTROLLER_BUTTON_START: button = "Pause"; break;
        default: break;
      }
      if (button) down ? in.pressButton(button) : in.releaseButton(button);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // About half of the full 32767, well past the dead zone, so a drifting stick does not hide
      // the controls. The value itself is not used here, since update() polls the stick.
      if (std::abs(e.caxis.value) > 16000) setTouchControlsShown(false);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      // Mapped pads send joystick button events as well. They are not in sticks_, so this check
      // keeps one press from counting twice.
      if (!sticks_.count(e.jbutton.which)) break;
      setTouchControlsShown(false);
      const char* button = e.jbutton.button == 0 ? "Jump" : e.jbutton.button == 1 ? "Fire" : nullptr;
      if (button) e.type == SDL_JOYBUTTONDOWN ? in.pressButton(button) : in.releaseButton(button);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID : e.button.which == SDL_TOUCH_MOUSEID)
        break;  // touches come as finger events too
      if (e.type == SDL_MOUSEMOTION) {
        router_.pointerMove(0, toView({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
      }
      if (e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 p = toView({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        setTouchControlsShown(true);
        router_.pointerDown(0, p);
      } else {
        router_.pointerUp(0, p);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      router_.wheel(toView({static_cast<float>(x), static_cast<float>(y)}), static_cast<float>(e.wheel.y));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions are 0..1: of the logical view when the renderer has
      // one (SDL's renderer rescales touch events itself), else the window.
      int w = 1, h = 1;
      // Gives 0 x 0 when no logical size is set, which leads to the window size below. With a
      // width of 1920, a finger at 0.5 lands on x = 960.
      SDL_RenderGetLogicalSize(renderer, &w, &h);
      if (w <= 0 || h <= 0)
        if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
      const Vec2 p{e.tfinger.x * w, e.tfinger.y * h};
      // The low 30 bits plus one stay positive and fit an int: finger id 0 becomes pointer 1,
      // leaving 0 to the mouse.
      const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);  // 0 is the mouse
      if (e.type == SDL_FINGERDOWN) {
        setTouchControlsShown(true);
        router_.pointerDown(id, p);
      } else if (e.type == SDL_FINGERUP) {
        router_.pointerUp(id, p);
      } else {
        router_.pointerMove(id, p);
      }
      break;
    }
    default: break;
  }
}

void Devices::update() {
  // Keys, then pads: the strongest input on each axis wins.
  Vec2 axes{(keyActions_["Right"] ? 1.0f : 0.0f) - (keyActions_["Left"] ? 1.0f : 0.0f),
            (keyActions_["Up"] ? 1.0f : 0.0f) - (keyActions_["Down"] ? 1.0f : 0.0f)};
  // On a tie the first value stays, so keys beat an equally strong pad: 1 against -1 gives 1.
  auto stronger = [](float a, float b) { return std::abs(b) > std::abs(a) ? b : a; };
  for (auto& [id, p] : pads_) {
    float x = stickValue(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX));
    // SDL's stick axes grow downwards while "Vertical" grows upwards, hence the minus sign.
    float y = -stickValue(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY));
    // D-pad buttons read 0 or 1, so right minus left is -1, 0 or 1 and adds to the stick: a stick
    // at -0.5 with d-pad right held gives 0.5.
    x += SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    y += SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_UP) - SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    axes = {stronger(axes.x, x), stronger(axes.y, y)};
  }
  for (auto& [id, j] : sticks_) {
    if (SDL_JoystickNumAxes(j) < 2) continue;
    axes = {stronger(axes.x, stickValue(SDL_JoystickGetAxis(j, 0))),
            stronger(axes.y, -stickValue(SDL_JoystickGetAxis(j, 1)))};
  }
  // Written only on change, so a touch stick's axes are not overwritten by
  // idle keys every frame.
  if (axes == lastAxes_) return;
  // Letting go is a change too, so the return to zero is written once, and after that idle keys
  // and pads leave the axes alone.
  lastAxes_ = axes;
  engine_.input().setAxis("Horizontal", axes.x);
  engine_.input().setAxis("Vertical", axes.y);
}

}  // namespace cs
