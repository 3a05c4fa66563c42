// Pick-ups and level furniture: coins, hearts, spikes, checkpoint flags, the
// goal portal and the hero's shield bubble.
#include "art.h"

#include <cmath>

namespace artgen {

namespace {

Canvas coin(int frame) {
  // Spinning: full face, turning, edge-on, turning back (mirrored).
  Canvas c(16, 16);
  // Frames 1 and 3 share a width and differ only by the flip at the end. The frame must be 0 to 3.
  static const float widths[4] = {6.5f, 4.5f, 1.2f, 4.5f};
  drawCoinFace(c, 8.0f, 8.0f, widths[frame], 7.0f, frame == 2);
  c.outline(kInk);
  // Flipping after the outline mirrors the finished picture. The explicit move is needed because a
  // local inside a conditional expression is not moved automatically and would be copied.
  return frame == 3 ? c.flippedX() : std::move(c);
}

Canvas heart(bool pulse) {
  Canvas c(19, 19);
  // Both sizes share the centre (9.5, 9.5), so the beat swells evenly instead of shifting the
  // heart.
  drawHeart(c, 9.5f, 9.5f, pulse ? 16.0f : 14.5f, pulse ? lighter(kHeart, 0.15f) : kHeart);
  c.outline(kInk);
  if (pulse) c.put(5, 4, kWhite);
  return c;
}

Canvas spikes() {
  Canvas c(32, 16);
  const Rgba metal{196, 204, 218};
  // Each spike fills 7 pixels of an 8-pixel cell, so four of them span the 32-pixel width with
  // gaps between.
  for (int i = 0; i < 4; ++i) {
    const float x = i * 8.0f;
    c.polygon({{x + 0.5f, 13.0f}, {x + 4.0f, 1.0f}, {x + 7.5f, 13.0f}}, metal);
    c.setPaint(Paint::Inside);
    c.polygon({{x + 4.0f, 1.0f}, {x + 7.5f, 13.0f}, {x + 4.0f, 13.0f}}, darker(metal, 0.3f));
    // Over has to return on each pass, or the next spike would fall on empty pixels and not be
    // painted.
    c.setPaint(Paint::Over);
    c.line({x + 3.5f, 3.0f}, {x + 2.5f, 8.0f}, kWhite);
  }
  // The plate covers the spikes' feet and joins them into one shape before the single outline is
  // drawn.
  c.fillRect(1, 11, 30, 4, Rgba{90, 94, 110});
  c.fillRect(1, 11, 30, 1, Rgba{130, 134, 150});
  c.outline(kInk);
  return c;
}

// A pole on a stone foot; a raised, waving flag once the hero has touched it.
Canvas checkpoint(bool on) {
  Canvas c(32, 64);
  const Rgba pole{170, 176, 190};
  c.fillRect(3, 57, 14, 6, Rgba{120, 118, 128});
  c.fillRect(3, 57, 14, 1, Rgba{160, 158, 168});
  // The pole's last row is 57, the first row of the foot, so no gap shows between them.
  c.fillRect(8, 6, 3, 52, pole);
  c.fillRect(8, 6, 1, 52, lighter(pole, 0.4f));
  c.fillCircle(9.5f, 5.0f, 2.6f, on ? kGold : Rgba{150, 150, 160});
  if (on) {
    const Rgba cloth{80, 206, 110};
    std::vector<Pt> flag;
    // The top edge runs left to right and the next loop returns along the bottom, so the polygon
    // closes without crossing itself.
    for (int i = 0; i <= 10; ++i) flag.push_back({11.0f + i * 1.9f, 8.0f + 1.6f * std::sin(i * 0.7f)});
    // The 0.3 term tapers the cloth from 16 pixels tall at the pole to 13 at the free end.
    for (int i = 10; i >= 0; --i) flag.push_back({11.0f + i * 1.9f, 24.0f + 1.6f * std::sin(i * 0.7f) - i * 0.3f});
    c.polygon(flag, cloth);
    c.setPaint(Paint::Inside);
    c.fillRect(11, 20, 20, 8, darker(cloth, 0.2f));
    // A paw print on the cloth.
    const Rgba paw{240, 255, 236};
    c.fillEllipse(21.0f, 17.5f, 2.8f, 2.2f, paw);
    for (int i = 0; i < 3; ++i) c.fillCircle(18.0f + i * 3.0f, 13.0f - (i == 1 ? 0.8f : 0.0f), 1.2f, paw);
    c.setPaint(Paint::Over);
  } else {
    // Furled at the bottom of the pole.
    const Rgba cloth{150, 120, 126};
    c.polygon({{11.0f, 40.0f}, {16.0f, 42.0f}, {15.0f, 52.0f}, {11.0f, 54.0f}}, cloth);
    c.setPaint(Paint::Inside);
    c.fillRect(13, 40, 1, 14, darker(cloth, 0.2f));
    c.setPaint(Paint::Over);
  }
  c.outline(kInk);
  return c;
}

// The end of a level: a stone arch around a swirling doorway; the frames turn the swirl.
Canvas goal(int frame) {
  Canvas c(32, 96);
  const Rgba rock{150, 146, 166};
  c.roundRect(1.0f, 3.0f, 30.0f, 92.0f, 15.0f, rock);
  c.setPaint(Paint::Inside);
  for (int y = 0; y < 96; y += 9) c.fillRect(0, y, 32, 1, darker(rock, 0.25f));
  // The upright joints alternate sides from course to course, x 27 then x 3, like laid stone.
  for (int y = 0; y < 96; y += 9) c.fillRect((y / 9) % 2 ? 3 : 27, y, 1, 9, darker(rock, 0.25f));
  c.fillRect(0, 90, 32, 6, darker(rock, 0.2f));
  c.setPaint(Paint::Over);
  // This ink fill is also the mask for the swirl: the loop below recolours only pixels that are
  // exactly kInk. The outline must therefore wait until the end, or its pixels would be swirled as
  // well.
  c.roundRect(5.0f, 7.0f, 22.0f, 84.0f, 11.0f, kInk);

  const float cx = 16.0f, cy = 49.0f;
  // Each frame advances the wave by a quarter cycle, so a fifth frame would equal the first and
  // the four loop smoothly.
  const float turn = frame * kPi / 2.0f;
  c.setPaint(Paint::Inside);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 32; ++x) {
      if (c.get(x, y) != kInk) continue;
      const float dx = (x + 0.5f - cx) / 10.0f, dy = (y + 0.5f - cy) / 40.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx);
      // The angle is doubled for two arms. That also hides the jump of a full turn in atan2, since
      // the sine sees two whole cycles there. Adding the distance bends the arms into a spiral.
      const float band = std::sin(a * 2.0f + d * 9.0f - turn);
      Rgba col = mix(Rgba{96, 60, 200}, Rgba{90, 220, 240}, 0.5f + 0.5f * band);
      // The white core is strongest in the middle, 0.72, and is gone at distance 0.6.
      col = mix(col, kWhite, std::max(0.0f, 0.6f - d) * 1.2f);
      if (x == 5 || x == 26 || y == 7 || y == 90) col = darker(col, 0.25f);
      c.put(x, y, col);
    }
  c.setPaint(Paint::Over);
  // Sparkles drift upwards through the frames.
  Rng rng(41);
  // The generator restarts from the same seed in each frame, so every sparkle keeps its column and
  // start height, and only the frame shift moves it.
  for (int i = 0; i < 7; ++i) {
    const float sx = rng.range(9.0f, 23.0f);
    const float sy0 = rng.range(14.0f, 86.0f);
    float sy = sy0 - frame * 5.0f;
    // Sparkles that pass the top re-enter below, 72 being the height of the range 14 to 86: one
    // starting at 20 is at 10 in frame 2 and wraps to 82.
    if (sy < 14.0f) sy += 72.0f;
    const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
    c.put(ix, iy, kWhite);
    if (i % 2 == 0) {
      c.put(ix - 1, iy, withAlpha(kWhite, 200));
      c.put(ix + 1, iy, withAlpha(kWhite, 200));
      c.put(ix, iy - 1, withAlpha(kWhite, 200));
      c.put(ix, iy + 1, withAlpha(kWhite, 200));
    }
  }
  // A golden star on the keystone.
  std::vector<Pt> star;
  // Ten points 36 degrees apart, starting straight up, alternate between radius 4.2 and 1.8 to
  // make five tips.
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + i * kPi / 5;
    const float r = (i % 2) ? 1.8f : 4.2f;
    star.push_back({16.0f + r * std::cos(a), 5.5f + r * std::sin(a)});
  }
  c.polygon(star, kGold);
  c.outline(kInk);
  return c;
}

