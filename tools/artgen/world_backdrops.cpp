// The backdrops of the places beyond the meadow, strips that repeat like the
// meadow's hills. World two: snowy peaks with firs, dunes with cacti, a cave
// wall with stalagmites. World one: a jungle canopy with palms, and the
// mushroom wood's violet knolls with giant toadstools.
// Same sizes and pivots as the meadow's, so the parallax rig takes either.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

constexpr float kTwoPi = 6.2831853f;
// In pixels: 640, or 20 units at the 32 pixels per unit the sheets are made with.
constexpr int kStripWidth = 20 * 32;

// Amplitude is in pixels and phase in radians.
struct Wave {
  int cycles;  // whole cycles across the strip, so both ends meet
  float amplitude, phase;
};

// Returns a row, so a smaller result is a higher ridge. Whole cycles make column 640 equal column
// 0, which is what hides the join. The amplitudes should add up to less than the base to keep the
// ridge on the canvas: the ice peaks have 22 + 18 + 8 = 48 against 66, so they stay between rows
// 18 and 114.
float ridge(const std::vector<Wave>& waves, float base, int x) {
  float h = base;
  for (const Wave& w : waves) h += w.amplitude * std::sin(kTwoPi * w.cycles * x / kStripWidth + w.phase);
  return h;
}

// The places below fill this in by position, so reordering or inserting a field silently shifts
// their colours.
struct Place {
  Rgba farTop, farBottom, nearTop, nearBottom, rim, cap;
  std::vector<Wave> farWaves, nearWaves;
  float capDepth;  // snow on the peaks; 0 for none
};

// A strip: banded body under the ridge, an optional cap near the top, a
// lighter ridge line.
Canvas strip(int height, const std::vector<Wave>& waves, float base, Rgba top, Rgba bottom, Rgba cap,
             float capDepth) {
  Canvas c(kStripWidth, height);
  float highest = static_cast<float>(height);
  // The whole ridge is measured before anything is painted, because the snow line hangs from the
  // highest peak of the strip and not from each column's own top.
  for (int x = 0; x < kStripWidth; ++x) highest = std::min(highest, ridge(waves, base, x));
  for (int x = 0; x < kStripWidth; ++x) {
    const int ridgeY = static_cast<int>(ridge(waves, base, x));
    for (int y = ridgeY; y < height; ++y) {
      // Never divides by zero: the loop body runs only when ridgeY is less than height.
      const float t = static_cast<float>(y - ridgeY) / (height - ridgeY);
      // Rounding down gives five flat bands at 0, 0.2, 0.4, 0.6 and 0.8, so the bottom colour is
      // approached but not reached. With the ridge at 60 in a height of 160, row 110 has t = 0.5
      // and takes band 0.4.
      Rgba col = mix(top, bottom, std::floor(t * 5) / 5);
      // Snow needs both a row above the wavy snow line and a place near the column's own ridge.
      // With a depth of 18 and the highest peak at row 20, the line runs around row 38: a ridge at
      // 30 gets about 8 rows of snow, one at 45 none.
      if (capDepth > 0 && y < highest + capDepth + 3 * std::sin(x * 0.21f) && y - ridgeY < capDepth) col = cap;
      c.put(x, y, col);
    }
    c.put(x, ridgeY, lighter(top, 0.3f));
  }
  return c;
}

// Something drawn at x and one strip-width to either side, so a shape cut by
// an edge finishes on the next copy of the strip.
template <typename Draw>
void wrapped(float x, Draw draw) {
  // A shape at x = -10 is also drawn at 630, where its cut-off part shows. Since draw runs three
  // times, it must give the same shape each time and take no random numbers itself.
  for (float shift : {-static_cast<float>(kStripWidth), 0.0f, static_cast<float>(kStripWidth)}) draw(x + shift);
}

void fir(Canvas& c, float x, float groundY, float h) {
  const Rgba needles{52, 98, 92}, snow{236, 244, 252};
  c.fillRect(static_cast<int>(x) - 1, static_cast<int>(groundY - h * 0.3f), 3, static_cast<int>(h * 0.3f) + 3,
             Rgba{90, 64, 48});
  // Tiers go from the bottom up, each narrower and overlapping the one below. At h = 40 the tips
  // stand 18, 28 and 38 pixels above the ground, with half-widths of 18, 14 and 10.
  for (int tier = 0; tier < 3; ++tier) {
    const float w = h * (0.45f - tier * 0.1f), top = groundY - h * (0.45f + tier * 0.25f);
    c.polygon({{x, top}, {x - w, top + h * 0.38f}, {x + w, top + h * 0.38f}}, needles);
    c.polygon({{x, top}, {x - w * 0.45f, top + h * 0.14f}, {x + w * 0.45f, top + h * 0.14f}}, snow);
  }
}

