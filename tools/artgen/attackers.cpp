// The attackers and shooters, all facing right: the club troll, the wizard,
// the missile launcher, the turret, the cannon, the tank and the boss, with
// their projectiles and effects. Every attack has a wind-up frame that reads
// before the blow: a raised club, a glowing staff, a lit fuse, a red eye.
#include "art.h"
#include "synth.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Degrees run anticlockwise on screen because sin is subtracted and y grows downwards: from (5,
// 20), 90 degrees and length 10 give (5, 10). A negative length steps backwards along the same
// line.
Pt along(Pt from, float deg, float length) {
  const float a = deg * kPi / 180.0f;
  return {from.x + std::cos(a) * length, from.y - std::sin(a) * length};
}

// ---- troll: 1.5 x 2, moss green with a wooden club -----------------------------

constexpr Rgba kTroll{104, 158, 70};
constexpr Rgba kTrollDark{62, 104, 44};
constexpr Rgba kTrollBelly{170, 196, 110};
// Shared beyond the troll: the wizard's staff and the cannon's carriage use this wood too, and the
// carriage wheels use the darker one.
constexpr Rgba kWood{136, 88, 48};
constexpr Rgba kWoodDark{92, 56, 30};
constexpr Rgba kCloth{150, 64, 48};
// The common danger colour: troll and boss pupils, the launcher's lamp, the turret's eye and the
// tank's sight turn to it, so a change here shifts the warning on all five.
constexpr Rgba kAlarm{255, 64, 40};

// The handle starts 3 px behind the hand and the thick end runs from 8 to 17 px out, so the club
// swings around the grip when deg changes.
void drawClub(Canvas& c, Pt hand, float deg) {
  const Pt head = along(hand, deg, 17.0f);
  c.capsule(along(hand, deg, -3.0f), head, 2.0f, kWood);
  c.capsule(along(hand, deg, 8.0f), head, 4.5f, kWood);
  c.setPaint(Paint::Inside);
  // The dark grain is shifted 2 px at right angles to the club by stepping along deg + 90, so it
  // turns with the wood.
  c.capsule(along(head, deg + 90.0f, -2.0f), along(along(hand, deg, 9.0f), deg + 90.0f, -2.0f), 1.6f, kWoodDark);
  c.setPaint(Paint::Over);
  // Studs sit 10, 13 and 16 px along the club. Their 3.5 px offset is straight up the screen and
  // does not turn with the angle.
  for (int i = 0; i < 3; ++i) c.fillCircle(along(hand, deg, 10.0f + i * 3.0f).x, along(hand, deg, 10.0f + i * 3.0f).y - 3.5f, 1.0f, Rgba{210, 206, 190});
}

// Offsets in pixels from the standing pose. Positive bob lowers the body, positive lean pushes it
// forward (right), and a lift raises a foot. The hand is an absolute canvas position that troll()
// uses as given, so a pose that bobs must add the bob to the hand itself.
struct TrollPose {
  float bob = 0, lean = 0;
  float nearStep = 0, farStep = 0, nearLift = 0, farLift = 0;
  Pt hand{34, 34};
  float clubDeg = 70;
  bool angry = false, swoosh = false, dust = false;
};

