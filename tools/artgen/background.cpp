// Scenery behind the level: the sky (16 x 9 units), two hill strips that
// tile sideways (20 units wide) and a few clouds.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr float kTwoPi = 6.2831853f;
// Both hill strips take this as their width and ridge divides by it, so a strip is exactly one
// period long: 640 pixels. Changing one without the other would leave a step where two copies
// meet.
constexpr int kStripWidth = 20 * 32;

// Pixel-art gradient: flat bands with a checkered seam between neighbours.
Rgba banded(Rgba top, Rgba bottom, float t, int bands, int x, int y) {
  // The whole part of f picks the band and the fraction places the seam. With t = 0.23 and 12
  // bands, f is 2.76: band 2, but past 0.7, so pixels with an even x + y take band 3 and form the
  // checkers.
  const float f = std::clamp(t, 0.0f, 1.0f) * bands;
  int band = static_cast<int>(f);
  if (f - band > 0.7f && (x + y) % 2 == 0) ++band;
  return mix(top, bottom, std::min(1.0f, static_cast<float>(band) / bands));
}

struct Wave {
  int cycles;  // whole cycles across the strip, so both ends meet
  float amplitude, phase;
};

// Sums the waves around base. Between x = 0 and x = kStripWidth every sine advances by whole
// turns, so both ends have the same height. The result is a y coordinate, so a larger value is a
// lower hill.
float ridge(const std::vector<Wave>& waves, float base, int x) {
  float h = base;
  for (const Wave& w : waves) h += w.amplitude * std::sin(kTwoPi * w.cycles * x / kStripWidth + w.phase);
  return h;
}

Canvas sky() {
  Canvas c(16 * 32, 9 * 32);
  const Rgba high{78, 136, 222}, low{196, 228, 250};
  // The gradient reaches its low colour at row 248 of 288. Rows below that give t above 1, which
  // banded clamps.
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      c.put(x, y, banded(high, low, static_cast<float>(y) / (c.height() - 40), 12, x, y));
  // A pale sun with a soft halo.
  c.fillCircle(396.0f, 64.0f, 34.0f, withAlpha(Rgba{255, 250, 220}, 50));
  // fillCircle blends, so the two translucent discs build up towards the middle before the opaque
  // ones cover them.
  c.fillCircle(396.0f, 64.0f, 27.0f, withAlpha(Rgba{255, 250, 220}, 70));
  c.fillCircle(396.0f, 64.0f, 20.0f, Rgba{255, 244, 196});
  c.fillCircle(393.0f, 61.0f, 14.0f, Rgba{255, 252, 232});
  // Two ranges of far hills fading into the haze.
  const std::vector<Wave> back{{3, 14.0f, 0.4f}, {7, 6.0f, 1.9f}, {13, 2.5f, 0.3f}};
  const std::vector<Wave> front{{2, 12.0f, 2.1f}, {5, 7.0f, 0.8f}, {11, 3.0f, 2.6f}};
  for (int x = 0; x < c.width(); ++x) {
    const int b = static_cast<int>(ridge(back, 212.0f, x));
    const int f = static_cast<int>(ridge(front, 238.0f, x));
    // put overwrites, so the back range must be drawn before the front one. mix does not clamp t:
    // pixels further down than the divisor continue slightly past the second colour.
    for (int y = b; y < c.height(); ++y) c.put(x, y, mix(Rgba{164, 196, 228}, Rgba{150, 188, 214}, (y - b) / 80.0f));
    c.put(x, b, Rgba{186, 212, 236});
    for (int y = f; y < c.height(); ++y) c.put(x, y, mix(Rgba{132, 182, 196}, Rgba{118, 170, 170}, (y - f) / 50.0f));
    c.put(x, f, Rgba{156, 200, 208});
  }
  return c;
}

Canvas hillsFar() {
  Canvas c(kStripWidth, 160);
  const std::vector<Wave> waves{{1, 18.0f, 0.0f}, {3, 16.0f, 1.3f}, {4, 9.0f, 4.0f}, {9, 3.0f, 0.7f}};
  const Rgba top{112, 178, 170}, bottom{84, 148, 150};
  for (int x = 0; x < c.width(); ++x) {
    // The amplitudes add up to 46, which keeps the ridge between rows 20 and 112 of 160. The
    // division by the remaining height below therefore cannot reach zero; larger waves need this
    // checked again.
    const int ridgeY = static_cast<int>(ridge(waves, 66.0f, x));
    for (int y = ridgeY; y < c.height(); ++y)
      c.put(x, y, banded(top, bottom, static_cast<float>(y - ridgeY) / (c.height() - ridgeY), 5, x, y));
    // The light rim goes on after the column is filled, because the fill starts at ridgeY and
    // would cover it.
    c.put(x, ridgeY, lighter(top, 0.3f));
    c.put(x, ridgeY + 1, lighter(top, 0.15f));
  }
  return c;
}