void cactus(Canvas& c, float x, float groundY, float h) {
  const Rgba body{96, 150, 84}, dark{66, 116, 64};
  c.capsule({x, groundY + 2}, {x, groundY - h}, 3.2f, dark);
  // Thinner and half a pixel to the left, so the dark trunk beneath shows mostly as shade on the
  // right.
  c.capsule({x - 0.5f, groundY + 2}, {x - 0.5f, groundY - h}, 2.4f, body);
  c.capsule({x, groundY - h * 0.45f}, {x - 7, groundY - h * 0.5f}, 2.0f, body);
  c.capsule({x - 7, groundY - h * 0.5f}, {x - 7, groundY - h * 0.75f}, 2.0f, body);
  c.capsule({x, groundY - h * 0.6f}, {x + 6, groundY - h * 0.62f}, 2.0f, body);
  c.capsule({x + 6, groundY - h * 0.62f}, {x + 6, groundY - h * 0.85f}, 2.0f, body);
}

// The lit sliver shares the tip and lies left of the middle; both shapes run three pixels below
// the ground line so no gap opens under them.
void stalagmite(Canvas& c, float x, float groundY, float h) {
  const Rgba rock{104, 96, 122}, lit{140, 132, 160};
  c.polygon({{x, groundY - h}, {x - h * 0.22f, groundY + 3}, {x + h * 0.22f, groundY + 3}}, rock);
  c.polygon({{x, groundY - h}, {x - h * 0.08f, groundY + 3}, {x - h * 0.02f, groundY + 3}}, lit);
}

// A palm: a leaning trunk in rings and a crown of drooping fronds.
void palm(Canvas& c, float x, float groundY, float h) {
  const Rgba bark{116, 84, 58}, ring{88, 62, 44}, frond{36, 116, 66}, frondLit{74, 154, 82};
  const float lean = h * 0.18f;
  const Pt top{x + lean, groundY - h};
  // The middle point stands straight above the foot, so the trunk rises upright before it leans.
  curve(c, {x, groundY + 3}, {x, groundY - h * 0.5f}, top, 2.6f, 1.8f, bark);
  for (int k = 1; k < 5; ++k) {
    const float t = k / 5.0f;
    // Follows the trunk's bend: the sideways shift grows with t squared while the height grows
    // with t. At h = 40 and t = 0.4 the ring sits about 1 pixel across and 16 up. Changing the
    // trunk's points means changing this too.
    c.fillRect(static_cast<int>(x + lean * t * t) - 2, static_cast<int>(groundY - h * t), 5, 1, ring);
  }
  for (int k = 0; k < 5; ++k) {
    const float dir = -1.0f + k * 0.5f, reach = h * 0.42f;
    // The outer fronds droop furthest: for h = 40 their tips hang about 10 pixels below the crown,
    // the middle one's about 6.
    const Pt tip{top.x + dir * reach, top.y + reach * (0.35f + 0.25f * std::abs(dir))};
    const Pt bend{top.x + dir * reach * 0.6f, top.y - reach * 0.25f};
    curve(c, top, bend, tip, 2.4f, 0.8f, frond);
    curve(c, top, bend, tip, 1.1f, 0.4f, frondLit);
  }
}

// A giant toadstool: a pale stem and a spotted dome.
void toadstool(Canvas& c, float x, float groundY, float h) {
  const Rgba stem{232, 214, 200}, stemShade{196, 170, 168}, cap{200, 70, 110}, capLit{232, 112, 150},
      spot{252, 236, 242};
  // The dome rises above the stem's end, so the whole toadstool stands about 1.12 h tall, not h.
  const float capR = h * 0.42f, capY = groundY - h * 0.78f;
  c.capsule({x, groundY + 3}, {x, capY}, h * 0.09f + 1.0f, stemShade);
  c.capsule({x - 0.7f, groundY + 3}, {x - 0.7f, capY}, h * 0.09f, stem);
  c.polygon({{x - capR, capY + 2}, {x + capR, capY + 2}, {x + capR * 0.7f, capY - capR * 0.55f},
             {x, capY - capR * 0.8f}, {x - capR * 0.7f, capY - capR * 0.55f}},
            cap);
  c.fillEllipse(x - capR * 0.25f, capY - capR * 0.45f, capR * 0.35f, capR * 0.18f, capLit);
  for (float s : {-0.5f, 0.1f, 0.55f}) c.fillCircle(x + s * capR, capY - capR * (0.3f - 0.15f * s), 1.6f, spot);
}

using Feature = void (*)(Canvas&, float, float, float);

