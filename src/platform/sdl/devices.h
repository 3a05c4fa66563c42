// The player's devices feeding engine.input() and the UI router: keyboard
// (bindings from the options file), game controllers with hot-plug (south
// button "Jump", west "Fire", start "Pause", left stick and d-pad the axes),
// joysticks without a controller mapping (axes 0/1, button 0 jump, 1 fire),
// the mouse (pointer 0) and touch fingers (their own pointer ids). Using a
// controller hides the on-screen controls; touching or clicking shows them.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "platform/base/math.h"
#include "platform/saves/player_options.h"

namespace cs {

class Engine;
class UIPointerRouter;

class Devices {
 public:
  Devices(Engine& engine, UIPointerRouter& router, const PlayerOptions& options);
  ~Devices();

  // `renderer` has the view as its logical size (mouse events arrive in view
  // pixels already; finger positions are mapped through it).
  void handle(const SDL_Event& e, SDL_Renderer* renderer);
  // Once per frame before the engine ticks: writes the axes.
  void update();

 private:
  void setAction(const std::string& action, bool down);
  void openPad(int deviceIndex);
  void closePad(SDL_JoystickID id);

  Engine& engine_;
  UIPointerRouter& router_;
  const PlayerOptions& options_;
  std::map<std::string, bool> keyActions_;  // "Left", "Right", "Up", "Down" held by keys
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<SDL_JoystickID, SDL_Joystick*> sticks_;  // joysticks without a mapping
  Vec2 lastAxes_;
};

}  // namespace cs
