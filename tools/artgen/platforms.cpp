// Platforms and movers: the riding plank, the tracer lift, the cloud that
// blows away, the bounce pad and the portal. Platforms read as solid ground
// (dark rim, light top edge); the portal and the tracer glow.
#include "art.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// ---- riding plank: 3 x 0.5 --------------------------------------------------------

constexpr Rgba kPlank{204, 132, 64};
constexpr Rgba kPlankDark{140, 84, 40};
constexpr Rgba kSteel{150, 164, 186};

Canvas mover() {
  Canvas c(96, 16);
  Canvas p(96, 16);
  p.roundRect(1, 1, 94, 13, 4, kPlank);
  p.setPaint(Paint::Inside);
  p.fillRect(0, 10, 96, 6, kPlankDark);
  p.fillRect(0, 2, 96, 2, lighter(kPlank, 0.35f));
  for (int x = 24; x < 96; x += 24) p.fillRect(x, 3, 1, 9, kPlankDark);
  p.setPaint(Paint::Over);
  // Steel caps at both ends: the part that says "this one moves".
  for (float x : {2.0f, 84.0f}) {
    p.roundRect(x, 1, 10, 13, 3, kSteel);
    p.fillCircle(x + 5, 7.5f, 1.6f, darker(kSteel, 0.4f));
  }
  rimmed(c, p);
  return c;
}

// ---- tracer lift: 2 x 0.5, teal with a glowing chevron ------------------------------

constexpr Rgba kTeal{56, 170, 170};

Canvas tracer() {
  Canvas c(64, 16);
  Canvas p(64, 16);
  p.roundRect(1, 1, 62, 13, 5, kTeal);
  p.setPaint(Paint::Inside);
  p.fillRect(0, 10, 64, 6, darker(kTeal, 0.35f));
  p.fillRect(0, 2, 64, 2, lighter(kTeal, 0.4f));
  p.setPaint(Paint::Over);
  for (float x : {22.0f, 32.0f}) p.polygon({{x, 4}, {x + 6, 7.5f}, {x, 11}, {x + 3, 7.5f}}, Rgba{200, 255, 240});
  rimmed(c, p);
  return c;
}

Canvas pathDot() {
  Canvas c(8, 8);
  Canvas d(8, 8);
  d.fillCircle(4, 4, 2.2f, Rgba{110, 110, 130, 200});
  d.outline(withAlpha(kInk, 160));
  c.blit(d, 0, 0);
  return c;
}

// ---- cloud: 3 x 1; the walkable top sits 6 px below the frame's top ------------------

constexpr Rgba kCloud{248, 250, 255};
constexpr Rgba kCloudShade{196, 210, 236};

// `puff` 0 whole, up to 3 blown apart; `alpha` for the fading frames.
Canvas cloud(int bob, int puff, int alpha) {
  Canvas c(96, 32);
  Canvas k(96, 32);
  const float y = 15.0f + static_cast<float>(bob);
  const float spread = static_cast<float>(puff) * 5.0f;
  const struct {
    float x, y, rx, ry;
  } lumps[] = {{20, 4, 16, 9}, {40, 1, 18, 11}, {60, 2, 17, 10}, {78, 5, 14, 8}, {48, 7, 38, 8}};
  int i = 0;
  for (const auto& l : lumps) {
    const float dir = (i % 2 ? 1.0f : -1.0f) * spread;
    const float shrink = 1.0f - 0.18f * static_cast<float>(puff);
    k.fillEllipse(l.x + dir, y + l.y + spread * 0.3f, l.rx * shrink, l.ry * shrink, kCloud);
    ++i;
  }
  k.setPaint(Paint::Inside);
  k.fillRect(0, static_cast<int>(y + 9), 96, 12, kCloudShade);
  k.setPaint(Paint::Over);
  k.outline(Rgba{120, 140, 190});
  k.recolor([&](Rgba col, int, int) { return withAlpha(col, col.a * alpha / 255); });
  c.blit(k, 0, 0);
  return c;
}

Canvas cloudGone() {
  // A faint dotted outline: where the cloud will come back.
  Canvas c(96, 32);
  for (int x = 8; x < 88; x += 4) {
    const float t = (static_cast<float>(x) - 48.0f) / 40.0f;
    const int top = static_cast<int>(8 + 6 * t * t);
    c.put(x, top, Rgba{255, 255, 255, 90});
    c.put(x, 26, Rgba{255, 255, 255, 60});
  }
  return c;
}

