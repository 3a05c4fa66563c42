// The hero's shots (flying right), their impact flashes, the charge glow and
// the puff of smoke an enemy leaves behind. All drawn from their centre.
#include "art.h"

#include <cmath>

namespace artgen {

namespace {

// From the outer flame to the core; both shots stack their layers in this order.
constexpr Rgba kFlameRed{226, 64, 36};
constexpr Rgba kFlame{255, 150, 40};
constexpr Rgba kFlameYellow{255, 230, 96};
constexpr Rgba kHot{255, 252, 230};

// Each ellipse is smaller, lighter and further right than the one below it, with centres moving
// from 8.5 to 9.8, so the hottest spot sits near the leading edge.
Canvas shotSmall() {
  Canvas c(13, 8);
  c.polygon({{0.0f, 4.0f}, {8.0f, 1.0f}, {8.0f, 7.0f}}, withAlpha(kFlame, 140));
  c.fillEllipse(8.5f, 4.0f, 4.2f, 3.4f, kFlameRed);
  c.fillEllipse(8.8f, 4.0f, 3.3f, 2.5f, kFlame);
  c.fillEllipse(9.3f, 3.8f, 2.2f, 1.6f, kFlameYellow);
  c.fillEllipse(9.8f, 3.5f, 1.0f, 0.8f, kHot);
  return c;
}

Canvas shotBig() {
  Canvas c(29, 19);
  // Flame tongues trail behind the ball.
  std::vector<Pt> tail{{19.0f, 1.5f}};
  for (int i = 0; i <= 6; ++i) {
    const float y = 2.5f + i * 2.3f;
    // The x where the tail's edge lies, so smaller means longer. Even points are the tips, at 5.9,
    // 2.3, 2.3 and 5.9 from top to bottom; odd points are the notches between them, at 9, 7 and 9.
    const float reach = (i % 2 == 0) ? 0.5f + std::fabs(i - 3.0f) * 1.8f : 7.0f + std::fabs(i - 3.0f);
    tail.push_back({reach, y});
  }
  // The polygon closes along x = 19, an edge that the ball drawn next covers.
  tail.push_back({19.0f, 17.5f});
  c.polygon(tail, withAlpha(kFlameRed, 200));
  c.fillCircle(19.5f, 9.5f, 8.8f, kFlameRed);
  c.setPaint(Paint::Inside);
  std::vector<Pt> inner{{19.0f, 4.0f}};
  // Three inner tips at x = 10, 6 and 10 with notches at 11, painted Inside so they stay within
  // the red.
  for (int i = 0; i <= 4; ++i) inner.push_back({(i % 2 == 0) ? 6.0f + std::fabs(i - 2.0f) * 2.0f : 11.0f, 5.0f + i * 2.3f});
  inner.push_back({19.0f, 15.0f});
  c.polygon(inner, kFlame);
  c.setPaint(Paint::Over);
  c.fillCircle(20.0f, 9.5f, 7.0f, kFlame);
  c.fillCircle(21.0f, 9.0f, 5.0f, kFlameYellow);
  c.fillCircle(22.0f, 8.5f, 2.8f, kHot);
  return c;
}

// Draws a spoke from distance r0 to r1 from the centre. The sine is subtracted because y grows
// downwards, so angles run anticlockwise: 90 degrees from (16, 16) with r0 = 2 and r1 = 10 goes
// from (16, 14) up to (16, 6).
void ray(Canvas& c, float cx, float cy, float deg, float r0, float r1, float width, Rgba col) {
  const float a = deg * kPi / 180.0f;
  c.capsule({cx + std::cos(a) * r0, cy - std::sin(a) * r0}, {cx + std::cos(a) * r1, cy - std::sin(a) * r1}, width,
            col);
}

// A compact flash, then a ring with rays, then fading remains; any frame other than 0 or 1 draws
// the remains.
Canvas impact(int frame) {
  Canvas c(32, 32);
  const float cx = 16.0f, cy = 16.0f;
  switch (frame) {
    case 0:
      for (int i = 0; i < 4; ++i) ray(c, cx, cy, 45.0f + i * 90.0f, 2.0f, 10.0f, 1.2f, kFlameYellow);
      c.fillCircle(cx, cy, 6.0f, kFlame);
      c.fillCircle(cx, cy, 4.5f, kFlameYellow);
      c.fillCircle(cx, cy, 2.8f, kHot);
      break;
    case 1:
      for (int i = 0; i < 8; ++i)
        ray(c, cx, cy, i * 45.0f, 8.0f, (i % 2) ? 12.0f : 14.5f, 1.2f, (i % 2) ? kFlame : kFlameYellow);
      c.ring(cx, cy, 9.5f, 6.0f, kFlame);
      c.ring(cx, cy, 8.0f, 6.5f, kFlameYellow);
      c.fillCircle(cx, cy, 3.0f, withAlpha(kHot, 200));
      break;
    default:
      c.ring(cx, cy, 14.0f, 12.0f, withAlpha(kFlame, 120));
      for (int i = 0; i < 8; ++i) {
        // The extra 22.5 degrees puts the dots halfway between the directions of the previous
        // frame's rays.
        const float a = (i * 45.0f + 22.5f) * kPi / 180.0f;
        c.fillCircle(cx + std::cos(a) * 11.0f, cy - std::sin(a) * 11.0f, 1.2f, withAlpha(kFlameYellow, 180));
      }
      break;
  }
  return c;
}

Canvas charge(int frame) {
  // Sparks drawn inwards to a growing glow; the two frames alternate.
  Canvas c(32, 32);
  const float cx = 16.0f, cy = 16.0f;
  c.fillCircle(cx, cy, frame ? 9.0f : 8.0f, withAlpha(kFlameYellow, 60));
  c.fillCircle(cx, cy, frame ? 6.0f : 5.0f, withAlpha(kFlame, 200));
  c.fillCircle(cx, cy, frame ? 4.0f : 3.5f, kFlameYellow);
  c.fillCircle(cx - 0.5f, cy - 0.5f, 2.0f, kHot);
  for (int i = 0; i < 6; ++i) {
    // Frame 1 turns the sparks by 30 degrees, half their spacing, and starts them at 10.5 instead
    // of 13, so they seem to move in while the glow grows.
    const float deg = i * 60.0f + frame * 30.0f;
    const float r = frame ? 10.5f : 13.0f;
    ray(c, cx, cy, deg, r, r + 2.5f, 0.8f, (i % 2) ? kFlameYellow : kHot);
  }
  return c;
}

Canvas deathPuff(int frame) {
  Canvas c(48, 48);
  // Blobs spread and swell as they fade: frame 3 has grow 2.35 and alpha 105. The rightmost edge
  // then reaches about 46 of the 48 pixels, so stronger growth would be cut off. Alpha would turn
  // negative from frame 6.
  const float grow = 1.0f + frame * 0.45f;
  const int alpha = 255 - frame * 50;
  const Rgba smoke = withAlpha(Rgba{236, 232, 240}, alpha);
  const Rgba shade = withAlpha(Rgba{176, 170, 196}, alpha);
  struct Blob {
    float x, y, r;
  };
  const Blob blobs[] = {{0, 2, 6}, {-6, -1, 4.5f}, {6, -2, 5}, {-3, -6, 4}, {4, 5, 4}, {-6, 5, 3.5f}};
  // All the shade goes down before any smoke, or one blob's shade would cover its neighbour's
  // light side. The smoke is smaller and shifted up and left, which leaves shade showing at the
  // lower right.
  for (const Blob& b : blobs) c.fillCircle(24 + b.x * grow, 24 + b.y * grow, b.r * (1.0f + frame * 0.2f), shade);
  for (const Blob& b : blobs)
    c.fillCircle(24 + b.x * grow - 0.8f, 24 + b.y * grow - 1.2f, b.r * (1.0f + frame * 0.2f) - 1.0f, smoke);
  if (frame < 3) {
    // Little stars burst out in the first frames.
    for (int i = 0; i < 4; ++i) {
      const float a = (i * 90.0f + 45.0f) * kPi / 180.0f;
      const float r = 10.0f + frame * 5.0f;
      // The star's centre moves out by 10, 15 and 20 pixels; five yellow puts make a plus, and the
      // last put turns its middle white.
      const int x = static_cast<int>(24 + std::cos(a) * r), y = static_cast<int>(24 - std::sin(a) * r);
      c.put(x, y, kFlameYellow);
      c.put(x - 1, y, kFlameYellow);
      c.put(x + 1, y, kFlameYellow);
      c.put(x, y - 1, kFlameYellow);
      c.put(x, y + 1, kFlameYellow);
      c.put(x, y, kWhite);
    }
  }
  // Halves the alpha of every other pixel in a checkerboard, so 105 becomes 52 and the last frame
  // looks thinner.
  if (frame == 3) c.recolor([](Rgba col, int x, int y) { return (x + y) % 2 ? withAlpha(col, col.a / 2) : col; });
  return c;
}

}  // namespace

Sheet makeShotsSheet() {
  Sheet sheet("shots", 32);
  sheet.add("shot_small", shotSmall(), kCentre);
  sheet.add("shot_big", shotBig(), kCentre);
  // The loop counts match the frames each function draws, and the number in the name is the
  // argument passed.
  for (int i = 0; i < 3; ++i) sheet.add("impact_" + std::to_string(i), impact(i), kCentre);
  for (int i = 0; i < 2; ++i) sheet.add("charge_" + std::to_string(i), charge(i), kCentre);
  for (int i = 0; i < 4; ++i) sheet.add("death_puff_" + std::to_string(i), deathPuff(i), kCentre);
  return sheet;
}

}  // namespace artgen
