// Outlined labels are baked into one picture for the software renderer: the
// baked label drawn once must look as the label's layered copies did (the
// outline at every offset, then the fill), over any backdrop.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/sdl/text_outline.h"

namespace {

constexpr int kSize = 40, kAt = 12;

Uint8 byteOf(float v) { return static_cast<Uint8>(v * 255 + 0.5f); }

// White glyphs on transparent, as the font renderer gives them: a solid bar,
// a half-covered edge column and a faint corner pixel.
SDL_Surface* glyphs() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const int alpha = (x >= 3 && x <= 7 && y >= 2 && y <= 7) ? 255 : x == 8 && y >= 2 && y <= 7 ? 128
                                                                      : x == 0 && y == 0             ? 40
                                                                                                     : 0;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(alpha));
    }
  return s;
}

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Target() {
    SDL_SetRenderDrawColor(renderer, 50, 150, 230, 255);
    SDL_RenderClear(renderer);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void copy(SDL_Surface* picture, int x, int y, cs::Color tint) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, byteOf(tint.r), byteOf(tint.g), byteOf(tint.b));
    SDL_SetTextureAlphaMod(t, byteOf(tint.a));
    const SDL_Rect dst{x, y, picture->w, picture->h};
    SDL_RenderCopy(renderer, t, nullptr, &dst);
    SDL_DestroyTexture(t);
  }
  Uint32 at(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
  }
};

TEST(TextOutline, BakedLabelLooksAsItsLayeredCopies) {
  struct Case {
    cs::Color fill, outline;
    int width;
  };
  const Case cases[] = {
      {{1, 1, 1, 1}, {0.05f, 0.05f, 0.1f, 1}, 3},      // the HUD's numbers
      {{1, 0.8f, 0.2f, 1}, {0.2f, 0.1f, 0.4f, 0.7f}, 1},  // a see-through ring
      {{0.9f, 0.9f, 1, 0.5f}, {0, 0, 0, 0.5f}, 2},      // a fading label
  };
  SDL_Surface* text = glyphs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Target layered, baked;
    for (int dy = -c.width; dy <= c.width; ++dy)
      for (int dx = -c.width; dx <= c.width; ++dx)
        if (dx || dy) layered.copy(text, kAt + dx, kAt + dy, c.outline);
    layered.copy(text, kAt, kAt, c.fill);

    SDL_Surface* picture = cs::bakeOutlinedText(text, c.width, c.fill, c.outline);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, text->w + 2 * c.width);
    EXPECT_EQ(picture->h, text->h + 2 * c.width);
    baked.copy(picture, kAt - c.width, kAt - c.width, cs::Color::white());
    SDL_FreeSurface(picture);

    int worst = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        for (int shift = 0; shift < 24; shift += 8)
          worst = std::max(worst, std::abs(static_cast<int>((layered.at(x, y) >> shift) & 0xFF) -
                                           static_cast<int>((baked.at(x, y) >> shift) & 0xFF)));
    EXPECT_LE(worst, 4) << "largest channel difference";
  }
  SDL_FreeSurface(text);
}

}  // namespace
