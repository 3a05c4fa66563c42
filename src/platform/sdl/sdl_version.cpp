/*
 * Reports the SDL library loaded at run time, as "major.minor.patch".
 */
#include "platform/sdl/sdl_version.h"

#include <SDL.h>

namespace cs {

std::string sdlVersion() {
  SDL_version v;
  SDL_GetVersion(&v);
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace cs
