// Flying enemies, all facing right and centred on their frame: each has its
// own colour and outline so it reads at a glance, and each attack frame
// glows before it strikes. Also their shots and the bomb's burst.
#include "art.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// The iris is shifted right by 0.35 of the radius, which gives the look to the right, and its own
// radius is 0.55, so it reaches 0.9 of the radius and stays inside the white. With r 2.6 it ends
// 2.34 from the centre.
void eye(Canvas& c, float x, float y, float r, Rgba iris = kInk) {
  c.fillCircle(x, y, r, kWhite);
  c.fillCircle(x + r * 0.35f, y, r * 0.55f, iris);
}

// ---- bird (sine flyer): orange, round, big wings; 1.25 x 1 -------------------------

constexpr Rgba kBird{244, 140, 52};

// The frame indexes the wing table directly, so it must be 0, 1 or 2.
Canvas bird(int frame) {
  Canvas c(40, 32);
  // Offsets of the wing tips from the wing root. Y grows downwards, so frame 0 is the upstroke, 1
  // is level and 2 is the downstroke.
  const float wingY[] = {-9.0f, 0.0f, 7.0f};
  const float w = wingY[frame];
  Canvas far(40, 32);
  // The far wing swings only 0.8 as far as the near one, for depth: in frame 0 its highest point
  // is y 5.8 against 4 for the near wing. It goes down first so that the body covers its root.
  far.polygon({{16, 15}, {10, 15 + w * 0.8f - 2}, {22, 15 + w * 0.8f}}, darker(kBird, 0.35f));
  rimmed(c, far);
  Canvas b(40, 32);
  b.fillEllipse(19, 17, 11, 8.5f, kBird);
  b.polygon({{8, 15}, {2, 11}, {3, 20}}, darker(kBird, 0.2f));  // tail
  // Inside keeps the belly on pixels already painted. Its ellipse reaches y 26 while the body ends
  // at 25.5, so it would otherwise spill below.
  b.setPaint(Paint::Inside);
  b.fillEllipse(20, 22, 9, 4, Rgba{255, 214, 150});
  b.setPaint(Paint::Over);
  b.polygon({{29, 15}, {37, 18}, {29, 20}}, kGold);  // beak
  eye(b, 25, 13.5f, 2.6f);
  rimmed(c, b);
  // The near wing has its own layer, added last, so its rim separates it from the body it crosses.
  Canvas wing(40, 32);
  wing.polygon({{13, 16}, {9, 16 + w - 3}, {22, 16 + w}, {21, 17}}, lighter(kBird, 0.2f));
  rimmed(c, wing);
  return c;
}

// ---- dart (height matcher): green, long and pointed; 1.25 x 0.75 ---------------------

constexpr Rgba kDart{84, 196, 96};

Canvas dart(int frame) {
  Canvas c(40, 24);
  Canvas b(40, 24);
  b.polygon({{2, 12}, {12, 5}, {30, 7}, {38, 12}, {30, 17}, {12, 19}}, kDart);
  // The two tail fins close symmetrically about the midline at y 12: their tips sit at 4 and 20 in
  // frame 0, then 6 and 18 in frame 1.
  b.polygon({{4, 12}, {0, 4 + frame * 2.0f}, {9, 10}}, darker(kDart, 0.3f));
  b.polygon({{4, 12}, {0, 20 - frame * 2.0f}, {9, 14}}, darker(kDart, 0.3f));
  b.setPaint(Paint::Inside);
  // The band spans the whole canvas and relies on Inside to trim it to the body, so it needs no
  // matching outline.
  b.fillRect(0, 14, 40, 6, darker(kDart, 0.25f));
  b.fillRect(10, 8, 20, 1, lighter(kDart, 0.4f));
  // Back to Over before the spikes, which rise to y 2, above the body's painted pixels, and would
  // be lost under Inside.
  b.setPaint(Paint::Over);
  // Fin spikes along the back.
  for (float x : {14.0f, 19.0f, 24.0f}) b.polygon({{x, 7}, {x + 2, 2}, {x + 4, 7}}, darker(kDart, 0.15f));
  eye(b, 30, 11, 2.2f, Rgba{200, 30, 30});
  rimmed(c, b);
  return c;
}

