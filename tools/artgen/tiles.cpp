// Level tiles (1 x 1 unit, drawn from their bottom-left corner) and the
// blocks the hero can bump (1 x 1, drawn from their centre). Tiles wrap at
// their edges so a row or column of them shows no seams.
#include "art.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int kTile = 32;
constexpr Rgba kDirt{146, 92, 56};
constexpr Rgba kDirtDark{116, 70, 44};
constexpr Rgba kDirtLight{176, 118, 72};
constexpr Rgba kGrass{98, 190, 70};
constexpr Rgba kGrassDark{60, 140, 52};
constexpr Rgba kGrassLight{168, 228, 104};

// Something drawn at every wrap-around position, so it continues into the
// neighbouring tile exactly as it left this one.
template <typename Draw>
void wrapped(Draw draw) {
  for (int oy : {-kTile, 0, kTile})
    for (int ox : {-kTile, 0, kTile}) draw(static_cast<float>(ox), static_cast<float>(oy));
}

// Earth with pebbles; the same function for the grassy top and the fill so
// they join without a seam.
void drawDirt(Canvas& c) {
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float n = hashNoise(x, y, 11);
      c.plot(x, y, n < 0.12f ? kDirtDark : (n > 0.93f ? kDirtLight : kDirt));
    }
  Rng rng(7);
  for (int i = 0; i < 6; ++i) {
    const float px = rng.range(0, kTile), py = rng.range(0, kTile);
    const float rx = rng.range(1.4f, 2.6f), ry = rng.range(1.0f, 1.8f);
    const Rgba stone = mix(Rgba{170, 150, 130}, kDirtLight, rng.unit() * 0.5f);
    wrapped([&](float ox, float oy) {
      c.fillEllipse(px + ox, py + oy + 0.8f, rx, ry, kDirtDark);
      c.fillEllipse(px + ox, py + oy, rx, ry, stone);
      c.fillEllipse(px + ox - rx * 0.3f, py + oy - ry * 0.4f, rx * 0.4f, ry * 0.35f, lighter(stone, 0.4f));
    });
  }
}

Canvas groundFill() {
  Canvas c(kTile, kTile);
  drawDirt(c);
  return c;
}

Canvas groundTop() {
  Canvas c(kTile, kTile);
  drawDirt(c);
  constexpr float kTwoPi = 6.2831853f;
  for (int x = 0; x < kTile; ++x) {
    // The grass edge repeats every tile width so a row of tiles reads as one lawn.
    const float wave = 1.4f * std::sin(kTwoPi * x * 3 / kTile) + 0.8f * std::sin(kTwoPi * x * 5 / kTile + 1.0f);
    const int edge = 8 + static_cast<int>(std::lround(wave));
    c.fillRect(x, 0, 1, edge + 2, kGrassDark);
    c.fillRect(x, 0, 1, edge, kGrass);
    c.put(x, 0, kGrassLight);
    if (hashNoise(x, 1, 5) > 0.45f) c.put(x, 1, kGrassLight);
    if (hashNoise(x, 2, 5) > 0.8f) c.fillRect(x, 2, 1, 2, kGrassLight);
    if (hashNoise(x, 3, 5) > 0.75f) c.put(x, edge + 2, kGrassDark);
  }
  return c;
}

Canvas brick() {
  Canvas c(kTile, kTile);
  const Rgba mortar{196, 170, 150};
  c.fill(mortar);
  for (int row = 0; row < 4; ++row)
    for (int col = -1; col < 2; ++col) {
      const int x = col * 16 + (row % 2) * 8;
      const int y = row * 8;
      Rgba body = mix(Rgba{180, 80, 58}, Rgba{160, 66, 50}, hashNoise(col + 4, row, 3));
      c.fillRect(x + 1, y + 1, 15, 7, darker(body, 0.25f));
      c.fillRect(x + 1, y + 1, 14, 6, body);
      c.fillRect(x + 1, y + 1, 14, 1, lighter(body, 0.25f));
      for (int k = 0; k < 3; ++k) {
        const int sx = x + 2 + static_cast<int>(hashNoise(col + 4, row * 3 + k, 9) * 12);
        const int sy = y + 2 + static_cast<int>(hashNoise(col + 4, row * 3 + k, 13) * 4);
        c.put(sx, sy, darker(body, 0.15f));
      }
    }
  return c;
}

Canvas stone() {
  Canvas c(kTile, kTile);
  const Rgba base{134, 138, 156};
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float n = hashNoise(x, y, 21);
      c.put(x, y, n < 0.15f ? darker(base, 0.08f) : (n > 0.9f ? lighter(base, 0.1f) : base));
    }
  c.fillRect(0, 0, kTile, 2, lighter(base, 0.35f));
  c.fillRect(0, 0, 2, kTile, lighter(base, 0.2f));
  c.fillRect(0, kTile - 2, kTile, 2, darker(base, 0.35f));
  c.fillRect(kTile - 2, 0, 2, kTile, darker(base, 0.25f));
  c.put(0, kTile - 1, darker(base, 0.2f));
  c.put(kTile - 1, 0, lighter(base, 0.1f));
  const Rgba crack = darker(base, 0.3f);
  c.line({8, 6}, {12, 11}, crack);
  c.line({12, 11}, {11, 15}, crack);
  c.line({21, 19}, {25, 23}, crack);
  c.line({9, 7}, {13, 12}, lighter(base, 0.25f));
  return c;
}

