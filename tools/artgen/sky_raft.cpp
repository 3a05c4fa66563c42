// The sky raft: a plank hung from two balloons. The plank is the walkable part
// (bottom 16 px, the collider's 3 x 0.5); the balloons float above its ends so
// the hero stands between their strings.
#include "art.h"

namespace artgen {

namespace {

constexpr Rgba kWood{204, 150, 84};
constexpr Rgba kWoodDark{138, 92, 46};
constexpr Rgba kBalloon{236, 92, 120};
constexpr Rgba kBalloonTwo{92, 176, 236};
constexpr Rgba kString{90, 80, 76};

Canvas balloon(Rgba colour) {
  Canvas b(26, 32);
  b.fillEllipse(13, 13, 11, 12.5f, colour);
  b.polygon({{10, 27}, {16, 27}, {13, 23}}, darker(colour, 0.2f));
  b.setPaint(Paint::Inside);
  b.fillEllipse(16, 17, 9, 9, darker(colour, 0.18f));
  b.fillEllipse(9, 8, 3.5f, 5, lighter(colour, 0.5f));
  b.setPaint(Paint::Over);
  b.outline(kInk);
  return b;
}

Canvas raft() {
  Canvas c(96, 72);
  // Strings first, so the balloons and the plank sit over their ends.
  c.line({14, 28}, {8, 58}, kString);
  c.line({14, 28}, {20, 58}, kString);
  c.line({82, 28}, {76, 58}, kString);
  c.line({82, 28}, {88, 58}, kString);
  c.blit(balloon(kBalloon), 1, 0);
  c.blit(balloon(kBalloonTwo), 69, 0);
  Canvas p(96, 16);
  p.roundRect(1, 1, 94, 13, 3, kWood);
  p.setPaint(Paint::Inside);
  p.fillRect(0, 10, 96, 6, kWoodDark);
  p.fillRect(0, 2, 96, 2, lighter(kWood, 0.35f));
  for (int x = 16; x < 96; x += 16) p.fillRect(x, 3, 1, 9, kWoodDark);
  p.setPaint(Paint::Over);
  p.outline(kInk);
  c.blit(p, 0, 56);
  return c;
}

}  // namespace

Sheet makeRaftSheet() {
  Sheet sheet("raft", 32);
  // The pivot is the plank's centre: 8 of 72 px above the bottom.
  sheet.add("raft", raft(), Pivot{0.5f, 8.0f / 72.0f});
  return sheet;
}

}  // namespace artgen