// ---- bat (chaser): purple with yellow eyes; 1.25 x 1 --------------------------------

constexpr Rgba kBat{110, 60, 150};

Canvas bat(int frame) {
  Canvas c(40, 32);
  Canvas wings(40, 32);
  // A positive value lowers the wings: the tips are at y 4 in frame 0 and at y 18 in the other
  // frame.
  const float up = frame ? 8.0f : -6.0f;
  // Each wing mirrors the other about x 20. The points nearer the body take only 0.5 or 0.3 of the
  // swing and the root none, so the membrane bends instead of sliding.
  for (float side : {-1.0f, 1.0f}) {
    const float x0 = 20 + side * 4;
    wings.polygon({{x0, 14}, {20 + side * 19, 10 + up}, {20 + side * 15, 18 + up * 0.5f},
                   {20 + side * 10, 16 + up * 0.3f}, {20 + side * 6, 20}}, darker(kBat, 0.1f));
  }
  rimmed(c, wings);
  Canvas b(40, 32);
  b.fillEllipse(20, 17, 7, 7.5f, kBat);
  b.polygon({{15, 12}, {14, 5}, {18, 10}}, kBat);
  b.polygon({{25, 12}, {26, 5}, {22, 10}}, kBat);
  b.fillCircle(17.5f, 15.5f, 1.8f, Rgba{255, 230, 60});
  b.fillCircle(23.5f, 15.5f, 1.8f, Rgba{255, 230, 60});
  b.polygon({{18, 21}, {19, 23}, {20, 21}}, kWhite);
  b.polygon({{21, 21}, {22, 23}, {23, 21}}, kWhite);
  rimmed(c, b);
  return c;
}

// ---- bee (shooter): yellow and black; the aim frames curl the sting down and
// flash it red ------------------------------------------------------------------

constexpr Rgba kBee{250, 206, 40};

// pose 0/1 buzzing, 2/3 aiming (flash off/on), 4 stinging.
Canvas bee(int pose) {
  Canvas c(36, 32);
  const bool aim = pose >= 2;
  Canvas wings(36, 32);
  // The wings follow the parity of the pose, so they keep beating while the bee aims; the sting
  // pose shares the wing position of pose 0.
  const float flap = pose % 2 ? 3.0f : -2.0f;
  wings.fillEllipse(14, 8 + flap, 6, 4, Rgba{220, 240, 255, 200});
  // The second wing moves the opposite way at half the distance: from pose 0 to 1 the first drops
  // from y 6 to 11 while this one rises from 8 to 5.5.
  wings.fillEllipse(20, 7 - flap * 0.5f, 5, 3.5f, Rgba{220, 240, 255, 200});
  rimmed(c, wings);
  Canvas b(36, 32);
  // The sting takes the full 5 pixels of curl but the abdomen only 0.4 of it, 2 pixels, so the
  // tail seems to bend under the body.
  const float curl = aim ? 5.0f : 0.0f;
  b.fillEllipse(12, 17 + curl * 0.4f, 8, 6.5f, kBee);  // abdomen
  b.fillEllipse(24, 15, 6.5f, 6, kBee);                // head and thorax
  b.setPaint(Paint::Inside);
  for (float x : {8.0f, 13.0f}) b.fillRect(static_cast<int>(x), 8, 2, 18, kInk);
  b.setPaint(Paint::Over);
  // Pose 2 keeps the dull sting and pose 3 the red one, so alternating the two aim frames makes
  // the flash.
  const Rgba sting = pose == 3 || pose == 4 ? Rgba{255, 60, 40} : Rgba{90, 60, 40};
  const float len = pose == 4 ? 8.0f : 4.0f;
  b.polygon({{6, 18 + curl}, {6 - len * 0.3f, 20 + curl + len}, {9, 20 + curl}}, sting);
  // The glow is centred at (5, 28), just above the curled sting's tip at (4.8, 29). It moves with
  // the curl, so keep the two in step.
  if (pose == 3) b.fillCircle(5, 23 + curl, 3, Rgba{255, 120, 60, 150});
  eye(b, 27, 13, 2.4f);
  b.capsule({27, 9}, {31, 3}, 0.6f, kInk);
  rimmed(c, b);
  return c;
}

