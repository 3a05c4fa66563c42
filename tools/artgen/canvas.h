// A small RGBA drawing surface for the art generator. Shapes are filled by
// testing pixel centres, with no anti-aliasing, so everything stays crisp
// pixel art; translucency comes only from the colours' own alpha.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba kClear{0, 0, 0, 0};

// t = 0 gives a, t = 1 gives b; alpha is mixed too.
Rgba mix(Rgba a, Rgba b, float t);
Rgba lighter(Rgba c, float t);
Rgba darker(Rgba c, float t);
Rgba withAlpha(Rgba c, int alpha);

struct Pt {
  float x = 0, y = 0;
};

// How a drawing call meets what is already there.
enum class Paint {
  Over,     // normal alpha-over
  Inside,   // only onto pixels already painted; their alpha is kept (shading)
  Behind,   // slides under what is there (tails, far legs)
  Replace,  // writes the colour as is, alpha included (erasing)
};

// Deterministic value noise in [0, 1) for textures.
float hashNoise(int x, int y, std::uint32_t seed);

// A tiny fixed-seed generator: the same sequence on every run and platform.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  std::uint32_t next();
  float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_;
};

// Owns one SDL surface in RGBA32 order. Coordinates are in pixels with the
// origin at the top-left and y growing downwards.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  SDL_Surface* surface() const { return surface_; }

  void setPaint(Paint p) { paint_ = p; }
  Paint paint() const { return paint_; }

  Rgba get(int x, int y) const;  // transparent outside the canvas
  void put(int x, int y, Rgba c);  // raw write, ignores the paint mode
  void plot(int x, int y, Rgba c);  // obeys the paint mode

  void fill(Rgba c);
  void fillRect(int x, int y, int w, int h, Rgba c);
  void fillCircle(float cx, float cy, float r, Rgba c);
  void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
  void ring(float cx, float cy, float rOuter, float rInner, Rgba c);
  // Part of a ring; degrees counter-clockwise from +x as seen on screen.
  void arc(float cx, float cy, float rOuter, float rInner, float fromDeg, float toDeg, Rgba c);
  // A segment with round ends: limbs, tails, bones.
  void capsule(Pt a, Pt b, float radius, Rgba c);
  void line(Pt a, Pt b, Rgba c);  // one pixel wide
  void polygon(const std::vector<Pt>& pts, Rgba c);  // even-odd fill
  void roundRect(float x, float y, float w, float h, float radius, Rgba c);
  void verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);

  // Paints c on every clear pixel touching a painted one (4-neighbours, or
  // 8 with corners) to give sprites their dark rim.
  void outline(Rgba c, bool corners = false);
  // Rewrites every painted pixel; f gets the colour and the position.
  void recolor(const std::function<Rgba(Rgba, int, int)>& f);
  void blit(const Canvas& src, int dx, int dy);  // alpha-over, obeys paint mode

  Canvas flippedX() const;
  Canvas rotated(float degrees) const;  // nearest neighbour about the centre

 private:
  void forBox(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside, Rgba c);

  SDL_Surface* surface_ = nullptr;
  Paint paint_ = Paint::Over;
};

}  // namespace artgen