// Paints back to front: far limbs, then body and head, then the near leg, club and arm. Each group
// has its own canvas so that rimmed() puts an ink line between overlapping parts, which one shared
// layer would lose.
Canvas troll(const TrollPose& p) {
  Canvas c(48, 64);
  const float b = p.bob, l = p.lean;
  Canvas farSide(48, 64);
  // The lean grows with height so the troll bends instead of sliding: hips take half, the torso
  // takes it whole and the head takes one and a half. A lean of -3 moves them by -1.5, -3 and -4.5
  // px. Feet ignore both lean and bob and stay planted.
  farSide.capsule({20.0f + l * 0.5f, 46.0f + b}, {18.0f + p.farStep, 61.0f - p.farLift}, 3.6f, kTrollDark);
  farSide.fillEllipse(19.5f + p.farStep, 61.0f - p.farLift, 5.0f, 2.5f, kTrollDark);
  farSide.capsule({18.0f + l, 28.0f + b}, {10.0f + l, 40.0f + b}, 3.0f, kTrollDark);
  rimmed(c, farSide);

  Canvas body(48, 64);
  // Hunched bulk: a big back, a belly, a small head pushed forward.
  body.fillEllipse(22.0f + l, 38.0f + b, 14.0f, 13.0f, kTroll);
  body.fillEllipse(17.0f + l, 28.0f + b, 10.0f, 8.0f, kTroll);
  body.setPaint(Paint::Inside);
  body.fillEllipse(27.0f + l, 42.0f + b, 8.0f, 8.5f, kTrollBelly);
  body.fillEllipse(13.0f + l, 26.0f + b, 6.0f, 3.0f, lighter(kTroll, 0.3f));
  // The cloth is a full-width band that relies on Paint::Inside to be cut to the body already on
  // this layer. It has to come before the head, while the mode is still set.
  body.fillRect(0, static_cast<int>(46 + b), 48, 6, kCloth);
  body.fillRect(0, static_cast<int>(46 + b), 48, 1, darker(kCloth, 0.3f));
  body.setPaint(Paint::Over);
  // Head with a heavy jaw and two tusks.
  const float hx = 31.0f + l * 1.5f, hy = 22.0f + b;
  body.fillEllipse(hx, hy, 8.0f, 7.0f, kTroll);
  body.fillEllipse(hx + 2.0f, hy + 5.0f, 7.0f, 4.0f, kTrollDark);
  body.polygon({{hx - 3.0f, hy - 6.0f}, {hx - 6.0f, hy - 12.0f}, {hx + 1.0f, hy - 7.0f}}, kTrollDark);
  body.fillCircle(hx + 3.5f, hy - 1.5f, 2.0f, p.angry ? Rgba{255, 230, 80} : kWhite);
  body.fillRect(static_cast<int>(hx + 4), static_cast<int>(hy - 2), 2, 2, p.angry ? kAlarm : kInk);
  // The outer end of the brow drops from 4 to 2.5 px above the head's centre when angry, which
  // flattens the line into a scowl.
  body.capsule({hx + 0.5f, hy - 4.5f}, {hx + 6.0f, hy - (p.angry ? 2.5f : 4.0f)}, 0.9f, kInk);
  if (p.angry) body.fillEllipse(hx + 4.0f, hy + 5.5f, 4.0f, 2.0f, Rgba{90, 20, 30});
  body.polygon({{hx + 1.0f, hy + 4.0f}, {hx + 2.0f, hy - 0.5f}, {hx + 3.0f, hy + 4.0f}}, kWhite);
  body.polygon({{hx + 6.0f, hy + 4.0f}, {hx + 7.0f, hy}, {hx + 8.0f, hy + 4.0f}}, kWhite);
  rimmed(c, body);

  Canvas nearSide(48, 64);
  nearSide.capsule({25.0f + l * 0.5f, 47.0f + b}, {27.0f + p.nearStep, 61.0f - p.nearLift}, 4.0f, kTroll);
  nearSide.fillEllipse(28.5f + p.nearStep, 61.0f - p.nearLift, 5.5f, 2.5f, kTroll);
  // Club first, then arm and fist, so that the fingers close over the handle.
  drawClub(nearSide, p.hand, p.clubDeg);
  nearSide.capsule({22.0f + l, 30.0f + b}, p.hand, 3.4f, kTroll);
  nearSide.fillCircle(p.hand.x, p.hand.y, 3.6f, kTroll);
  rimmed(c, nearSide);

  if (p.swoosh) {
    // The swoosh comes after the troll is complete, so it needs Paint::Behind to stay under the
    // figure. The mode is put back to Over for the dust, which belongs in front.
    c.setPaint(Paint::Behind);
    c.arc(26.0f, 40.0f, 22.0f, 18.0f, -50.0f, 70.0f, withAlpha(kWhite, 160));
    c.arc(26.0f, 40.0f, 18.0f, 16.0f, -40.0f, 50.0f, withAlpha(kWhite, 90));
    c.setPaint(Paint::Over);
  }
  if (p.dust)
    for (int i = 0; i < 4; ++i) c.fillCircle(38.0f + i * 3.0f, 61.0f - (i % 2) * 2.0f, 2.2f, withAlpha(Rgba{214, 200, 170}, 200));
  return c;
}

// frame indexes swing unchecked, so it must be 0 to 3. Frames 0 and 2 are the full strides. In 1
// and 3 the feet pass under the body, which rises 1 px while the foot coming forward is lifted:
// the far one in frame 1, the near one in frame 3.
TrollPose trollWalk(int frame) {
  static const float swing[4] = {3.5f, 0.0f, -3.5f, 0.0f};
  TrollPose p;
  p.bob = (frame % 2) ? -1.0f : 0.0f;
  p.nearStep = swing[frame];
  p.farStep = -swing[frame];
  p.nearLift = frame == 3 ? 2.0f : 0.0f;
  p.farLift = frame == 1 ? 2.0f : 0.0f;
  // Club over the shoulder.
  p.hand = {30.0f, 33.0f + p.bob};
  // At 120 degrees the club points up and back: from the hand at (30, 33) its head lands near
  // (21.5, 18.3).
  p.clubDeg = 120.0f;
  return p;
}

// The stance and the angry face are common to the three frames; the switch sets what differs. A
// frame other than 0 or 1 gets the resting pose.
TrollPose trollAttack(int frame) {
  TrollPose p;
  p.nearStep = 4.0f;
  p.farStep = -4.0f;
  p.angry = true;
  switch (frame) {
    case 0:  // wind-up: club high behind the head, eyes lit
      p.lean = -3.0f;
      p.hand = {20.0f, 18.0f};
      p.clubDeg = 135.0f;
      break;
    case 1:  // the smash
      p.lean = 2.0f;
      // Positive bob sinks the body 2 px into the blow while the feet stay where they are.
      p.bob = 2.0f;
      p.hand = {38.0f, 40.0f};
      p.clubDeg = -10.0f;
      p.swoosh = true;
      p.dust = true;
      break;
    default:  // club on the ground
      p.lean = 1.0f;
      p.bob = 1.0f;
      p.hand = {36.0f, 44.0f};
      p.clubDeg = -30.0f;
      break;
  }
  return p;
}

// ---- wizard: 1 x 1.5, violet robe and a staff ------------------------------------

constexpr Rgba kRobe{112, 62, 176};
constexpr Rgba kRobeDark{70, 36, 120};
constexpr Rgba kSkin{238, 196, 160};
constexpr Rgba kBeard{230, 230, 236};
constexpr Rgba kMagic{120, 240, 255};

