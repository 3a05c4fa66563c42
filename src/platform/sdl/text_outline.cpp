/*
 * Composites outlined text in floating point and writes it out once. The glyph picture is reduced
 * to one coverage value a pixel, each layer is blended from that into a float buffer, and only the
 * finished buffer is rounded to 8 bits. The caller keeps `glyphs` and owns the returned surface.
 */
#include "platform/sdl/text_outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cs {
namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// "Over" of straight (not premultiplied) colours, as SDL's blend mode does it.
void over(Rgba& d, Color c, float alpha) {
  // Besides saving work, this keeps the divisions by `a` below from becoming 0/0 on an empty
  // pixel.
  if (alpha <= 0) return;
  const float a = alpha + d.a * (1 - alpha);
  // Half-opaque over half-opaque: a = 0.75 and keep = 0.25, so the new colour weighs two thirds.
  const float keep = d.a * (1 - alpha);
  d.r = (c.r * alpha + d.r * keep) / a;
  d.g = (c.g * alpha + d.g * keep) / a;
  d.b = (c.b * alpha + d.b * keep) / a;
  d.a = a;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

SDL_Surface* bakeOutlinedText(SDL_Surface* glyphs, int width, Color fill, Color outline) {
  if (!glyphs || width < 0) return nullptr;
  SDL_Surface* in = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!in) return nullptr;
  const int w = in->w, h = in->h, W = w + 2 * width, H = h + 2 * width;
  std::vector<float> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_LockSurface(in);
  for (int y = 0; y < h; ++y) {
    // Rows are `pitch` bytes apart, which can be more than w * 4.
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) + y * in->pitch);
    // The top byte of ARGB8888 is alpha; the glyphs' own colour is never read.
    for (int x = 0; x < w; ++x) coverage[static_cast<size_t>(y * w + x)] = static_cast<float>(row[x] >> 24) / 255;
  }
  SDL_UnlockSurface(in);
  SDL_FreeSurface(in);

  std::vector<Rgba> out(static_cast<size_t>(W) * static_cast<size_t>(H));
  const auto layer = [&](int ox, int oy, Color c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        over(out[static_cast<size_t>((y + oy) * W + x + ox)], c, coverage[static_cast<size_t>(y * w + x)] * c.a);
  };
  // The same order as the copies: row by row of offsets, the fill last.
  for (int dy = -width; dy <= width; ++dy)
    for (int dx = -width; dx <= width; ++dx)
      if (dx || dy) layer(width + dx, width + dy, outline);
  // With width 1 this is the ninth layer, after eight outline ones.
  layer(width, width, fill);

  SDL_Surface* baked = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!baked) return nullptr;
  SDL_LockSurface(baked);
  for (int y = 0; y < H; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(baked->pixels) + y * baked->pitch);
    for (int x = 0; x < W; ++x) {
      const Rgba& p = out[static_cast<size_t>(y * W + x)];
      row[x] = SDL_MapRGBA(baked->format, channel(p.r), channel(p.g), channel(p.b), channel(p.a));
    }
  }
  SDL_UnlockSurface(baked);
  SDL_SetSurfaceBlendMode(baked, SDL_BLENDMODE_BLEND);
  return baked;
}

}  // namespace cs