Canvas shield() {
  Canvas c(45, 45);
  const float cx = 22.5f, cy = 22.5f;
  const Rgba glow{120, 220, 255};
  // All layers are translucent and there is no ink outline, so what lies behind the bubble stays
  // visible.
  c.fillCircle(cx, cy, 20.0f, withAlpha(glow, 40));
  c.ring(cx, cy, 22.0f, 18.5f, withAlpha(glow, 150));
  c.ring(cx, cy, 20.5f, 19.5f, withAlpha(lighter(glow, 0.5f), 200));
  c.arc(cx, cy, 17.5f, 15.0f, 110.0f, 160.0f, withAlpha(kWhite, 170));
  c.arc(cx, cy, 17.5f, 16.0f, 290.0f, 320.0f, withAlpha(kWhite, 110));
  c.fillCircle(11.5f, 15.0f, 1.2f, withAlpha(kWhite, 210));
  return c;
}

}  // namespace

// Things that stand on the ground are anchored at the bottom centre; coins, hearts and the shield
// are anchored at their middle.
Sheet makeItemsSheet() {
  Sheet sheet("items", 32);
  for (int i = 0; i < 4; ++i) sheet.add("coin_" + std::to_string(i), coin(i), kCentre);
  sheet.add("heart_0", heart(false), kCentre);
  sheet.add("heart_1", heart(true), kCentre);
  sheet.add("spikes", spikes(), kBottomCentre);
  sheet.add("checkpoint_off", checkpoint(false), kBottomCentre);
  sheet.add("checkpoint_on", checkpoint(true), kBottomCentre);
  for (int i = 0; i < 4; ++i) sheet.add("goal_" + std::to_string(i), goal(i), kBottomCentre);
  sheet.add("shield", shield(), kCentre);
  return sheet;
}

}  // namespace artgen