// glow picks the pose: 0 walks, 1 and 2 cast with a growing light. The casting hand and staff top
// are fixed points without bob, and the sheet pairs those poses with frame 0, where bob is zero.
Canvas wizard(int frame, int glow) {
  Canvas c(32, 48);
  const float bob = (frame % 2) ? -1.0f : 0.0f;
  const bool casting = glow > 0;
  Canvas staffLayer(32, 48);
  const Pt hand = casting ? Pt{24.0f, 18.0f} : Pt{23.0f, 28.0f + bob};
  const Pt top = casting ? Pt{26.0f, 4.0f} : Pt{25.0f, 12.0f + bob};
  // The lower half of the staff is worked out from the upper half so that it reads as one leaning
  // stick. Walking, the top is 2 px right of the hand, so the foot is 1.6 px left of it, at x
  // 21.4; the end stays at y 46 whatever the bob.
  staffLayer.capsule(hand, {hand.x - (top.x - hand.x) * 0.8f, 46.0f}, 1.1f, kWood);
  staffLayer.capsule(hand, top, 1.1f, kWood);
  staffLayer.fillCircle(top.x, top.y, 2.5f, casting ? kMagic : Rgba{180, 120, 255});
  rimmed(c, staffLayer);
  Canvas robe(32, 48);
  // Frame 1 pulls both hem corners in by 1.5 px, narrowing the robe from 20 to 17 px. The hem
  // itself stays at y 47 while the shoulders bob.
  const float sway = frame == 1 ? 1.5f : 0.0f;
  robe.polygon({{16.0f, 16.0f + bob}, {6.0f + sway, 47.0f}, {26.0f - sway, 47.0f}}, kRobe);
  robe.setPaint(Paint::Inside);
  robe.fillRect(0, 42, 32, 6, kRobeDark);
  robe.fillRect(0, 32, 32, 2, Rgba{240, 200, 80});
  robe.setPaint(Paint::Over);
  // Face, beard and the tall hat with a bent tip.
  robe.fillCircle(17.0f, 15.0f + bob, 4.5f, kSkin);
  robe.polygon({{12.0f, 17.0f + bob}, {22.0f, 17.0f + bob}, {18.0f, 28.0f + bob}}, kBeard);
  robe.polygon({{9.0f, 12.0f + bob}, {25.0f, 12.0f + bob}, {17.0f, 0.0f}}, kRobeDark);
  robe.polygon({{17.0f, 1.0f}, {12.0f, -1.0f}, {14.0f, 4.0f}}, kRobeDark);
  robe.fillRect(9, static_cast<int>(11 + bob), 16, 2, kRobe);
  robe.fillCircle(19.5f, 14.5f + bob, 1.1f, casting ? kMagic : kInk);
  robe.capsule({16.0f, 20.0f + bob}, hand, 1.8f, kRobe);
  // The hand is painted on the robe layer, after the staff has been placed, so it covers the stick
  // and looks like a grip.
  robe.fillCircle(hand.x, hand.y, 1.8f, kSkin);
  rimmed(c, robe);
  if (casting) {
    // The telegraph: a ring of light that grows before the spell leaves.
    const float r = glow == 1 ? 4.0f : 7.0f;
    // Drawn straight onto the finished sprite without rimmed(), so the light has no ink line. The
    // radius is 4 px at glow 1 and 7 px at glow 2, which adds a fainter ring at 10 px.
    c.ring(top.x, top.y, r, r - 1.3f, withAlpha(kMagic, 220));
    if (glow == 2) c.ring(top.x, top.y, r + 3.0f, r + 2.0f, withAlpha(kMagic, 120));
  }
  return c;
}

// ---- launcher: 1 x 1, a missile pod on a stand ------------------------------------

constexpr Rgba kSteel{120, 132, 150};
constexpr Rgba kSteelDark{72, 80, 98};
constexpr Rgba kWarn{246, 196, 40};

Canvas launcher(bool firing) {
  Canvas c(32, 32);
  Canvas stand(32, 32);
  stand.fillRect(9, 22, 14, 9, kSteelDark);
  stand.fillRect(5, 29, 22, 3, kSteelDark);
  rimmed(c, stand);
  Canvas pod(32, 32);
  pod.roundRect(4, 9, 24, 14, 4, kSteel);
  pod.setPaint(Paint::Inside);
  // Stripes start at x 4, 12 and 20 and are 4 px wide, leaving gaps of the same width.
  for (int i = 0; i < 3; ++i) pod.fillRect(4 + i * 8, 20, 4, 3, kWarn);
  pod.fillRect(4, 9, 24, 2, lighter(kSteel, 0.3f));
  pod.setPaint(Paint::Over);
  // The tubes open at y 13 and 19; the launch flash below is centred between them at y 16.
  for (int i = 0; i < 2; ++i) pod.fillCircle(27.0f, 13.0f + i * 6.0f, 2.4f, kInk);
  pod.fillCircle(10.0f, 15.0f, 2.5f, firing ? kAlarm : Rgba{120, 40, 40});
  rimmed(c, pod);
  if (firing) c.fillCircle(30.0f, 16.0f, 2.5f, Rgba{255, 220, 120});
  return c;
}

