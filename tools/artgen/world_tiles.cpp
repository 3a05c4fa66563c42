// The second world's ground, in the hand of the first world's tiles: snow
// over blue ice, sand dunes over sandstone, and the dungeon's mossy flags
// over dark masonry. Each pair joins without a seam, top tile above fill.
#include "art.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int kTile = 32;
constexpr float kTwoPi = 6.2831853f;

struct Ground {
  Rgba fill, fillDark, fillLight;  // the body
  Rgba top, topDark, topLight;     // the cap: snow, sand or moss
  Rgba pebble;
};

constexpr Ground kIce{{120, 170, 214}, {92, 138, 190}, {178, 214, 240},
                      {240, 248, 255}, {196, 214, 236}, {255, 255, 255}, {214, 236, 250}};
constexpr Ground kSand{{214, 168, 96}, {186, 138, 74}, {236, 196, 128},
                       {246, 214, 140}, {222, 180, 104}, {255, 238, 176}, {170, 126, 84}};
constexpr Ground kDungeon{{92, 88, 104}, {70, 66, 82}, {120, 116, 132},
                          {110, 150, 84}, {78, 112, 62}, {150, 190, 110}, {136, 130, 146}};

void drawBody(Canvas& c, const Ground& g, std::uint32_t seed) {
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float n = hashNoise(x, y, seed);
      c.put(x, y, n < 0.12f ? g.fillDark : (n > 0.93f ? g.fillLight : g.fill));
    }
  Rng rng(seed + 3);
  for (int i = 0; i < 5; ++i) {
    const float px = rng.range(3, kTile - 3), py = rng.range(3, kTile - 3);
    const float rx = rng.range(1.4f, 2.4f), ry = rng.range(1.0f, 1.6f);
    c.fillEllipse(px, py + 0.8f, rx, ry, g.fillDark);
    c.fillEllipse(px, py, rx, ry, g.pebble);
    c.fillEllipse(px - rx * 0.3f, py - ry * 0.4f, rx * 0.4f, ry * 0.35f, lighter(g.pebble, 0.4f));
  }
}

// Masonry for the dungeon: courses of blocks with mortar, offset per row.
void drawMasonry(Canvas& c, const Ground& g) {
  c.fill(g.fillDark);
  for (int row = 0; row < 4; ++row)
    for (int col = -1; col < 3; ++col) {
      const int x = col * 16 + (row % 2) * 8, y = row * 8;
      const Rgba body = mix(g.fill, g.fillLight, hashNoise(col + 5, row, 17) * 0.5f);
      c.fillRect(x + 1, y + 1, 15, 7, body);
      c.fillRect(x + 1, y + 1, 15, 1, lighter(body, 0.2f));
    }
}

void drawCap(Canvas& c, const Ground& g, float amplitude, int depth) {
  for (int x = 0; x < kTile; ++x) {
    const float wave = amplitude * std::sin(kTwoPi * x * 2 / kTile) + 0.6f * std::sin(kTwoPi * x * 5 / kTile + 2.0f);
    const int edge = depth + static_cast<int>(std::lround(wave));
    c.fillRect(x, 0, 1, edge + 2, g.topDark);
    c.fillRect(x, 0, 1, edge, g.top);
    c.put(x, 0, g.topLight);
    if (hashNoise(x, 1, 41) > 0.5f) c.put(x, 1, g.topLight);
  }
}

Canvas fillTile(const Ground& g, bool masonry, std::uint32_t seed) {
  Canvas c(kTile, kTile);
  if (masonry) drawMasonry(c, g);
  else drawBody(c, g, seed);
  return c;
}

Canvas topTile(const Ground& g, bool masonry, std::uint32_t seed, float amplitude, int depth) {
  Canvas c = fillTile(g, masonry, seed);
  drawCap(c, g, amplitude, depth);
  return c;
}

// A plank of ice: glassy, with a bright rim and a shadow under it.
Canvas icePlatform() {
  Canvas c(kTile, kTile);
  const Rgba ice{170, 214, 244};
  c.fillRect(0, 0, kTile, 11, kInk);
  c.fillRect(0, 1, kTile, 8, ice);
  c.fillRect(0, 1, kTile, 2, kWhite);
  c.fillRect(0, 8, kTile, 1, darker(ice, 0.3f));
  for (int x = 2; x < kTile; x += 9) c.line({float(x), 6}, {float(x + 3), 3}, lighter(ice, 0.6f));
  c.fillRect(0, 11, kTile, 2, withAlpha(kInk, 90));
  return c;
}

}  // namespace

Sheet makeWorldTilesSheet() {
  Sheet sheet("tiles_world2", 32);
  sheet.add("snow_top", topTile(kIce, false, 51, 1.0f, 7), kBottomLeft);
  sheet.add("ice_fill", fillTile(kIce, false, 51), kBottomLeft);
  sheet.add("sand_top", topTile(kSand, false, 61, 1.6f, 6), kBottomLeft);
  sheet.add("sand_fill", fillTile(kSand, false, 61), kBottomLeft);
  sheet.add("dungeon_top", topTile(kDungeon, true, 71, 0.8f, 4), kBottomLeft);
  sheet.add("dungeon_fill", fillTile(kDungeon, true, 71), kBottomLeft);
  sheet.add("ice_platform", icePlatform(), kBottomLeft);
  return sheet;
}

}  // namespace artgen