Canvas stinger() {
  // Points right: the shot flies along its right axis.
  Canvas c(20, 10);
  Canvas s(20, 10);
  // The point lies on y 5, half the canvas height, and the shape is symmetric about that line, so
  // it stays balanced on its centre anchor.
  s.polygon({{1, 3}, {19, 5}, {1, 7}}, Rgba{255, 90, 50});
  s.fillRect(1, 4, 5, 2, Rgba{255, 220, 80});
  rimmed(c, s);
  return c;
}

// ---- eye (zone hoverer): pale with little wings; it reddens before it fires ----------

constexpr Rgba kEyeball{236, 236, 244};

// glow 0 none, 1 dim, 2 bright, 3 firing.
Canvas floatingEye(int bob, int glow) {
  Canvas c(36, 36);
  // Every part is placed from y, so the bob moves halo, wings and eye together; 1 means one pixel
  // lower.
  const float y = 18.0f + static_cast<float>(bob);
  if (glow > 0) {
    Canvas halo(36, 36);
    halo.fillCircle(18, y, glow == 1 ? 15.0f : 17.0f, Rgba{255, 60, 60, static_cast<std::uint8_t>(glow == 1 ? 90 : 150)});
    // A plain blit leaves the halo without a rim, and doing it first keeps the glow behind the
    // wings and eye.
    c.blit(halo, 0, 0);
  }
  Canvas w(36, 36);
  w.polygon({{8, y - 2}, {1, y - 9}, {3, y + 1}}, Rgba{180, 170, 200});
  w.polygon({{28, y - 2}, {35, y - 9}, {33, y + 1}}, Rgba{180, 170, 200});
  rimmed(c, w);
  Canvas e(36, 36);
  e.fillCircle(18, y, 10, kEyeball);
  e.setPaint(Paint::Inside);
  e.fillEllipse(18, y + 7, 10, 4, Rgba{200, 196, 214});
  // Veins go on before the iris, which covers the end of the third one.
  for (int i = 0; i < 3; ++i) e.line({10.0f + i * 3, y + 6}, {13.0f + i * 3, y + 2}, Rgba{220, 90, 100});
  e.setPaint(Paint::Over);
  // The iris stays blue at the dim level and turns red from level 2. Level 3 keeps the red and the
  // same halo but widens iris and pupil, which is what tells firing from charging.
  const Rgba iris = glow >= 2 ? Rgba{230, 40, 40} : Rgba{70, 110, 220};
  e.fillCircle(22, y, glow == 3 ? 6.0f : 4.5f, iris);
  e.fillCircle(23, y, glow == 3 ? 3.0f : 2.2f, kInk);
  e.put(21, static_cast<int>(y) - 2, kWhite);
  rimmed(c, e);
  return c;
}

Canvas eyeShot() {
  Canvas c(16, 16);
  Canvas s(16, 16);
  s.fillCircle(8, 8, 5.5f, Rgba{240, 50, 60});
  s.fillCircle(9, 7, 2.5f, Rgba{255, 190, 190});
  rimmed(c, s);
  return c;
}

// ---- lantern (called-in hoverer): a paper lantern ghost; glows white before it drops a spark

constexpr Rgba kLantern{250, 120, 90};

