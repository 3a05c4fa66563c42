#pragma once

#include <SDL.h>

#include "platform/base/math.h"

namespace cs {

// An outlined label baked into one picture: the glyphs in the outline colour
// at every whole-pixel offset up to `width` (whole pixels keep a pixel font
// crisp), then the glyphs in the fill colour on top, each layer blended over
// the ones before as a copy would be. Drawn as one copy `width` pixels up
// and left of the plain label, it shows what the layered copies showed, at a
// fraction of the software renderer's cost. `glyphs` is white text on
// transparent (as SDL_ttf renders it); the result is ARGB8888, or null.
SDL_Surface* bakeOutlinedText(SDL_Surface* glyphs, int width, Color fill, Color outline);

}  // namespace cs