// ---- bounce pad: 1.5 x 0.75, pivot bottom centre --------------------------------------

constexpr Rgba kPadRed{228, 64, 72};
constexpr Rgba kPadBase{72, 78, 96};
constexpr Rgba kSpring{236, 206, 80};

// `lift` is how far the cushion rides above its rest height (negative: squashed).
Canvas pad(int lift) {
  Canvas c(48, 24);
  Canvas base(48, 24);
  base.roundRect(4, 19, 40, 5, 2, kPadBase);
  rimmed(c, base);
  const float top = 11.0f - static_cast<float>(lift);
  Canvas spring(48, 24);
  const int coils = 3;
  for (int i = 0; i < coils; ++i) {
    const float y0 = 19.0f - (19.0f - (top + 3)) * static_cast<float>(i) / coils;
    const float y1 = 19.0f - (19.0f - (top + 3)) * static_cast<float>(i + 1) / coils;
    spring.capsule({14, y0}, {34, (y0 + y1) / 2}, 1.3f, kSpring);
    spring.capsule({34, (y0 + y1) / 2}, {14, y1}, 1.3f, darker(kSpring, 0.2f));
  }
  rimmed(c, spring);
  Canvas cushion(48, 24);
  cushion.roundRect(3, top - 2, 42, 6, 3, kPadRed);
  cushion.setPaint(Paint::Inside);
  cushion.fillRect(0, static_cast<int>(top - 1), 48, 1, lighter(kPadRed, 0.45f));
  cushion.setPaint(Paint::Over);
  for (float x : {12.0f, 24.0f, 36.0f}) cushion.polygon({{x - 3, top + 2}, {x, top - 1}, {x + 3, top + 2}}, kWhite);
  rimmed(c, cushion);
  return c;
}

// ---- portal: 1.25 x 2, pivot bottom centre ------------------------------------------

constexpr Rgba kPortal{150, 80, 230};
constexpr Rgba kPortalGlow{214, 170, 255};

Canvas portal(int frame) {
  Canvas c(40, 64);
  Canvas ring(40, 64);
  ring.fillEllipse(20, 33, 15, 28, kPortal);
  ring.fillEllipse(20, 33, 10, 22, Rgba{40, 16, 80});
  rimmed(c, ring);
  Canvas inner(40, 64);
  inner.fillEllipse(20, 33, 10, 22, Rgba{70, 30, 130});
  // Sparkles winding inward, turning with the frame.
  for (int i = 0; i < 6; ++i) {
    const float a = (static_cast<float>(i) / 6.0f + static_cast<float>(frame) / 24.0f) * 2 * kPi;
    const float r = 0.35f + 0.55f * static_cast<float>((i + frame) % 3) / 2.0f;
    inner.fillCircle(20 + std::cos(a) * 8 * r, 33 + std::sin(a) * 19 * r, 1.6f, kPortalGlow);
  }
  c.blit(inner, 0, 0);
  Canvas base(40, 64);
  base.roundRect(6, 58, 28, 6, 2, Rgba{90, 84, 110});
  rimmed(c, base);
  return c;
}

Canvas portalExit() {
  Canvas c(40, 16);
  Canvas r(40, 16);
  r.fillEllipse(20, 11, 16, 4, kPortal);
  r.fillEllipse(20, 11, 11, 2.5f, kPortalGlow);
  rimmed(c, r);
  return c;
}

}  // namespace

Sheet makePlatformsSheet() {
  Sheet sheet("platforms", 32);
  sheet.add("mover", mover(), kCentre);
  sheet.add("tracer", tracer(), kCentre);
  sheet.add("path_dot", pathDot(), kCentre);
  sheet.add("cloud_0", cloud(0, 0, 255), kCentre);
  sheet.add("cloud_1", cloud(1, 0, 255), kCentre);
  for (int i = 0; i < 3; ++i) sheet.add("cloud_fade_" + std::to_string(i), cloud(0, i + 1, 220 - 70 * i), kCentre);
  sheet.add("cloud_gone", cloudGone(), kCentre);
  sheet.add("pad_0", pad(0), kBottomCentre);
  sheet.add("pad_1", pad(-5), kBottomCentre);
  sheet.add("pad_2", pad(8), kBottomCentre);
  for (int i = 0; i < 4; ++i) sheet.add("portal_" + std::to_string(i), portal(i), kBottomCentre);
  sheet.add("portal_exit", portalExit(), kBottomCentre);
  return sheet;
}

}  // namespace artgen