// ---- turret: 1 x 1, a dome with a barrel and one eye -------------------------------

Canvas turret(int state) {
  // state 0 is idle with a green eye, 1 warns with a red eye and a halo, 2 fires with the eye
  // still red and a flash at the muzzle.
  Canvas c(32, 32);
  Canvas base(32, 32);
  base.fillRect(4, 24, 24, 8, kSteelDark);
  base.fillEllipse(16.0f, 22.0f, 11.0f, 9.0f, kSteel);
  base.setPaint(Paint::Inside);
  base.fillEllipse(13.0f, 17.0f, 5.0f, 3.0f, lighter(kSteel, 0.35f));
  base.setPaint(Paint::Over);
  // Recoil shortens the barrel by 1 px at the muzzle; its left end stays at x 20, so no gap opens
  // at the dome.
  base.fillRect(20, 17, state == 2 ? 10 : 11, 5, kSteelDark);
  rimmed(c, base);
  const Rgba eye = state == 0 ? Rgba{90, 200, 120} : kAlarm;
  c.fillCircle(14.0f, 21.0f, 2.6f, eye);
  if (state == 1) c.ring(14.0f, 21.0f, 5.0f, 4.0f, withAlpha(kAlarm, 180));
  if (state == 2) {
    c.fillCircle(31.0f, 19.0f, 2.5f, Rgba{255, 230, 140});
    c.fillCircle(30.0f, 19.0f, 1.2f, kWhite);
  }
  return c;
}

// ---- cannon: 1.5 x 1, a black barrel on a wooden carriage --------------------------

Canvas cannon(int state) {
  Canvas c(48, 32);
  Canvas barrel(48, 32);
  // Recoil moves the barrel parts 2 px back together, while the carriage, painted afterwards,
  // stays put and hides the barrel's lower side.
  const float recoil = state == 2 ? -2.0f : 0.0f;
  barrel.capsule({10.0f + recoil, 16.0f}, {38.0f + recoil, 13.0f}, 6.0f, Rgba{54, 54, 64});
  barrel.fillCircle(40.0f + recoil, 13.0f, 6.5f, Rgba{40, 40, 50});
  barrel.setPaint(Paint::Inside);
  barrel.capsule({12.0f + recoil, 12.5f}, {36.0f + recoil, 10.0f}, 1.4f, Rgba{110, 110, 128});
  barrel.setPaint(Paint::Over);
  barrel.fillCircle(41.0f + recoil, 13.0f, 3.0f, kInk);
  rimmed(c, barrel);
  Canvas cart(48, 32);
  cart.polygon({{6.0f, 30.0f}, {10.0f, 17.0f}, {28.0f, 17.0f}, {34.0f, 30.0f}}, kWood);
  cart.fillCircle(14.0f, 26.0f, 5.5f, kWoodDark);
  cart.fillCircle(28.0f, 26.0f, 5.5f, kWoodDark);
  cart.fillCircle(14.0f, 26.0f, 1.5f, kSteel);
  cart.fillCircle(28.0f, 26.0f, 1.5f, kSteel);
  rimmed(c, cart);
  // The fuse can use fixed coordinates because recoil is zero in this state. If the barrel ever
  // moves here, the fuse has to move with it.
  if (state == 1) {  // the fuse is lit
    c.capsule({10.0f, 10.0f}, {7.0f, 5.0f}, 0.8f, kInk);
    c.fillCircle(7.0f, 4.0f, 2.5f, kWarn);
    c.fillCircle(7.0f, 4.0f, 1.2f, kWhite);
  }
  if (state == 2) {
    c.fillCircle(46.0f, 13.0f, 4.0f, Rgba{255, 200, 90});
    c.fillCircle(46.0f, 13.0f, 2.0f, kWhite);
  }
  return c;
}

// ---- tank: 2 x 1.25, olive with treads ---------------------------------------------

constexpr Rgba kOlive{108, 124, 60};
constexpr Rgba kOliveDark{66, 78, 36};

// frame steps the treads and state sets the gun: 0 driving, 1 aiming with a red sight, 2 firing.
// They are independent, though the sheet uses frame 0 for aiming and firing.
Canvas tank(int frame, int state) {
  Canvas c(64, 40);
  Canvas tread(64, 40);
  tread.roundRect(4, 27, 54, 12, 6, Rgba{58, 58, 66});
  for (int i = 0; i < 5; ++i) tread.fillCircle(11.0f + i * 10.0f, 33.0f, 3.5f, kSteel);
  tread.setPaint(Paint::Inside);
  // The links are 8 px apart and the second frame shifts them by 4, exactly half a gap, so
  // swapping the two frames loops without a jump.
  for (int x = (frame ? 8 : 4); x < 60; x += 8) tread.fillRect(x, 27, 3, 2, Rgba{90, 90, 100});
  tread.setPaint(Paint::Over);
  rimmed(c, tread);
  Canvas hull(64, 40);
  hull.polygon({{4.0f, 28.0f}, {10.0f, 20.0f}, {54.0f, 20.0f}, {60.0f, 28.0f}}, kOlive);
  hull.roundRect(18, 9, 24, 13, 5, kOlive);
  const float recoil = state == 2 ? -3.0f : 0.0f;
  // Recoil slides the whole barrel from x 40 to 37. It is drawn over the turret on the same layer,
  // so the overlap shows no ink line between them.
  hull.fillRect(40 + static_cast<int>(recoil), 13, 22, 5, kOliveDark);
  hull.setPaint(Paint::Inside);
  hull.fillRect(18, 9, 24, 2, lighter(kOlive, 0.3f));
  hull.fillRect(4, 25, 56, 3, kOliveDark);
  hull.setPaint(Paint::Over);
  hull.fillCircle(27.0f, 15.0f, 2.2f, state == 1 ? kAlarm : Rgba{40, 60, 40});
  rimmed(c, hull);
  if (state == 2) {
    c.fillCircle(62.0f, 15.5f, 4.0f, Rgba{255, 210, 110});
    c.fillCircle(62.0f, 15.5f, 2.0f, kWhite);
  }
  return c;
}

