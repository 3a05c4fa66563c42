// The ground of the places beyond the meadow, in the hand of the meadow's
// tiles. World two: snow over blue ice, sand dunes over sandstone, the
// dungeon's mossy flags over dark masonry. World one: the jungle's leafy
// turf over dark rooty loam, and the mushroom wood's spongy moss over violet
// earth. Each pair joins without a seam, top tile above fill.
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
constexpr Ground kJungle{{96, 66, 46}, {70, 46, 34}, {124, 88, 58},
                         {50, 144, 70}, {30, 98, 52}, {120, 206, 96}, {110, 124, 84}};
constexpr Ground kMushroom{{118, 82, 126}, {90, 60, 100}, {150, 112, 156},
                           {206, 124, 190}, {150, 82, 150}, {246, 190, 232}, {206, 184, 220}};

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

// Jungle roots: thin dark roots wandering down through the loam, drawn at
// every wrap-around position so a column of fill shows one network.
void drawRoots(Canvas& c, const Ground& g) {
  Rng rng(83);
  for (int i = 0; i < 3; ++i) {
    float x = rng.range(0, kTile), y = rng.range(0, kTile);
    for (int step = 0; step < 9; ++step) {
      const float nx = x + rng.range(-2.5f, 2.5f), ny = y + rng.range(1.5f, 3.0f);
      for (int ox : {-kTile, 0, kTile})
        for (int oy : {-kTile, 0, kTile})
          c.line({x + ox, y + oy}, {nx + ox, ny + oy}, darker(g.fillDark, 0.2f));
      x = nx;
      y = ny;
    }
  }
}

// Broad leaves hanging from the jungle turf's edge, each one inside the tile.
void drawHangingLeaves(Canvas& c, const Ground& g, int depth) {
  for (int k = 0; k < 4; ++k) {
    const float x = 4.0f + k * 8.0f + hashNoise(k, 0, 87) * 2.0f, y = depth + 1.0f;
    const float len = 4.0f + hashNoise(k, 1, 87) * 3.0f, lean = (k % 2 ? 1.5f : -1.5f);
    c.capsule({x, y}, {x + lean, y + len}, 1.6f, g.topDark);
    c.capsule({x, y}, {x + lean * 0.6f, y + len * 0.7f}, 0.9f, g.top);
  }
}

// Tiny toadstools and glowing spores on the mushroom moss.
void drawToadstools(Canvas& c, int depth) {
  const Rgba cap{226, 62, 70}, stem{246, 232, 214}, glow{255, 244, 170};
  for (int k = 0; k < 2; ++k) {
    const float x = 8.0f + k * 15.0f, y = depth + 3.0f;
    c.fillRect(static_cast<int>(x) - 1, static_cast<int>(y), 2, 3, stem);
    c.fillEllipse(x, y, 3.2f, 2.0f, darker(cap, 0.3f));
    c.fillEllipse(x, y - 0.5f, 3.0f, 1.6f, cap);
    c.put(static_cast<int>(x) - 1, static_cast<int>(y) - 1, stem);
  }
  for (int k = 0; k < 6; ++k) {
    const int x = static_cast<int>(hashNoise(k, 3, 97) * kTile), y = depth + 6 + static_cast<int>(hashNoise(k, 4, 97) * 18);
    c.put(x, y, glow);
  }
}

Canvas jungleFill() {
  Canvas c = fillTile(kJungle, false, 81);
  drawRoots(c, kJungle);
  return c;
}

Canvas jungleTop() {
  Canvas c = jungleFill();
  drawCap(c, kJungle, 1.8f, 7);
  drawHangingLeaves(c, kJungle, 7);
  return c;
}

Canvas mushroomTop() {
  Canvas c = fillTile(kMushroom, false, 91);
  drawCap(c, kMushroom, 0.9f, 6);
  drawToadstools(c, 6);
  return c;
}

// A board of bamboo canes lashed with vine: green segments with nodes.
Canvas junglePlatform() {
  Canvas c(kTile, kTile);
  const Rgba cane{176, 196, 92}, vine{58, 120, 60};
  c.fillRect(0, 0, kTile, 11, kInk);
  c.fillRect(0, 1, kTile, 8, cane);
  c.fillRect(0, 1, kTile, 2, lighter(cane, 0.4f));
  c.fillRect(0, 7, kTile, 2, darker(cane, 0.3f));
  for (int x : {9, 25}) c.fillRect(x, 1, 1, 8, darker(cane, 0.4f));
  for (int x : {15, 16}) c.fillRect(x, 0, 1, 11, vine);
  c.fillRect(0, 11, kTile, 2, withAlpha(kInk, 90));
  return c;
}

// A shelf of red mushroom cap with white spots over pale gills.
Canvas mushroomPlatform() {
  Canvas c(kTile, kTile);
  const Rgba cap{214, 60, 74}, gills{240, 220, 200}, spot{255, 246, 236};
  c.fillRect(0, 0, kTile, 12, kInk);
  c.fillRect(0, 1, kTile, 7, cap);
  c.fillRect(0, 1, kTile, 1, lighter(cap, 0.4f));
  c.fillRect(0, 8, kTile, 3, gills);
  for (int x = 1; x < kTile; x += 3) c.put(x, 9, darker(gills, 0.25f));
  c.fillEllipse(7.0f, 4.0f, 2.4f, 1.6f, spot);
  c.fillEllipse(22.0f, 5.0f, 1.8f, 1.3f, spot);
  c.fillRect(0, 12, kTile, 2, withAlpha(kInk, 90));
  return c;
}

// Old temple stone, half grown over with moss, for walls and steps.
Canvas mossyStone() {
  Canvas c(kTile, kTile);
  const Rgba base{126, 132, 120}, moss{70, 140, 72};
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float n = hashNoise(x, y, 113);
      c.put(x, y, n < 0.15f ? darker(base, 0.1f) : (n > 0.9f ? lighter(base, 0.1f) : base));
    }
  c.fillRect(0, 0, kTile, 2, lighter(base, 0.3f));
  c.fillRect(0, kTile - 2, kTile, 2, darker(base, 0.35f));
  c.fillRect(kTile - 2, 0, 2, kTile, darker(base, 0.25f));
  for (int x = 0; x < kTile; ++x) {
    const int drip = 2 + static_cast<int>(hashNoise(x / 3, 0, 117) * 6);
    c.fillRect(x, 0, 1, drip, moss);
    c.put(x, 0, lighter(moss, 0.35f));
  }
  c.line({10, 12}, {14, 18}, darker(base, 0.3f));
  c.line({14, 18}, {12, 23}, darker(base, 0.3f));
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

Sheet makeWorldOneTilesSheet() {
  Sheet sheet("tiles_world1", 32);
  sheet.add("jungle_top", jungleTop(), kBottomLeft);
  sheet.add("jungle_fill", jungleFill(), kBottomLeft);
  sheet.add("mushroom_top", mushroomTop(), kBottomLeft);
  sheet.add("mushroom_fill", fillTile(kMushroom, false, 91), kBottomLeft);
  sheet.add("jungle_platform", junglePlatform(), kBottomLeft);
  sheet.add("mushroom_platform", mushroomPlatform(), kBottomLeft);
  sheet.add("mossy_stone", mossyStone(), kBottomLeft);
  return sheet;
}

}  // namespace artgen
