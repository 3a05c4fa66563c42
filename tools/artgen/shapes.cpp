// Drawing helpers shared by several sheets.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Draws a quadratic Bezier curve as 16 capsules laid end to end; each starts where the last one
// stopped, so there are no gaps. p1 only pulls the curve towards itself. The radius changes
// evenly: from 4 to 2, the capsule that ends at t = 0.5 has radius 3.
void curve(Canvas& c, Pt p0, Pt p1, Pt p2, float r0, float r1, Rgba col) {
  constexpr int kSteps = 16;
  Pt prev = p0;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float u = 1.0f - t;
    const Pt p{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
    c.capsule(prev, p, r0 + (r1 - r0) * t, col);
    prev = p;
  }
}

// Both paths put the paint mode back to Over, so the caller can go on drawing. The face gets a
// slot for rx above 3 up to 10, a paw above 10, and no mark at 3 or less.
void drawCoinFace(Canvas& c, float cx, float cy, float rx, float ry, bool edgeOn) {
  if (edgeOn) {
    // Seen side-on the coin is just its milled rim.
    const float w = std::max(rx, 1.0f);
    c.fillRect(static_cast<int>(std::lround(cx - w)), static_cast<int>(std::lround(cy - ry)),
               static_cast<int>(std::lround(2 * w)), static_cast<int>(std::lround(2 * ry)), kGoldDark);
    c.setPaint(Paint::Inside);
    c.fillRect(static_cast<int>(std::lround(cx - w)), static_cast<int>(std::lround(cy - ry)), 1,
               static_cast<int>(std::lround(2 * ry)), kGoldLight);
    c.setPaint(Paint::Over);
    return;
  }
  c.fillEllipse(cx, cy, rx, ry, kGoldDark);
  c.setPaint(Paint::Inside);
  c.fillEllipse(cx - rx * 0.12f, cy - ry * 0.1f, rx * 0.86f, ry * 0.86f, kGold);
  // An embossed paw print on big coins; a simple slot on small ones.
  if (rx > 3.0f && rx <= 10.0f) {
    // With cx = cy = ry = 8 the slot is 7 high: dark in columns 7 and 8 from row 5, light in
    // column 9 from row 6.
    const int h = static_cast<int>(std::lround(ry * 0.9f));
    const int x = static_cast<int>(std::lround(cx - 0.5f));
    c.fillRect(x - 1, static_cast<int>(std::lround(cy)) - h / 2, 2, h, kGoldDark);
    c.fillRect(x + 1, static_cast<int>(std::lround(cy)) - h / 2 + 1, 1, h - 1, kGoldLight);
  } else if (rx > 10.0f) {
    const Rgba emboss = kGoldDark;
    c.fillEllipse(cx, cy + ry * 0.2f, rx * 0.32f, ry * 0.24f, emboss);
    for (int i = 0; i < 3; ++i) {
      // The toes sit at -0.3, 0 and 0.3 of rx, the middle one higher because y grows downwards.
      const float ox = (i - 1) * rx * 0.3f;
      const float oy = (i == 1 ? -0.32f : -0.2f) * ry;
      c.fillEllipse(cx + ox, cy + oy, std::max(0.6f, rx * 0.12f), std::max(0.6f, ry * 0.13f), emboss);
    }
  }
  c.arc(cx, cy, rx * 0.8f, rx * 0.55f, 95.0f, 170.0f, kGoldLight);
  c.setPaint(Paint::Over);
}

void drawHeart(Canvas& c, float cx, float cy, float size, Rgba body) {
  // Two lobes and a point; size is the full width.
  const float r = size * 0.27f;
  const float top = cy - size * 0.18f;
  // The offset of 0.95 r is less than the radius, so the lobes overlap at cx. For size 20, r is
  // 5.4 and the point lies 8.4 below cy.
  c.fillCircle(cx - r * 0.95f, top, r, body);
  c.fillCircle(cx + r * 0.95f, top, r, body);
  c.polygon({{cx - r * 1.9f, top + r * 0.25f}, {cx + r * 1.9f, top + r * 0.25f}, {cx, cy + size * 0.42f}}, body);
  c.setPaint(Paint::Inside);
  c.fillEllipse(cx + r * 0.6f, cy + size * 0.25f, size * 0.45f, size * 0.25f, darker(body, 0.25f));
  c.fillEllipse(cx - r * 1.05f, top - r * 0.3f, r * 0.45f, r * 0.35f, lighter(body, 0.6f));
  c.setPaint(Paint::Over);
}

}  // namespace artgen