// pose 0/1 floating, 2/3 charging (dim/bright), 4 dropping.
Canvas lantern(int pose) {
  Canvas c(32, 40);
  // Only pose 1 bobs; the charging and dropping poses stay at the height of pose 0, so the lantern
  // holds still while it attacks.
  const float bob = pose == 1 ? 1.0f : 0.0f;
  const bool bright = pose == 3 || pose == 4;
  if (pose >= 2) {
    Canvas halo(32, 40);
    halo.fillCircle(16, 22 + bob, bright ? 15.0f : 12.0f, Rgba{255, 250, 180, static_cast<std::uint8_t>(bright ? 150 : 90)});
    c.blit(halo, 0, 0);
  }
  Canvas l(32, 40);
  l.roundRect(11, 5 + bob, 10, 4, 1, Rgba{90, 70, 60});
  // The paper is equally lit in poses 2 to 4. Dim and bright differ in the halo alone, and
  // dropping adds the open mouth.
  l.fillEllipse(16, 21 + bob, 11, 12, pose >= 2 ? Rgba{255, 220, 120} : kLantern);
  l.setPaint(Paint::Inside);
  for (float yy : {14.0f, 20.0f, 26.0f}) l.fillRect(0, static_cast<int>(yy + bob), 32, 1, darker(kLantern, 0.3f));
  // The bottom ring reaches y 35, below the paper's edge at 33, so it has to be painted with Over.
  l.setPaint(Paint::Over);
  l.roundRect(11, 32 + bob, 10, 3, 1, Rgba{90, 70, 60});
  // A sleepy face that opens its eyes when it charges.
  if (pose >= 2) {
    l.fillCircle(12.5f, 20 + bob, 2.0f, kInk);
    l.fillCircle(19.5f, 20 + bob, 2.0f, kInk);
  } else {
    l.fillRect(11, static_cast<int>(20 + bob), 4, 1, kInk);
    l.fillRect(18, static_cast<int>(20 + bob), 4, 1, kInk);
  }
  l.fillEllipse(16, 25 + bob, 2, pose == 4 ? 2.5f : 1.0f, kInk);
  rimmed(c, l);
  return c;
}

Canvas spark() {
  Canvas c(14, 14);
  Canvas s(14, 14);
  // Four tips, 7 pixels from the centre, alternate with inner corners only 2 across and 2 down,
  // which gives the thin four-pointed twinkle.
  s.polygon({{7, 0}, {9, 5}, {14, 7}, {9, 9}, {7, 14}, {5, 9}, {0, 7}, {5, 5}}, Rgba{255, 236, 90});
  s.fillCircle(7, 7, 2, kWhite);
  rimmed(c, s);
  return c;
}

// ---- bomb: a black round bomb with stubby wings and a fizzing fuse --------------------

Canvas bomb(int frame) {
  Canvas c(32, 32);
  Canvas w(32, 32);
  const float flap = frame ? 4.0f : -3.0f;
  w.fillEllipse(6, 15 + flap, 5, 3, Rgba{230, 230, 240});
  w.fillEllipse(26, 15 + flap, 5, 3, Rgba{230, 230, 240});
  rimmed(c, w);
  Canvas b(32, 32);
  // The body covers x 6 to 26 and hides the inner halves of the wings, leaving stubs.
  b.fillCircle(16, 19, 10, Rgba{52, 52, 66});
  b.setPaint(Paint::Inside);
  b.fillCircle(12, 15, 3, Rgba{110, 110, 130});
  b.setPaint(Paint::Over);
  b.capsule({19, 10}, {23, 5}, 1.2f, Rgba{150, 110, 70});
  b.fillCircle(21, 21, 1.6f, kWhite);  // angry little eyes
  b.fillCircle(15, 21, 1.6f, kWhite);
  b.capsule({13, 18}, {16, 19}, 0.5f, kWhite);
  rimmed(c, b);
  Canvas f(32, 32);
  const Rgba fire = frame ? Rgba{255, 230, 80} : Rgba{255, 120, 40};
  f.fillCircle(24, 4, frame ? 3.0f : 2.2f, fire);
  // Blitted without a rim so the flame stays a soft spot at the fuse's end.
  c.blit(f, 0, 0);
  return c;
}