Canvas platform() {
  // A plank across the top of the tile; the rest is open so the hero can
  // jump up through it. No side rims, so a row of them reads as one board.
  Canvas c(kTile, kTile);
  const Rgba wood{186, 124, 70};
  c.fillRect(0, 0, kTile, 11, kInk);
  c.fillRect(0, 1, kTile, 8, wood);
  c.fillRect(0, 1, kTile, 1, lighter(wood, 0.35f));
  c.fillRect(0, 8, kTile, 1, darker(wood, 0.3f));
  for (int x = 0; x < kTile; ++x)
    if (hashNoise(x, 0, 31) > 0.6f) c.put(x, 3 + static_cast<int>(hashNoise(x, 1, 31) * 4), darker(wood, 0.15f));
  c.fillRect(15, 1, 1, 8, darker(wood, 0.35f));
  for (int nx : {3, 27}) c.put(nx, 4, Rgba{90, 80, 86});
  // A soft shadow under the plank.
  c.fillRect(0, 11, kTile, 2, withAlpha(kInk, 90));
  return c;
}

// A riveted block face with a bevel; the glyph goes on top.
Canvas blockBase(Rgba body, float squash = 0) {
  Canvas c(kTile, kTile);
  const float top = 0.5f + squash, h = kTile - 1.0f - 2 * squash;
  c.roundRect(0.5f, top, kTile - 1.0f, h, 3.0f, kInk);
  c.roundRect(1.5f, top + 1, kTile - 3.0f, h - 2, 2.0f, darker(body, 0.3f));
  c.roundRect(1.5f, top + 1, kTile - 4.0f, h - 3, 2.0f, lighter(body, 0.35f));
  c.roundRect(2.5f, top + 2, kTile - 5.0f, h - 5, 1.5f, body);
  const int t = static_cast<int>(top);
  for (Pt r : {Pt{4, float(t + 4)}, Pt{27, float(t + 4)}, Pt{4, float(t + h - 5)}, Pt{27, float(t + h - 5)}}) {
    c.put(static_cast<int>(r.x), static_cast<int>(r.y), darker(body, 0.45f));
    c.put(static_cast<int>(r.x) - 1, static_cast<int>(r.y) - 1, lighter(body, 0.5f));
  }
  return c;
}

void drawQuestion(Canvas& c, float ox, float oy, Rgba col) {
  c.arc(16 + ox, 11.5f + oy, 6.5f, 3.2f, -60.0f, 180.0f, col);
  c.capsule({18.2f + ox, 16.5f + oy}, {16.0f + ox, 18.0f + oy}, 1.7f, col);
  c.capsule({16.0f + ox, 18.0f + oy}, {16.0f + ox, 20.0f + oy}, 1.6f, col);
  c.fillCircle(16.0f + ox, 24.5f + oy, 1.8f, col);
}

void drawStar(Canvas& c, float cx, float cy, float rOut, float rIn, Rgba col) {
  std::vector<Pt> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + i * 0.62831853f;
    const float r = (i % 2) ? rIn : rOut;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  c.polygon(pts, col);
}

}  // namespace

Sheet makeTilesSheet() {
  Sheet sheet("tiles", 32);
  sheet.add("ground_top", groundTop(), kBottomLeft);
  sheet.add("ground_fill", groundFill(), kBottomLeft);
  sheet.add("brick", brick(), kBottomLeft);
  sheet.add("stone", stone(), kBottomLeft);
  sheet.add("platform", platform(), kBottomLeft);

  Canvas coin = blockBase(Rgba{236, 172, 40});
  drawQuestion(coin, 1, 1, Rgba{150, 84, 20});
  drawQuestion(coin, 0, 0, Rgba{255, 246, 214});
  sheet.add("block_coin", std::move(coin), kCentre);

  // Used up: dull, and the face is gone.
  Canvas blank = blockBase(Rgba{138, 100, 74});
  blank.fillRect(9, 15, 14, 2, Rgba{110, 78, 58});
  sheet.add("block_blank", std::move(blank), kCentre);

  Canvas surprise = blockBase(Rgba{120, 96, 226});
  drawStar(surprise, 17, 17, 9.5f, 4.0f, Rgba{60, 40, 130});
  drawStar(surprise, 16, 16, 9.5f, 4.0f, Rgba{255, 236, 120});
  surprise.setPaint(Paint::Inside);
  surprise.fillEllipse(13.5f, 12.5f, 1.5f, 1.0f, Rgba{255, 252, 220});
  sheet.add("block_surprise", std::move(surprise), kCentre);

  // A plain block that only bounces when hit from below: bricks in a frame.
  Canvas bump = blockBase(Rgba{196, 104, 64});
  const Rgba seam{128, 60, 40};
  for (int y : {10, 17, 24}) bump.fillRect(3, y, 26, 1, seam);
  for (int x : {10, 22}) bump.fillRect(x, 3, 1, 7, seam);
  for (int x : {16}) bump.fillRect(x, 11, 1, 6, seam);
  for (int x : {10, 22}) bump.fillRect(x, 18, 1, 6, seam);
  sheet.add("block_bump", std::move(bump), kCentre);
  return sheet;
}

}  // namespace artgen