// The steps depend on their order: body, features, body again to bury their feet, then the outline
// round the joined silhouette. The fixed seed makes the same strip on every run.
Canvas nearStrip(const Place& p, Feature feature, std::uint32_t seed, float minH, float maxH) {
  Canvas c = strip(128, p.nearWaves, 52.0f, p.nearTop, p.nearBottom, p.cap, 0);
  Rng rng(seed);
  for (int i = 0; i < 12; ++i) {
    // Slots are about 53 pixels wide and the shift is at most 14 either way, so neighbours stay at
    // least 25 pixels apart. Position is drawn before height; another random call here would
    // change every later feature.
    const float tx = i * (kStripWidth / 12.0f) + rng.range(-14.0f, 14.0f);
    // The remainder of a negative number is negative in C++, hence the second step: -10 becomes
    // 630. All three wrapped copies then stand at the same ground height.
    const int ix = (static_cast<int>(tx) % kStripWidth + kStripWidth) % kStripWidth;
    const float h = rng.range(minH, maxH);
    wrapped(tx, [&](float x) { feature(c, x, ridge(p.nearWaves, 52.0f, ix), h); });
  }
  // The body again over the features' feet, so they stand on the ridge.
  for (int x = 0; x < kStripWidth; ++x) {
    const int ridgeY = static_cast<int>(ridge(p.nearWaves, 52.0f, x));
    // Starts two rows below the ridge and uses four bands, which replace the five that strip
    // painted there.
    for (int y = ridgeY + 2; y < c.height(); ++y) {
      const float t = static_cast<float>(y - ridgeY) / (c.height() - ridgeY);
      c.put(x, y, mix(p.nearTop, p.nearBottom, std::floor(t * 4) / 4));
    }
    // Redrawn because trunks and stems have crossed the ridge line.
    c.put(x, ridgeY, lighter(p.nearTop, 0.35f));
  }
  c.outline(p.rim);
  return c;
}

// The only place with a cap depth above zero. The near strip passes 0 instead, so snow lies on the
// far peaks alone.
const Place kIce{{170, 196, 226}, {132, 164, 204}, {214, 230, 246}, {168, 196, 228}, {96, 122, 160},
                 {246, 250, 255}, {{1, 22.0f, 0.4f}, {4, 18.0f, 1.1f}, {7, 8.0f, 3.0f}},
                 {{2, 12.0f, 0.2f}, {5, 7.0f, 2.0f}}, 18.0f};
// With a cap depth of 0 the black cap colour is never painted; the same goes for the places below.
const Place kDesert{{222, 176, 120}, {196, 146, 96}, {240, 204, 140}, {214, 170, 108}, {150, 104, 70},
                    {0, 0, 0}, {{1, 10.0f, 0.0f}, {2, 12.0f, 2.1f}, {3, 6.0f, 0.8f}},
                    {{2, 9.0f, 1.0f}, {3, 6.0f, 0.3f}}, 0};
const Place kDungeon{{70, 64, 90}, {52, 48, 70}, {92, 84, 112}, {66, 60, 86}, {36, 30, 48},
                     {0, 0, 0}, {{3, 14.0f, 0.5f}, {8, 8.0f, 1.7f}, {13, 4.0f, 2.9f}},
                     {{4, 8.0f, 0.9f}, {9, 5.0f, 2.4f}}, 0};

// The 19-cycle wave adds a small bump about every 34 pixels, which breaks the far ridge into
// treetops.
const Place kJungle{{62, 126, 96}, {44, 100, 80}, {76, 150, 88}, {46, 112, 66}, {24, 70, 44},
                    {0, 0, 0}, {{2, 10.0f, 0.3f}, {6, 8.0f, 1.4f}, {11, 6.0f, 2.2f}, {19, 3.0f, 0.9f}},
                    {{3, 10.0f, 0.7f}, {7, 5.0f, 2.6f}}, 0};
const Place kMushroom{{150, 118, 178}, {120, 92, 152}, {176, 134, 190}, {132, 96, 156}, {74, 52, 96},
                      {0, 0, 0}, {{1, 14.0f, 1.2f}, {3, 12.0f, 0.4f}, {5, 5.0f, 2.8f}},
                      {{2, 11.0f, 1.9f}, {4, 6.0f, 0.6f}}, 0};

// Taller than the near strip, 160 rows against 128, with its ridge around row 66.
Canvas farStrip(const Place& p) { return strip(160, p.farWaves, 66.0f, p.farTop, p.farBottom, p.cap, p.capDepth); }

}  // namespace

Sheet makeWorldBackdropSheet() {
  Sheet sheet("backdrop_world2", 32);
  sheet.add("ice_far", farStrip(kIce), kBottomLeft);
  sheet.add("ice_near", nearStrip(kIce, fir, 301, 26, 40), kBottomLeft);
  sheet.add("desert_far", farStrip(kDesert), kBottomLeft);
  sheet.add("desert_near", nearStrip(kDesert, cactus, 302, 18, 28), kBottomLeft);
  sheet.add("dungeon_far", farStrip(kDungeon), kBottomLeft);
  sheet.add("dungeon_near", nearStrip(kDungeon, stalagmite, 303, 20, 44), kBottomLeft);
  return sheet;
}

// Each near strip has its own seed, so the two worlds' features do not line up; the last two
// numbers are the smallest and largest feature height in pixels.
Sheet makeWorldOneBackdropSheet() {
  Sheet sheet("backdrop_world1", 32);
  sheet.add("jungle_far", farStrip(kJungle), kBottomLeft);
  sheet.add("jungle_near", nearStrip(kJungle, palm, 311, 28, 40), kBottomLeft);
  sheet.add("mushroom_far", farStrip(kMushroom), kBottomLeft);
  sheet.add("mushroom_near", nearStrip(kMushroom, toadstool, 312, 22, 36), kBottomLeft);
  return sheet;
}

}  // namespace artgen