Canvas hillsNear() {
  Canvas c(kStripWidth, 128);
  const std::vector<Wave> waves{{2, 14.0f, 0.6f}, {5, 9.0f, 2.2f}, {7, 4.0f, 5.1f}};
  const Rgba top{96, 184, 82}, bottom{60, 136, 64};
  // Round trees along the ridge, drawn again one strip-width away on either
  // side so a tree cut by an edge finishes on the next copy of the strip.
  Rng rng(99);
  for (int i = 0; i < 14; ++i) {
    const float tx = i * (kStripWidth / 14.0f) + rng.range(-12.0f, 12.0f);
    // The jitter can make tx negative for the first tree, and % keeps the sign in C++. A tx of -5
    // becomes 635, where the periodic ridge has the same height.
    const int ix = (static_cast<int>(tx) % kStripWidth + kStripWidth) % kStripWidth;
    const float ty = ridge(waves, 52.0f, ix);
    // Position and radius come from the same generator in turn, so an extra draw here changes all
    // the later trees.
    const float r = rng.range(7.0f, 12.0f);
    for (float shift : {-static_cast<float>(kStripWidth), 0.0f, static_cast<float>(kStripWidth)}) {
      const float x = tx + shift;
      c.fillRect(static_cast<int>(x) - 1, static_cast<int>(ty - r), 3, static_cast<int>(r) + 4, Rgba{90, 64, 48});
      c.fillCircle(x, ty - r * 1.2f, r, Rgba{52, 132, 70});
      c.fillCircle(x - r * 0.3f, ty - r * 1.45f, r * 0.6f, Rgba{78, 160, 84});
    }
  }
  // The ground is drawn after the trees so that it hides the feet of the trunks, which reach a few
  // pixels below the ridge.
  for (int x = 0; x < c.width(); ++x) {
    const int ridgeY = static_cast<int>(ridge(waves, 52.0f, x));
    for (int y = ridgeY; y < c.height(); ++y)
      c.put(x, y, banded(top, bottom, static_cast<float>(y - ridgeY) / (c.height() - ridgeY), 4, x, y));
    c.put(x, ridgeY, lighter(top, 0.35f));
    // Roughly two columns in five get a tuft of grass one pixel above the ridge.
    if (hashNoise(x, 0, 77) > 0.6f) c.put(x, ridgeY - 1, top);
  }
  c.outline(Rgba{44, 100, 60});
  return c;
}

Canvas cloud(int w, int h, std::uint32_t seed) {
  Canvas c(w, h);
  Rng rng(seed);
  const float base = h - 8.0f;
  // A flat-bottomed row of puffs, bigger in the middle.
  const int puffs = w / 16 + 2;
  for (int i = 0; i < puffs; ++i) {
    const float t = (i + 0.5f) / puffs;
    // The sine makes the middle puffs largest: for h = 48 the radius runs from about 10.6 towards
    // 20.2, give or take 2.
    const float r = (h * 0.22f) + (h * 0.2f) * std::sin(t * 3.14159f) + rng.range(-2.0f, 2.0f);
    const float x = 6.0f + r * 0.4f + t * (w - 12.0f - r * 0.8f);
    c.fillCircle(x, base - r * 0.6f, r, Rgba{210, 226, 246});
  }
  c.fillRect(8, static_cast<int>(base - 6), w - 16, 6, Rgba{210, 226, 246});
  c.setPaint(Paint::Inside);
  // Restarting from the same seed repeats the radii of the first pass, so each white puff lands on
  // its own blue one, moved up and left and one pixel smaller. Both loops must draw the same
  // numbers in the same order.
  Rng again(seed);
  for (int i = 0; i < puffs; ++i) {
    const float t = (i + 0.5f) / puffs;
    const float r = (h * 0.22f) + (h * 0.2f) * std::sin(t * 3.14159f) + again.range(-2.0f, 2.0f);
    const float x = 6.0f + r * 0.4f + t * (w - 12.0f - r * 0.8f);
    c.fillCircle(x - 1.0f, base - r * 0.6f - 2.5f, r - 1.0f, kWhite);
  }
  c.setPaint(Paint::Over);
  c.outline(Rgba{176, 200, 232});
  return c;
}

}  // namespace

Sheet makeBackgroundSheet() {
  Sheet sheet("background", 32);
  sheet.add("sky", sky(), kCentre);
  sheet.add("hills_far", hillsFar(), kBottomLeft);
  sheet.add("hills_near", hillsNear(), kBottomLeft);
  sheet.add("cloud_0", cloud(96, 48, 5), kCentre);
  sheet.add("cloud_1", cloud(128, 56, 6), kCentre);
  sheet.add("cloud_2", cloud(72, 36, 7), kCentre);
  return sheet;
}

}  // namespace artgen