// ---- boss: 3 x 3, the ogre king with a crown and a fireball -------------------------

constexpr Rgba kOgre{196, 92, 64};
constexpr Rgba kOgreDark{134, 54, 40};
constexpr Rgba kFire{255, 150, 40};
constexpr Rgba kFireCore{255, 240, 150};
constexpr Rgba kFireDark{190, 60, 30};

// frame gives the idle bob and attack the throw: 0 rests, 1 draws back, 2 has thrown. Legs take no
// bob, so the feet hold still while the upper body breathes.
Canvas boss(int frame, int attack) {
  Canvas c(96, 96);
  const float bob = (frame % 2) ? -1.5f : 0.0f;
  Canvas legs(96, 96);
  legs.capsule({36.0f, 70.0f}, {32.0f, 92.0f}, 7.0f, kOgreDark);
  legs.capsule({58.0f, 70.0f}, {62.0f, 92.0f}, 7.0f, kOgreDark);
  legs.fillEllipse(30.0f, 92.0f, 10.0f, 4.0f, kOgreDark);
  legs.fillEllipse(64.0f, 92.0f, 10.0f, 4.0f, kOgreDark);
  rimmed(c, legs);
  Canvas farArm(96, 96);
  farArm.capsule({30.0f, 42.0f + bob}, {16.0f, 66.0f + bob}, 6.0f, kOgreDark);
  rimmed(c, farArm);
  Canvas body(96, 96);
  body.fillEllipse(47.0f, 56.0f + bob, 28.0f, 24.0f, kOgre);
  body.setPaint(Paint::Inside);
  body.fillEllipse(52.0f, 62.0f + bob, 16.0f, 14.0f, Rgba{232, 150, 110});
  // The bob is half a pixel off the grid, so the cast truncates: 72 - 1.5 becomes row 70. The gold
  // edge uses the same expression to stay on the belt's top row.
  body.fillRect(0, static_cast<int>(72 + bob), 96, 8, Rgba{80, 46, 110});
  body.fillRect(0, static_cast<int>(72 + bob), 96, 2, kGold);
  body.setPaint(Paint::Over);
  // Head, tusks, brows and the crown.
  const float hx = 52.0f, hy = 28.0f + bob;
  body.fillEllipse(hx, hy, 15.0f, 13.0f, kOgre);
  body.fillEllipse(hx + 4.0f, hy + 8.0f, 12.0f, 6.0f, kOgreDark);
  body.polygon({{hx + 1.0f, hy + 6.0f}, {hx + 3.0f, hy - 2.0f}, {hx + 5.0f, hy + 6.0f}}, kWhite);
  body.polygon({{hx + 10.0f, hy + 6.0f}, {hx + 12.0f, hy - 2.0f}, {hx + 14.0f, hy + 6.0f}}, kWhite);
  const Rgba eye = attack ? Rgba{255, 230, 80} : kWhite;
  body.fillCircle(hx + 1.0f, hy - 3.0f, 3.0f, eye);
  body.fillCircle(hx + 10.0f, hy - 3.0f, 3.0f, eye);
  body.fillRect(static_cast<int>(hx + 1), static_cast<int>(hy - 4), 2, 3, attack ? kAlarm : kInk);
  body.fillRect(static_cast<int>(hx + 10), static_cast<int>(hy - 4), 2, 3, attack ? kAlarm : kInk);
  // The inner ends of the two brows drop from 7 to 5 px above the head's centre in an attack,
  // making a frown; the outer ends stay at 8.
  body.capsule({hx - 3.0f, hy - 8.0f}, {hx + 5.0f, hy - (attack ? 5.0f : 7.0f)}, 1.3f, kInk);
  body.capsule({hx + 7.0f, hy - (attack ? 5.0f : 7.0f)}, {hx + 14.0f, hy - 8.0f}, 1.3f, kInk);
  body.polygon({{hx - 10.0f, hy - 10.0f}, {hx - 10.0f, hy - 20.0f}, {hx - 4.0f, hy - 14.0f}, {hx + 1.0f, hy - 22.0f},
                {hx + 6.0f, hy - 14.0f}, {hx + 11.0f, hy - 20.0f}, {hx + 11.0f, hy - 10.0f}},
               kGold);
  body.setPaint(Paint::Inside);
  body.fillRect(static_cast<int>(hx - 10), static_cast<int>(hy - 12), 22, 2, kGoldDark);
  body.setPaint(Paint::Over);
  body.fillCircle(hx + 1.0f, hy - 15.0f, 1.8f, kHeart);
  rimmed(c, body);
  // The throwing arm: resting, drawn back with the fireball, thrown forward.
  Canvas arm(96, 96);
  // The resting hand follows the bob, but the two attack positions are absolute. This layer goes
  // on last, so the arm crosses in front of the body and head.
  Pt hand{70.0f, 64.0f + bob};
  if (attack == 1) hand = {26.0f, 22.0f};
  if (attack == 2) hand = {86.0f, 44.0f};
  arm.capsule({64.0f, 44.0f + bob}, hand, 6.5f, kOgre);
  arm.fillCircle(hand.x, hand.y, 7.0f, kOgre);
  rimmed(c, arm);
  if (attack == 1) {
    // With the hand at (26, 22) the fireball is centred on (22, 14), and its 12 px ring reaches up
    // to y 2, just inside the canvas. Moving the hand higher would cut the ring.
    c.fillCircle(hand.x - 4.0f, hand.y - 8.0f, 8.0f, kFire);
    c.fillCircle(hand.x - 4.0f, hand.y - 8.0f, 4.0f, kFireCore);
    c.ring(hand.x - 4.0f, hand.y - 8.0f, 12.0f, 10.5f, withAlpha(kFire, 170));
  }
  if (attack == 2) {
    c.setPaint(Paint::Behind);
    c.arc(56.0f, 40.0f, 36.0f, 31.0f, -10.0f, 120.0f, withAlpha(kWhite, 140));
    c.setPaint(Paint::Over);
  }
  return c;
}

