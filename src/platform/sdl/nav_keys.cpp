/*
 * Translates SDL key, pad and pointer events into calls on the UI navigator and reports whether it
 * took the event. Keys and buttons first become a navigation input, then go to the navigator with
 * a source number that ties a later release to its press. Stick movement and pointer presses are
 * passed on but reported as not taken, so the game's devices still get them.
 */
#include "platform/sdl/nav_keys.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/saves/player_options.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_navigation.h"

namespace cs {
namespace {

// The fixed keys are checked before the player's bindings, so D means Right here even if the
// player bound it to Left. A key with neither meaning gives no input.
std::optional<NavInput> keyInput(SDL_Keycode k, const PlayerOptions& options) {
  switch (k) {
    case SDLK_LEFT: case SDLK_a: return NavInput::Left;
    case SDLK_RIGHT: case SDLK_d: return NavInput::Right;
    case SDLK_UP: case SDLK_w: return NavInput::Up;
    case SDLK_DOWN: case SDLK_s: return NavInput::Down;
    case SDLK_RETURN: case SDLK_KP_ENTER: return NavInput::Submit;
    case SDLK_ESCAPE: return NavInput::Cancel;
    default: break;
  }
  // Keys the player moves with.
  const std::vector<std::string> actions = options.actionsFor(SDL_GetKeyName(k));
  // Tested in a fixed order: a key bound to both Left and Up steers left.
  auto bound = [&](const char* a) { return std::find(actions.begin(), actions.end(), a) != actions.end(); };
  if (bound("Left")) return NavInput::Left;
  if (bound("Right")) return NavInput::Right;
  if (bound("Up")) return NavInput::Up;
  if (bound("Down")) return NavInput::Down;
  return std::nullopt;
}

std::optional<NavInput> padInput(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavInput::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavInput::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavInput::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavInput::Down;
    case SDL_CONTROLLER_BUTTON_A: return NavInput::Submit;
    case SDL_CONTROLLER_BUTTON_B: return NavInput::Cancel;
    default: return std::nullopt;
  }
}

// Pad buttons as negative sources, apart from keycodes.
int padSource(SDL_JoystickID pad, Uint8 button) { return -(1 + button + 64 * (pad & 0xffff)); }

// Unlike the stick reading in the devices code, this has no dead zone: small deflections reach the
// navigator as they are.
float stickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

bool navigateWith(UINavigator& nav, const SDL_Event& e, const PlayerOptions& options) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode k = e.key.keysym.sym;
      // Releases go by keycode alone, without asking what the key means, so a binding changed
      // while the key was down cannot hide its release.
      if (e.type == SDL_KEYUP) return nav.inputUp(k);
      nav.deviceUsed();
      const std::optional<NavInput> in = keyInput(k, options);
      // The && keeps keys without a navigation meaning away from inputDown; they count as device
      // use but are not taken. Repeats are passed on, marked as such.
      return in && nav.inputDown(k, *in, e.key.repeat != 0);
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Pad 0 with button 0 gives -1, and pad 1 with button 11 gives -(1 + 11 + 64) = -76. Being
      // negative, these cannot meet a keycode, and the factor 64 keeps two pads' buttons apart.
      const int source = padSource(e.cbutton.which, e.cbutton.button);
      bool taken = false;
      if (e.type == SDL_CONTROLLERBUTTONUP) {
        taken = nav.inputUp(source);
      } else {
        nav.deviceUsed();
        const std::optional<NavInput> in = padInput(e.cbutton.button);
        taken = in && nav.inputDown(source, *in);
      }
      // A taken event does not reach the devices, so hiding the controls has to happen here as
      // well.
      if (taken) setTouchControlsShown(false);  // as the devices do for any pad button
      return taken;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which)) {
          if (std::abs(e.caxis.value) > 16000) nav.deviceUsed();
          // The event carries one axis, so both are read from the pad to give the navigator a
          // whole direction, with y turned to point up. The pad lookup above finds only
          // controllers that have been opened.
          nav.stick({stickAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), -stickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)});
        }
      return false;  // the game reads the stick itself
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN: nav.pointerUsed(); return false;
    default: return false;
  }
}

}  // namespace cs
