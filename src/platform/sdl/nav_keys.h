// The keys and pad buttons that steer the screens (ui_navigation.h): arrows,
// WASD and whatever keys the player bound to Left/Right/Up/Down, the d-pad
// and the left stick move the focus; Enter, keypad Enter and the south
// button press; Escape and the east button go back. Pointer presses hide the
// focus highlight again.
#pragma once

#include <SDL.h>

namespace cs {

class UINavigator;
struct PlayerOptions;

// Hands the event to navigation. Returns whether navigation took it, so the
// game's devices must not see it.
bool navigateWith(UINavigator& navigator, const SDL_Event& e, const PlayerOptions& options);

}  // namespace cs