Canvas boom(int frame) {
  Canvas c(64, 64);
  // Frames 0 to 3 grow through radii 10, 17, 24 and 31 while alpha falls through 255, 200, 145 and
  // 90.
  const float r = 10.0f + 7.0f * static_cast<float>(frame);
  const int alpha = 255 - 55 * frame;
  // A fixed seed per frame makes every run draw the same burst. The order of the draws below
  // matters too: swapping them changes the picture.
  Rng rng(900 + static_cast<std::uint32_t>(frame));
  Canvas b(64, 64);
  for (int i = 0; i < 9; ++i) {
    // Puffs sit 40 degrees apart with up to about 11 degrees of jitter, so neighbours never swap
    // places.
    const float a = static_cast<float>(i) / 9.0f * 2 * kPi + rng.range(-0.2f, 0.2f);
    const float d = r * rng.range(0.3f, 0.7f);
    b.fillCircle(32 + std::cos(a) * d, 32 + std::sin(a) * d, r * rng.range(0.35f, 0.5f), Rgba{255, 150, 40});
  }
  b.fillCircle(32, 32, r * 0.55f, Rgba{255, 236, 120});
  b.outline(Rgba{120, 40, 30});
  // Fading comes after the outline and on the finished layer, so the rim fades too and overlapping
  // puffs don't show as denser patches. Scaling the existing alpha keeps empty pixels empty.
  b.recolor([&](Rgba col, int, int) { return withAlpha(col, col.a * alpha / 255); });
  c.blit(b, 0, 0);
  return c;
}

}  // namespace

// Names follow the state, not the pose number: bee poses 2 and 3 become the aim frames. Loop
// limits must match what each drawing function accepts, such as the bird's three wing positions.
Sheet makeFlyersSheet() {
  Sheet sheet("flyers", 32);
  for (int i = 0; i < 3; ++i) sheet.add("bird_" + std::to_string(i), bird(i), kCentre);
  for (int i = 0; i < 2; ++i) sheet.add("dart_" + std::to_string(i), dart(i), kCentre);
  for (int i = 0; i < 2; ++i) sheet.add("bat_" + std::to_string(i), bat(i), kCentre);
  sheet.add("bee_0", bee(0), kCentre);
  sheet.add("bee_1", bee(1), kCentre);
  sheet.add("bee_aim_0", bee(2), kCentre);
  sheet.add("bee_aim_1", bee(3), kCentre);
  sheet.add("bee_sting", bee(4), kCentre);
  sheet.add("stinger", stinger(), kCentre);
  sheet.add("eye_0", floatingEye(0, 0), kCentre);
  sheet.add("eye_1", floatingEye(1, 0), kCentre);
  sheet.add("eye_glow_0", floatingEye(0, 1), kCentre);
  sheet.add("eye_glow_1", floatingEye(0, 2), kCentre);
  sheet.add("eye_fire", floatingEye(0, 3), kCentre);
  sheet.add("eye_shot", eyeShot(), kCentre);
  for (int i = 0; i < 2; ++i) sheet.add("lantern_" + std::to_string(i), lantern(i), kCentre);
  sheet.add("lantern_charge_0", lantern(2), kCentre);
  sheet.add("lantern_charge_1", lantern(3), kCentre);
  sheet.add("lantern_drop", lantern(4), kCentre);
  sheet.add("spark", spark(), kCentre);
  for (int i = 0; i < 2; ++i) sheet.add("bomb_" + std::to_string(i), bomb(i), kCentre);
  // A fifth burst frame would have radius 38, past the canvas half-width of 32.
  for (int i = 0; i < 4; ++i) sheet.add("boom_" + std::to_string(i), boom(i), kCentre);
  return sheet;
}

}  // namespace artgen