// ---- projectiles and effects (pivot centre) -----------------------------------------

Canvas orb(int frame) {
  Canvas c(16, 16);
  // The halo adds 1.5 px, so the larger frame reaches 7.5 px from the centre of a canvas that is 8
  // px to the edge.
  const float r = frame ? 5.0f : 6.0f;
  c.fillCircle(8.0f, 8.0f, r + 1.5f, withAlpha(kMagic, 110));
  c.fillCircle(8.0f, 8.0f, r, Rgba{150, 110, 255});
  c.fillCircle(8.0f, 8.0f, r * 0.5f, kMagic);
  c.put(frame ? 5 : 10, frame ? 5 : 4, kWhite);
  return c;
}

Canvas bullet() {
  Canvas c(12, 8);
  Canvas b(12, 8);
  b.capsule({2.0f, 4.0f}, {9.0f, 4.0f}, 2.2f, Rgba{255, 140, 40});
  b.setPaint(Paint::Inside);
  b.capsule({5.0f, 3.5f}, {9.0f, 3.5f}, 0.9f, kFireCore);
  b.setPaint(Paint::Over);
  rimmed(c, b);
  return c;
}

Canvas cannonball() {
  Canvas c(14, 14);
  Canvas b(14, 14);
  b.fillCircle(7.0f, 7.0f, 5.5f, Rgba{44, 44, 54});
  b.setPaint(Paint::Inside);
  b.fillCircle(5.0f, 5.0f, 2.0f, Rgba{120, 120, 140});
  b.setPaint(Paint::Over);
  rimmed(c, b);
  return c;
}

Canvas missile(int frame) {
  Canvas c(28, 12);
  Canvas flame(28, 12);
  flame.polygon({{8.0f, 3.5f}, {frame ? 0.0f : 2.0f, 6.0f}, {8.0f, 8.5f}}, kFire);
  flame.polygon({{8.0f, 5.0f}, {4.0f, 6.0f}, {8.0f, 7.0f}}, kFireCore);
  // The exhaust is blitted without a rim so it stays soft. It goes under the body, which covers
  // its root.
  c.blit(flame, 0, 0);
  Canvas body(28, 12);
  body.capsule({9.0f, 6.0f}, {22.0f, 6.0f}, 3.0f, Rgba{220, 60, 50});
  body.polygon({{22.0f, 3.0f}, {27.0f, 6.0f}, {22.0f, 9.0f}}, kWhite);
  body.polygon({{9.0f, 3.0f}, {8.0f, 0.0f}, {13.0f, 3.0f}}, kSteelDark);
  body.polygon({{9.0f, 9.0f}, {8.0f, 12.0f}, {13.0f, 9.0f}}, kSteelDark);
  body.setPaint(Paint::Inside);
  body.fillRect(15, 3, 2, 6, kWarn);
  body.setPaint(Paint::Over);
  rimmed(c, body);
  return c;
}

Canvas fireball(int frame) {
  Canvas c(22, 22);
  // Halo and core pulse against each other: in frame 1 the halo shrinks from 9 to 8 px while the
  // core grows from 6.5 to 7.5.
  const float wob = frame ? 1.0f : 0.0f;
  c.fillCircle(11.0f, 11.0f, 9.0f - wob, withAlpha(kFire, 150));
  Canvas b(22, 22);
  b.fillCircle(11.0f, 11.0f, 6.5f + wob, kFire);
  b.setPaint(Paint::Inside);
  b.fillCircle(9.5f + wob, 9.5f, 3.5f, kFireCore);
  b.setPaint(Paint::Over);
  rimmed(c, b);
  return c;
}

Canvas shell() {
  Canvas c(16, 8);
  Canvas b(16, 8);
  b.capsule({3.0f, 4.0f}, {10.0f, 4.0f}, 2.5f, Rgba{196, 170, 80});
  b.polygon({{11.0f, 1.5f}, {15.0f, 4.0f}, {11.0f, 6.5f}}, Rgba{150, 120, 50});
  rimmed(c, b);
  return c;
}

