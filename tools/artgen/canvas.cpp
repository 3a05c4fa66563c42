/*
 * Allocates a 32-bit pixel surface, draws shapes into it and makes flipped or rotated copies. The
 * round shapes hand a bounding box and a point test to forBox, which clips the box and sends
 * accepted pixels to plot; plot applies the current paint mode and ends in put, the raw write. The
 * mode stays set until setPaint changes it, so a drawing call depends on the calls before it.
 * outline, recolor, flippedX and rotated write through put and ignore the mode. Pixels outside the
 * surface read as clear and are dropped on writing, so shapes may cross an edge.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint8_t toByte(float v) {
  // Clamping comes before the narrowing cast, so 300 becomes 255 instead of wrapping round to 44.
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Straight (not premultiplied) alpha-over of src onto dst.
Rgba over(Rgba src, Rgba dst) {
  const float sa = src.a / 255.0f;
  const float da = dst.a / 255.0f;
  // Two layers of alpha 128 give about 0.502 + 0.502 * 0.498 = 0.752, stored as 192.
  const float oa = sa + da * (1.0f - sa);
  // Two fully transparent pixels would otherwise divide by zero in ch.
  if (oa <= 0.0f) return kClear;
  auto ch = [&](std::uint8_t s, std::uint8_t d) { return toByte((s * sa + d * da * (1.0f - sa)) / oa); };
  return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), toByte(oa * 255.0f)};
}

}  // namespace

// t is not clamped: values outside 0..1 extrapolate, and toByte then limits each channel.
Rgba mix(Rgba a, Rgba b, float t) {
  auto ch = [t](std::uint8_t x, std::uint8_t y) { return toByte(x + (y - x) * t); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// The target carries the colour's own alpha, so lightening never changes the translucency.
Rgba lighter(Rgba c, float t) { return mix(c, {255, 255, 255, c.a}, t); }
Rgba darker(Rgba c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
Rgba withAlpha(Rgba c, int alpha) {
  c.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
  return c;
}

float hashNoise(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Keeping the top 24 bits makes the value exact in a float and the largest result just below 1.
  // Converting all 32 bits could round up to 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

// A zero state would stay zero for ever, which is why the constructor turns seed 0 into 1. From a
// nonzero state these steps never reach zero.
std::uint32_t Rng::next() {
  // xorshift32: tiny, and the same everywhere (unlike <random>'s distributions).
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

Canvas::Canvas(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
  if (!surface_) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  // Zero in all four channels is transparent, the state that outline, recolor and Paint::Inside
  // treat as unpainted.
  SDL_FillRect(surface_, nullptr, 0);
}

Canvas::~Canvas() {
  if (surface_) SDL_FreeSurface(surface_);
}

// The source is left with a null surface, so its destructor frees nothing. It must not be drawn on
// or asked for its size until another canvas is moved into it.
Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), paint_(other.paint_) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  // Without this test a self-move would free the surface it is about to keep.
  if (this != &other) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    paint_ = other.paint_;
  }
  return *this;
}

Rgba Canvas::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kClear;
  // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes. RGBA32 fixes the
  // byte order as r, g, b, a on any endianness.
  const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Canvas::put(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  auto* p = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Canvas::plot(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  // Replace is handled ahead of the alpha test below, so that drawing with kClear can erase.
  if (paint_ == Paint::Replace) {
    put(x, y, c);
    return;
  }
  if (c.a == 0) return;
  const Rgba d = get(x, y);
  switch (paint_) {
    case Paint::Over:
      put(x, y, over(c, d));
      break;
    case Paint::Inside:
      if (d.a != 0) {
        Rgba o = over(c, d);
        // The blend may raise the alpha, so the old one is put back: opaque shading on a pixel of
        // alpha 100 changes its colour and leaves it at 100.
        o.a = d.a;
        put(x, y, o);
      }
      break;
    case Paint::Behind:
      // The arguments are swapped, so the existing pixel is the upper layer. An opaque one would
      // hide the new colour completely and is skipped.
      if (d.a != 255) put(x, y, over(d, c));
      break;
    case Paint::Replace:
      break;
  }
}

void Canvas::fill(Rgba c) { fillRect(0, 0, width(), height(), c); }

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int yy = std::max(0, y); yy < std::min(height(), y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width(), x + w); ++xx) plot(xx, yy, c);
}

// The box only limits the search, so it may be generous; inside decides, given the centre of each
// pixel.
void Canvas::forBox(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                    Rgba c) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(width() - 1, static_cast<int>(std::ceil(x1)));
  const int iy1 = std::min(height() - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x)
      if (inside(x + 0.5f, y + 0.5f)) plot(x, y, c);
}

void Canvas::fillCircle(float cx, float cy, float r, Rgba c) { fillEllipse(cx, cy, r, r, c); }

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
  // A radius of zero would be a divisor in the test below.
  if (rx <= 0 || ry <= 0) return;
  forBox(cx - rx, cy - ry, cx + rx, cy + ry,
         [=](float x, float y) {
           const float dx = (x - cx) / rx, dy = (y - cy) / ry;
           return dx * dx + dy * dy <= 1.0f;
         },
         c);
}

void Canvas::ring(float cx, float cy, float rOuter, float rInner, Rgba c) {
  forBox(cx - rOuter, cy - rOuter, cx + rOuter, cy + rOuter,
         [=](float x, float y) {
           const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
           return d2 <= rOuter * rOuter && d2 >= rInner * rInner;
         },
         c);
}

void Canvas::arc(float cx, float cy, float rOuter, float rInner, float fromDeg, float toDeg, Rgba c) {
  const float span = toDeg - fromDeg;
  forBox(cx - rOuter, cy - rOuter, cx + rOuter, cy + rOuter,
         [=](float x, float y) {
           const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
           if (d2 > rOuter * rOuter || d2 < rInner * rInner) return false;
           // y is negated because it grows downwards. Measuring from fromDeg and wrapping into
           // 0..360 lets an arc cross zero: from -40 to 60 the span is 100, a pixel at -30 becomes
           // 10 and is drawn, one at 180 becomes 220 and is not. toDeg must not be below fromDeg,
           // or nothing is drawn.
           float a = std::atan2(-(y - cy), x - cx) * 180.0f / kPi - fromDeg;
           a = std::fmod(a, 360.0f);
           if (a < 0) a += 360.0f;
           return a <= span;
         },
         c);
}

void Canvas::capsule(Pt a, Pt b, float radius, Rgba c) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  forBox(std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
         std::max(a.y, b.y) + radius,
         [=](float x, float y) {
           // t is the nearest position along the segment. Clamping it gives the round ends, and a
           // segment of no length becomes a circle.
           float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0f;
           t = std::clamp(t, 0.0f, 1.0f);
           const float px = a.x + t * dx - x, py = a.y + t * dy - y;
           return px * px + py * py <= radius * radius;
         },
         c);
}

void Canvas::line(Pt a, Pt b, Rgba c) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  // One step per pixel of the longer axis leaves no gaps, and the minimum of 1 keeps the division
  // valid when both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    plot(static_cast<int>(std::floor(a.x + dx * t)), static_cast<int>(std::floor(a.y + dy * t)), c);
  }
}

void Canvas::polygon(const std::vector<Pt>& pts, Rgba c) {
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (const Pt& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<float> xs;
  for (int y = std::max(0, static_cast<int>(std::floor(minY))); y <= std::min(height() - 1, static_cast<int>(maxY));
       ++y) {
    const float yc = y + 0.5f;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Pt& p = pts[i];
      const Pt& q = pts[(i + 1) % pts.size()];
      // Each edge includes its upper end and leaves out its lower one, so a corner where the
      // outline passes on downwards counts once. Horizontal edges fail both tests, so q.y - p.y is
      // never zero here.
      if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as enter and leave. The left side is included and the right one is
    // not, so shapes sharing an edge do not both paint it.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = std::max(0, static_cast<int>(std::floor(xs[i]))); x < width(); ++x) {
        const float xc = x + 0.5f;
        if (xc >= xs[i + 1]) break;
        if (xc >= xs[i]) plot(x, y, c);
      }
  }
}

void Canvas::roundRect(float x, float y, float w, float h, float radius, Rgba c) {
  // The radius is held to half the shorter side, or the clamps below would get a low bound above
  // the high one. An 8 x 4 box with radius 6 uses 2.
  const float r = std::min({radius, w / 2, h / 2});
  forBox(x, y, x + w, y + h,
         [=](float px, float py) {
           if (px < x || py < y || px > x + w || py > y + h) return false;
           const float qx = std::clamp(px, x + r, x + w - r);
           const float qy = std::clamp(py, y + r, y + h - r);
           return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
         },
         c);
}

void Canvas::verticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
  for (int yy = 0; yy < h; ++yy) {
    const Rgba c = mix(top, bottom, h > 1 ? static_cast<float>(yy) / (h - 1) : 0.0f);
    fillRect(x, y + yy, w, 1, c);
  }
}

void Canvas::outline(Rgba c, bool corners) {
  // The snapshot keeps new rim pixels from counting as painted; testing the live canvas would let
  // the rim spread as the scan moves on.
  std::vector<std::uint8_t> painted(static_cast<std::size_t>(width() * height()));
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) painted[y * width() + x] = get(x, y).a != 0;
  auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < width() && y < height() && painted[y * width() + x]; };
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      if (at(x, y)) continue;
      bool edge = at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1);
      if (corners) edge = edge || at(x - 1, y - 1) || at(x + 1, y - 1) || at(x - 1, y + 1) || at(x + 1, y + 1);
      if (edge) put(x, y, c);
    }
}

void Canvas::recolor(const std::function<Rgba(Rgba, int, int)>& f) {
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      const Rgba c = get(x, y);
      if (c.a != 0) put(x, y, f(c, x, y));
    }
}

void Canvas::blit(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const Rgba c = src.get(x, y);
      // Clear source pixels are skipped except in Replace mode, where they erase what lies below
      // them.
      if (c.a != 0 || paint_ == Paint::Replace) plot(x + dx, y + dy, c);
    }
}

Canvas Canvas::flippedX() const {
  Canvas out(width(), height());
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) out.put(width() - 1 - x, y, get(x, y));
  return out;
}

// Looks up a source pixel for each target pixel, which leaves no holes. The size stays the same,
// so corners turned past the edge are lost and uncovered areas are clear. At 90 degrees on 32 x
// 32, target (16, 0) reads source (31, 16).
Canvas Canvas::rotated(float degrees) const {
  Canvas out(width(), height());
  const float a = degrees * kPi / 180.0f;
  const float ca = std::cos(a), sa = std::sin(a);
  const float cx = width() / 2.0f, cy = height() / 2.0f;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      // Screen y points down, so a positive angle turns the picture counter-clockwise.
      const float px = x + 0.5f - cx, py = y + 0.5f - cy;
      const float sx = ca * px - sa * py + cx;
      const float sy = sa * px + ca * py + cy;
      out.put(x, y, get(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
    }
  return out;
}

}  // namespace artgen