// A burst that grows and thins out over three frames.
Canvas burst(int frame, Rgba outer, Rgba inner, int size) {
  // With size 40 the half width is 20, so the radius runs 9, 14, 19 while alpha falls 255, 185,
  // 115. A longer burst needs a new fade, since a fifth frame would take alpha below zero.
  Canvas c(size, size);
  const float h = size / 2.0f;
  const float r = h * (0.45f + 0.25f * frame);
  const int alpha = 255 - frame * 70;
  c.fillCircle(h, h, r, withAlpha(outer, alpha));
  if (frame < 2) {
    c.fillCircle(h, h, r * 0.55f, withAlpha(inner, alpha));
  } else {  // the last frame is a thinning ring
    // Painting a clear colour over the disc would change nothing, so Replace is needed to cut the
    // hole. At size 40 it has a radius of 13.3 px inside the 19 px disc.
    c.setPaint(Paint::Replace);
    c.fillCircle(h, h, r * 0.7f, kClear);
    c.setPaint(Paint::Over);
  }
  // Seeded from the frame number, so the scatter differs between frames without depending on
  // anything outside the call.
  Rng rng(static_cast<std::uint32_t>(17 + frame));
  for (int i = 0; i < 8; ++i) {
    // Sparks are about 0.785 radians apart and stray by at most 0.3, so neighbours cannot swap
    // places or meet.
    const float a = i * kPi / 4.0f + rng.range(-0.3f, 0.3f);
    const float d = r + 1.5f + frame * 1.5f;
    c.fillCircle(h + std::cos(a) * d, h + std::sin(a) * d, 1.5f, withAlpha(inner, alpha));
  }
  return c;
}

// A pillar of flame left where the boss's fireball lands: 1 x 1.5.
Canvas flame(int frame) {
  Canvas c(32, 48);
  Rng rng(static_cast<std::uint32_t>(40 + frame));
  // Smaller y is taller: the fire starts low, leaps up in frame 1 and sinks again in frame 2. The
  // random part below lowers a tip by up to 10 px, so frame 1 tips fall between y 8 and 18.
  const float top = frame == 0 ? 30.0f : frame == 1 ? 8.0f : 20.0f;
  for (int i = 0; i < 5; ++i) {
    // Tongues are 8 px wide at the base but 5 px apart, so they merge into one mass at the bottom.
    const float x = 6.0f + i * 5.0f;
    const float t = top + rng.range(0.0f, 10.0f);
    c.polygon({{x - 4.0f, 47.0f}, {x + rng.range(-2.0f, 2.0f), t}, {x + 4.0f, 47.0f}}, kFire);
  }
  c.setPaint(Paint::Inside);
  c.fillEllipse(16.0f, 44.0f, 11.0f, 10.0f - frame * 2.0f, kFireCore);
  c.setPaint(Paint::Over);
  // Outlined directly in dark red instead of through rimmed(), so the fire avoids the ink line
  // used on solid things.
  c.outline(kFireDark);
  return c;
}

}  // namespace

// Names end in a frame number counted from 0. Figures that stand on the ground, and the flame, are
// pinned at the bottom centre so frames share a foot line; shots and bursts are pinned at their
// centre.
Sheet makeAttackersSheet() {
  Sheet sheet("attackers", 32);
  for (int i = 0; i < 4; ++i) sheet.add("troll_walk_" + std::to_string(i), troll(trollWalk(i)), kBottomCentre);
  for (int i = 0; i < 3; ++i) sheet.add("troll_attack_" + std::to_string(i), troll(trollAttack(i)), kBottomCentre);
  for (int i = 0; i < 2; ++i) sheet.add("wizard_walk_" + std::to_string(i), wizard(i, 0), kBottomCentre);
  // Cast frames pass i + 1 because glow 0 is the walking pose; the boss's attack frames below are
  // shifted for the same reason.
  for (int i = 0; i < 2; ++i) sheet.add("wizard_cast_" + std::to_string(i), wizard(0, i + 1), kBottomCentre);
  // Centred: the launcher's origin is where its missiles leave, clear of the ground.
  sheet.add("launcher_idle_0", launcher(false), kCentre);
  sheet.add("launcher_fire_0", launcher(true), kCentre);
  for (int i = 0; i < 3; ++i) sheet.add("turret_" + std::to_string(i), turret(i), kBottomCentre);
  for (int i = 0; i < 3; ++i) sheet.add("cannon_" + std::to_string(i), cannon(i), kBottomCentre);
  for (int i = 0; i < 2; ++i) sheet.add("tank_move_" + std::to_string(i), tank(i, 0), kBottomCentre);
  sheet.add("tank_aim_0", tank(0, 1), kBottomCentre);
  sheet.add("tank_fire_0", tank(0, 2), kBottomCentre);
  for (int i = 0; i < 2; ++i) sheet.add("boss_idle_" + std::to_string(i), boss(i, 0), kBottomCentre);
  for (int i = 0; i < 2; ++i) sheet.add("boss_attack_" + std::to_string(i), boss(0, i + 1), kBottomCentre);
  for (int i = 0; i < 2; ++i) sheet.add("spell_orb_" + std::to_string(i), orb(i), kCentre);
  sheet.add("turret_bullet_0", bullet(), kCentre);
  sheet.add("cannonball_0", cannonball(), kCentre);
  for (int i = 0; i < 2; ++i) sheet.add("missile_" + std::to_string(i), missile(i), kCentre);
  for (int i = 0; i < 2; ++i) sheet.add("fireball_" + std::to_string(i), fireball(i), kCentre);
  sheet.add("tank_shell_0", shell(), kCentre);
  for (int i = 0; i < 3; ++i) sheet.add("spell_pop_" + std::to_string(i), burst(i, Rgba{150, 110, 255}, kMagic, 32), kCentre);
  for (int i = 0; i < 3; ++i) sheet.add("boom_" + std::to_string(i), burst(i, kFire, kFireCore, 40), kCentre);
  for (int i = 0; i < 3; ++i) sheet.add("flame_" + std::to_string(i), flame(i), kBottomCentre);
  return sheet;
}

// ---- sounds ---------------------------------------------------------------------------

namespace {

// A note whose pitch moves from one frequency to the other over its length. Times are in seconds,
// frequencies in Hz.
Tone sweep(Wave w, double start, double length, double from, double to, double volume) {
  Tone t = note(w, start, length, from, volume);
  t.freqEnd = to;
  return t;
}

Sound trollSwing() {
  Sound s(0.45);
  Tone grunt = sweep(Wave::Saw, 0, 0.18, 140, 90, 0.5);
  grunt.vibratoHz = 25;
  grunt.vibratoDepth = 0.1;
  s.add(grunt);
  Tone whoosh = sweep(Wave::Noise, 0.15, 0.2, 2000, 7000, 0.3);
  whoosh.attack = 0.06;
  s.add(whoosh);
  Tone thud = sweep(Wave::Sine, 0.32, 0.13, 120, 45, 0.7);
  thud.decay = 20;
  s.add(thud);
  return s;
}

Sound spellCast() {
  Sound s(0.6);
  Tone rise = sweep(Wave::Triangle, 0, 0.45, 300, 1200, 0.5);
  rise.vibratoHz = 12;
  rise.vibratoDepth = 0.04;
  s.add(rise);
  // The shimmer enters at 0.3 s, while the rise still has 0.15 s to run, and carries the sound to
  // its end at 0.6 s.
  Tone shimmer = sweep(Wave::Square, 0.3, 0.3, 1500, 2400, 0.15);
  shimmer.duty = 0.125;
  shimmer.tremoloHz = 30;
  shimmer.tremoloDepth = 0.8;
  s.add(shimmer);
  return s;
}

Sound launch() {
  Sound s(0.5);
  Tone hiss = sweep(Wave::Noise, 0, 0.5, 1500, 6000, 0.45);
  hiss.attack = 0.02;
  hiss.release = 0.25;
  s.add(hiss);
  Tone rise = sweep(Wave::Square, 0, 0.3, 200, 700, 0.25);
  rise.duty = 0.25;
  s.add(rise);
  return s;
}

Sound cannonShot() {
  Sound s(0.5);
  Tone boom = sweep(Wave::Noise, 0, 0.45, 1800, 200, 0.7);
  boom.decay = 7;
  s.add(boom);
  // A falling sine under the noise gives the shot its weight; the noise alone would be a hiss.
  Tone low = sweep(Wave::Sine, 0, 0.4, 90, 40, 0.8);
  low.decay = 6;
  s.add(low);
  return s;
}

Sound turretShot() {
  Sound s(0.12);
  Tone zap = sweep(Wave::Square, 0, 0.1, 1400, 500, 0.4);
  zap.duty = 0.25;
  s.add(zap);
  return s;
}

Sound bossRoar() {
  Sound s(0.9);
  Tone roar = sweep(Wave::Saw, 0, 0.85, 110, 70, 0.6);
  roar.vibratoHz = 18;
  roar.vibratoDepth = 0.12;
  roar.attack = 0.08;
  roar.release = 0.3;
  s.add(roar);
  Tone growl = sweep(Wave::Noise, 0, 0.8, 800, 300, 0.25);
  growl.attack = 0.1;
  s.add(growl);
  // The filter comes after both tones are added so that it dulls the mix; a tone added later would
  // keep its harsh top.
  s.lowpass(2500);
  return s;
}

Sound explosion() {
  Sound s(0.6);
  Tone blast = sweep(Wave::Noise, 0, 0.55, 4000, 300, 0.7);
  blast.decay = 5;
  s.add(blast);
  return s;
}

}  // namespace

// Creates the folder if it is missing; an existing one is fine, and a failure throws. To add a
// sound, write its recipe and give it a row in the table, whose name becomes the file name.
void writeAttackerSounds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::pair<const char*, Sound (*)()> recipes[] = {
      {"troll_swing", trollSwing}, {"spell_cast", spellCast},   {"missile_launch", launch},
      {"cannon_shot", cannonShot}, {"turret_shot", turretShot}, {"boss_roar", bossRoar},
      {"explosion", explosion},
  };
  for (const auto& [name, make] : recipes) {
    Sound s = make();
    // Levelling comes after mixing and before saving, so the volumes in the recipes matter as a
    // balance between the tones of one sound, not as its final loudness.
    s.normalise(0.8);
    s.save(dir / (std::string(name) + ".wav"));
  }
}

}  // namespace artgen
