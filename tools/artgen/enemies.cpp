// Enemies, all facing right and standing on the bottom edge of their frame:
// the walker (a small round critter), the patrol beetle and the skeleton.
#include "art.h"

#include <cmath>

namespace artgen {

namespace {

// ---- walker: 1 x 1 ------------------------------------------------------------

constexpr Rgba kWalker{160, 92, 206};
constexpr Rgba kWalkerDark{104, 56, 150};

// The pupil sits right of centre and the brow falls towards the right, the way the enemies face.
// Sizes scale with r: for r = 3 the pupil has radius 1.5 and stays inside the white.
void drawAngryEye(Canvas& c, float x, float y, float r) {
  c.fillCircle(x, y, r, kWhite);
  c.fillCircle(x + r * 0.35f, y + r * 0.1f, r * 0.5f, kInk);
  c.capsule({x - r * 1.1f, y - r * 1.3f}, {x + r * 0.9f, y - r * 0.6f}, 0.8f, kInk);
}

// Draws one of two walking frames, or the flattened body, for which frame is ignored.
Canvas walker(int frame, bool squashed) {
  Canvas c(32, 32);
  if (squashed) {
    Canvas body(32, 32);
    body.fillEllipse(16.0f, 26.5f, 12.5f, 4.2f, kWalker);
    body.setPaint(Paint::Inside);
    body.fillEllipse(16.0f, 29.5f, 12.5f, 2.0f, kWalkerDark);
    body.setPaint(Paint::Over);
    for (float ex : {19.0f, 24.0f}) {
      body.line({ex - 1.5f, 23.5f}, {ex + 1.5f, 26.5f}, kInk);
      body.line({ex - 1.5f, 26.5f}, {ex + 1.5f, 23.5f}, kInk);
    }
    rimmed(c, body);
    return c;
  }
  const float bob = frame ? -1.0f : 0.0f;
  // Moves the feet in opposite directions: their centres are at x = 13 and 19 in frame 0, and 8
  // and 24 in frame 1. The feet leave out bob, so they stay on the ground while the body rises one
  // pixel.
  const float step = frame ? 2.5f : -2.5f;
  Canvas feet(32, 32);
  feet.fillEllipse(10.5f - step, 28.5f, 4.0f, 2.3f, kWalkerDark);
  feet.fillEllipse(21.5f + step, 28.5f, 4.0f, 2.3f, kWalkerDark);
  rimmed(c, feet);
  Canvas body(32, 32);
  // Two little horns, then the round body with a paler belly.
  body.polygon({{9.0f, 12.0f + bob}, {8.0f, 5.0f + bob}, {13.0f, 10.0f + bob}}, kWalkerDark);
  body.polygon({{17.0f, 10.0f + bob}, {20.0f, 3.5f + bob}, {21.5f, 11.0f + bob}}, kWalkerDark);
  body.fillEllipse(16.0f, 18.5f + bob, 11.0f, 9.0f, kWalker);
  // Inside clips the shading to the body. The dark belly ellipse reaches a pixel lower than the
  // body and would otherwise stick out underneath.
  body.setPaint(Paint::Inside);
  body.fillEllipse(16.0f, 24.5f + bob, 11.0f, 4.0f, kWalkerDark);
  body.fillEllipse(18.0f, 21.5f + bob, 6.0f, 4.0f, Rgba{214, 168, 236});
  body.fillEllipse(12.0f, 12.5f + bob, 4.0f, 2.0f, lighter(kWalker, 0.35f));
  body.setPaint(Paint::Over);
  drawAngryEye(body, 21.0f, 15.5f + bob, 3.0f);
  body.fillRect(24, static_cast<int>(21 + bob), 3, 1, kInk);
  body.put(25, static_cast<int>(22 + bob), kWhite);
  rimmed(c, body);
  return c;
}

// ---- patrol beetle: 1.5 x 1.5 ----------------------------------------------------

constexpr Rgba kShell{58, 104, 190};
constexpr Rgba kShellDark{34, 60, 124};
constexpr Rgba kBug{70, 70, 96};

// Draws one of four walking frames from back to front, or the overturned beetle, for which frame
// is ignored.
Canvas patrol(int frame, bool dead) {
  Canvas c(48, 48);
  if (dead) {
    // On its back: shell down, legs in the air.
    Canvas legs(48, 48);
    for (int i = 0; i < 3; ++i) {
      const float x = 14.0f + i * 9.0f;
      // The legs start at y = 34, within the shell drawn afterwards, so their roots are hidden.
      legs.capsule({x, 34.0f}, {x - 2.0f + i, 26.0f}, 1.4f, kBug);
      legs.capsule({x - 2.0f + i, 26.0f}, {x + 1.0f + i, 22.0f}, 1.2f, kBug);
    }
    rimmed(c, legs);
    Canvas shell(48, 48);
    shell.fillEllipse(23.0f, 38.0f, 18.0f, 8.5f, kShell);
    shell.setPaint(Paint::Inside);
    shell.fillEllipse(23.0f, 44.0f, 18.0f, 4.0f, kShellDark);
    shell.fillRect(4, 34, 40, 2, Rgba{44, 44, 64});
    shell.setPaint(Paint::Over);
    shell.fillCircle(39.5f, 36.0f, 5.0f, kBug);
    for (float d : {-1.0f, 1.0f}) {
      shell.line({38.0f + d, 34.5f - d}, {41.0f - d, 37.5f + d}, kWhite);
    }
    rimmed(c, shell);
    return c;
  }
  // Tripod gait: legs 0 and 2 move together, leg 1 against them.
  const float phase = frame * kPi / 2.0f;
  const float bob = (frame % 2) ? -1.0f : 0.0f;
  auto legAt = [&](Canvas& layer, int i, float hipX, bool far) {
    const float s = (i % 2 == 0) ? std::sin(phase) : -std::sin(phase);
    const float lift = std::max(0.0f, (i % 2 == 0) ? std::cos(phase) : -std::cos(phase)) * 2.5f;
    const Pt hip{hipX, 36.0f + bob};
    const Pt knee{hipX + 2.5f + s * 2.0f, 40.0f + bob - lift};
    // The foot swings further than the knee and leaves out bob, so a planted foot keeps its height
    // while the body moves.
    const Pt foot{hipX + 1.0f + s * 3.5f, 45.5f - lift};
    const Rgba col = far ? darker(kBug, 0.3f) : kBug;
    layer.capsule(hip, knee, 1.6f, col);
    layer.capsule(knee, foot, 1.3f, col);
  };
  Canvas farLegs(48, 48);
  // The index is shifted by one so that the far legs have the opposite parity to the near ones:
  // the middle far leg moves with the two outer near legs.
  for (int i = 0; i < 3; ++i) legAt(farLegs, i + 1, 12.0f + i * 9.0f, true);
  rimmed(c, farLegs);

  Canvas shell(48, 48);
  shell.fillEllipse(22.0f, 30.0f + bob, 17.5f, 14.0f, kShell);
  shell.setPaint(Paint::Inside);
  // The rectangles span the whole canvas; Inside cuts them to the curve of the shell.
  shell.fillRect(0, static_cast<int>(35 + bob), 48, 13, kShellDark);
  shell.fillRect(0, static_cast<int>(34 + bob), 48, 1, Rgba{30, 44, 90});
  shell.arc(22.0f, 30.0f + bob, 14.0f, 11.5f, 95.0f, 160.0f, lighter(kShell, 0.45f));
  shell.fillEllipse(15.0f, 21.5f + bob, 4.0f, 2.5f, lighter(kShell, 0.55f));
  shell.capsule({22.0f, 16.5f + bob}, {24.0f, 34.0f + bob}, 0.5f, kShellDark);
  for (int i = 0; i < 4; ++i)
    shell.fillCircle(10.0f + i * 8.0f, 38.5f + bob, 1.3f, Rgba{236, 200, 80});
  shell.setPaint(Paint::Over);
  rimmed(c, shell);

  // The head follows the shell and the near legs come last, so that each lies in front of the part
  // before it.
  Canvas head(48, 48);
  head.fillCircle(39.0f, 33.0f + bob, 6.0f, kBug);
  head.polygon({{39.0f, 27.0f + bob}, {46.5f, 17.0f + bob}, {43.5f, 29.0f + bob}}, Rgba{236, 226, 196});
  head.setPaint(Paint::Inside);
  head.fillEllipse(36.0f, 28.0f + bob, 4.0f, 1.6f, lighter(kBug, 0.3f));
  head.setPaint(Paint::Over);
  head.fillCircle(40.5f, 31.5f + bob, 2.2f, kWhite);
  head.fillRect(41, static_cast<int>(30.5f + bob), 2, 2, Rgba{220, 40, 40});
  head.capsule({38.0f, 36.5f + bob}, {44.0f, 37.0f + bob}, 0.7f, kInk);
  rimmed(c, head);

  Canvas nearLegs(48, 48);
  for (int i = 0; i < 3; ++i) legAt(nearLegs, i, 10.0f + i * 10.0f, false);
  rimmed(c, nearLegs);
  return c;
}

// ---- skeleton: 1 x 2 ----------------------------------------------------------------

constexpr Rgba kBone{236, 230, 206};
constexpr Rgba kBoneShade{186, 176, 150};

struct Limb {
  Pt a, b, c;  // root, joint, end
};

// Limb points are given for an upright body. skeleton adds lean and drop to them, so a pose must
// not include those shifts itself. Negative values raise the body or tilt it left.
struct SkeletonPose {
  float drop = 0;  // whole upper body sinks
  float lean = 0;  // upper body shift right
  Limb nearLeg, farLeg, nearArm, farArm;
  float swordDeg = 80.0f;  // blade direction from the near hand, degrees counter-clockwise
  bool sword = true;
  bool swoosh = false;
};

// The lower half is slightly thinner, and a larger disc marks the knee or elbow.
void limb(Canvas& c, const Limb& l, float r, Rgba col) {
  c.capsule(l.a, l.b, r, col);
  c.capsule(l.b, l.c, r * 0.9f, col);
  c.fillCircle(l.b.x, l.b.y, r + 0.4f, col);
}

void drawSword(Canvas& c, Pt hand, float deg) {
  const float a = deg * kPi / 180.0f;
  // The sine is negated because y grows downwards: 0 degrees points right, and 90 gives (0, -1),
  // with the tip 12 pixels above the hand.
  const Pt dir{std::cos(a), -std::sin(a)};
  const Pt tip{hand.x + dir.x * 12.0f, hand.y + dir.y * 12.0f};
  const Pt guard{hand.x + dir.x * 2.0f, hand.y + dir.y * 2.0f};
  c.capsule(guard, tip, 1.3f, Rgba{200, 206, 220});
  c.line(guard, tip, Rgba{240, 244, 250});
  // The cross guard runs at right angles to the blade, 3 pixels to either side, found by swapping
  // the parts of dir and negating one.
  c.capsule({guard.x - dir.y * 3.0f, guard.y + dir.x * 3.0f}, {guard.x + dir.y * 3.0f, guard.y - dir.x * 3.0f}, 1.0f,
            Rgba{150, 98, 56});
  // The grip continues 2 pixels behind the hand, opposite to the blade.
  c.capsule(hand, {hand.x - dir.x * 2.0f, hand.y - dir.y * 2.0f}, 1.1f, Rgba{120, 78, 46});
}

// Expects c in Over mode for the first two shapes and leaves it in Over mode. The jaw reaches
// further right than left, so the skull faces right.
void drawSkull(Canvas& c, float x, float y, bool cracked) {
  c.fillCircle(x, y, 6.5f, kBone);
  c.fillRect(static_cast<int>(x - 1), static_cast<int>(y + 3), 7, 5, kBone);
  c.setPaint(Paint::Inside);
  c.fillEllipse(x - 2.0f, y + 4.5f, 5.0f, 3.0f, kBoneShade);
  c.setPaint(Paint::Over);
  c.fillEllipse(x + 2.5f, y, 2.0f, 2.3f, kInk);
  c.fillEllipse(x - 2.0f, y, 1.4f, 2.0f, kInk);
  c.put(static_cast<int>(x + 2), static_cast<int>(y), Rgba{255, 90, 60});
  c.put(static_cast<int>(x + 4), static_cast<int>(y + 3), kInk);
  for (int t = 0; t < 3; ++t) c.put(static_cast<int>(x + t * 2), static_cast<int>(y + 6), kInk);
  if (cracked) c.line({x - 3.0f, y - 6.0f}, {x - 1.0f, y - 2.0f}, kInk);
}

// Arms ride with the chest; legs keep their feet planted while the hips move.
Limb withChest(Limb m, float dx, float dy) {
  for (Pt* q : {&m.a, &m.b, &m.c}) {
    q->x += dx;
    q->y += dy;
  }
  return m;
}

// The knee takes half of the hip movement and the end point none. With dx = 2 the hip moves 2, the
// knee 1 and the foot stays.
Limb withHips(Limb m, float dx, float dy) {
  m.a = {m.a.x + dx, m.a.y + dy};
  m.b = {m.b.x + dx * 0.5f, m.b.y + dy * 0.5f};
  return m;
}

Canvas skeleton(const SkeletonPose& p) {
  Canvas c(32, 64);
  const float d = p.drop, l = p.lean;
  // The hips follow the chest only in part, which bends the spine. A drop of 10 and a lean of -2
  // put the shoulders at (14, 32) and the hips at (14, 45).
  const float hipDx = l * 0.5f, hipDy = d * 0.6f;
  Canvas farSide(32, 64);
  limb(farSide, withHips(p.farLeg, hipDx, hipDy), 1.6f, kBoneShade);
  limb(farSide, withChest(p.farArm, l, d), 1.3f, kBoneShade);
  rimmed(c, farSide);

  Canvas body(32, 64);
  const float sx = 16.0f + l, sy = 22.0f + d;  // shoulders
  const float hx = 15.0f + hipDx, hy = 39.0f + hipDy;  // hips
  body.capsule({sx, sy - 3}, {hx, hy}, 1.2f, kBone);
  for (int i = 0; i < 3; ++i) {
    const float ry = sy + 2.0f + i * 4.0f;
    // The ribs narrow downwards, with half-widths 5.5, 4.7 and 3.9; the rear halves are in the
    // shade colour.
    const float w = 5.5f - i * 0.8f;
    body.capsule({sx - w, ry + 0.5f}, {sx, ry}, 0.8f, kBoneShade);
    body.capsule({sx, ry}, {sx + w, ry + 0.8f}, 0.8f, kBone);
  }
  body.fillEllipse(hx, hy, 4.5f, 2.5f, kBone);
  body.setPaint(Paint::Inside);
  body.fillRect(static_cast<int>(hx - 4), static_cast<int>(hy + 1), 9, 2, kBoneShade);
  body.setPaint(Paint::Over);
  drawSkull(body, sx + 1.0f, sy - 10.0f, false);
  rimmed(c, body);

  Canvas nearSide(32, 64);
  limb(nearSide, withHips(p.nearLeg, hipDx, hipDy), 1.7f, kBone);
  const Limb arm = withChest(p.nearArm, l, d);
  // Uses the hand after the chest shift, and comes before the arm so that the fingers cover the
  // grip.
  if (p.sword) drawSword(nearSide, arm.c, p.swordDeg);
  limb(nearSide, arm, 1.4f, kBone);
  nearSide.fillCircle(arm.c.x, arm.c.y, 1.8f, kBone);
  rimmed(c, nearSide);

  // Must come after all the layers: Behind puts the arcs beneath what is already on c, so the
  // figure stays in front of them.
  if (p.swoosh) {
    c.setPaint(Paint::Behind);
    c.arc(16.0f + l, 24.0f + d, 17.0f, 14.0f, -40.0f, 60.0f, withAlpha(kWhite, 150));
    c.arc(16.0f + l, 24.0f + d, 14.0f, 12.5f, -30.0f, 40.0f, withAlpha(kWhite, 90));
  }
  return c;
}

// A foot with no lift rests at y = 61.5 and the knee bends 2 pixels forward. Lifting by 3 raises
// the foot to 58.5 and the knee by 2.4, from 50.75 to 48.35.
Limb leg(float hipX, float footDx, float lift) {
  const Pt hip{hipX, 40.0f};
  const Pt foot{hipX + footDx, 61.5f - lift};
  const Pt knee{(hip.x + foot.x) / 2 + 2.0f, (hip.y + foot.y) / 2 - lift * 0.3f};
  return {hip, knee, foot};
}

// Offsets are from a hand hanging straight down at (16, 36). The elbow sits one pixel behind the
// midpoint.
Limb arm(float handDx, float handDy) {
  const Pt shoulder{16.0f, 22.0f};
  const Pt hand{16.0f + handDx, 36.0f + handDy};
  return {shoulder, {(shoulder.x + hand.x) / 2 - 1.0f, (shoulder.y + hand.y) / 2}, hand};
}

// frame indexes the tables unchecked and must be 0 to 3. Each leg is lifted as it passes the
// middle on its way forward: the near one goes from -4 in frame 2 through the lift in frame 3 to 4
// in frame 0, and the far one does the same two frames apart.
SkeletonPose skeletonWalk(int frame) {
  static const float swing[4] = {4.0f, 0.0f, -4.0f, 0.0f};
  static const float liftA[4] = {0.0f, 0.0f, 0.0f, 3.0f};
  static const float liftB[4] = {0.0f, 3.0f, 0.0f, 0.0f};
  SkeletonPose p;
  // The body rises on odd frames, when the legs pass each other.
  p.drop = (frame % 2) ? -1.0f : 0.0f;
  p.nearLeg = leg(16.0f, swing[frame], liftA[frame]);
  p.farLeg = leg(14.0f, -swing[frame], liftB[frame]);
  // Each arm swings against the leg on its own side, at 0.6 of the distance.
  p.nearArm = arm(-swing[frame] * 0.6f + 2.0f, 0.0f);
  p.farArm = arm(swing[frame] * 0.6f - 1.0f, 0.0f);
  // Sword carried low and forward.
  p.swordDeg = 20.0f;
  return p;
}

SkeletonPose skeletonAttack(int frame) {
  SkeletonPose p;
  // The wide stance is shared by the three frames. lean moves the hips but not the feet, so they
  // stay planted through the whole swing.
  p.nearLeg = leg(17.0f, 4.0f, 0.0f);
  p.farLeg = leg(13.0f, -4.0f, 0.0f);
  p.farArm = arm(-3.0f, -2.0f);
  switch (frame) {
    case 0:  // wind up: sword raised behind the head
      p.lean = -1.5f;
      p.nearArm = {{16.0f, 22.0f}, {11.0f, 20.0f}, {10.0f, 14.0f}};
      // The blade angle falls from 105 to 25 to -50 degrees over the frames, a cut from overhead
      // down to the front.
      p.swordDeg = 105.0f;
      break;
    case 1:  // the cut
      p.lean = 1.5f;
      p.nearArm = {{16.0f, 22.0f}, {20.0f, 24.0f}, {25.0f, 25.0f}};
      p.swordDeg = 25.0f;
      p.swoosh = true;
      break;
    default:  // follow through
      p.lean = 2.0f;
      p.drop = 1.0f;
      p.nearArm = {{16.0f, 22.0f}, {19.0f, 28.0f}, {23.0f, 32.0f}};
      p.swordDeg = -50.0f;
      break;
  }
  return p;
}

// Falling apart, then a heap of bones with the skull on top.
Canvas skeletonDie(int frame) {
  if (frame == 0) {
    SkeletonPose p;
    p.drop = 10.0f;
    p.lean = -2.0f;
    p.nearLeg = {{16.0f, 40.0f}, {22.0f, 50.0f}, {20.0f, 61.5f}};
    p.farLeg = {{14.0f, 40.0f}, {8.0f, 50.0f}, {10.0f, 61.5f}};
    p.nearArm = {{16.0f, 22.0f}, {22.0f, 26.0f}, {26.0f, 24.0f}};
    p.farArm = {{16.0f, 22.0f}, {10.0f, 27.0f}, {6.0f, 25.0f}};
    // The weapon has left the hand, so it is drawn separately near the ground. At 175 degrees it
    // points left, with its tip near (12, 57).
    p.sword = false;
    Canvas c = skeleton(p);
    Canvas sword(32, 64);
    drawSword(sword, {24.0f, 58.0f}, 175.0f);
    rimmed(c, sword);
    return c;
  }
  Canvas c(32, 64);
  const Limb bones[] = {
      {{4.0f, 61.0f}, {10.0f, 60.0f}, {16.0f, 61.0f}}, {{14.0f, 61.0f}, {21.0f, 60.0f}, {28.0f, 61.0f}},
      {{7.0f, 57.0f}, {13.0f, 56.0f}, {19.0f, 58.0f}}, {{17.0f, 58.0f}, {22.0f, 55.0f}, {26.0f, 57.0f}},
  };
  for (const Limb& b : bones) {
    // A canvas for each bone, because outline marks clear pixels and shapes sharing a canvas would
    // have no line where they overlap.
    Canvas bone(32, 64);
    bone.capsule(b.a, b.c, 1.1f, kBone);
    for (Pt end : {b.a, b.c}) {
      // Two discs, one above and one below the end point, make the knobbed end of a bone.
      bone.fillCircle(end.x, end.y - 0.8f, 1.3f, kBone);
      bone.fillCircle(end.x, end.y + 0.8f, 1.3f, kBone);
    }
    rimmed(c, bone);
  }
  Canvas ribs(32, 64);
  // From 20 to 160 degrees draws upper arches. Their outer radii of 6, 4.5 and 3 shrink as the
  // centres step right.
  for (int i = 0; i < 3; ++i) ribs.arc(15.0f + i * 1.0f, 58.0f, 6.0f - i * 1.5f, 4.8f - i * 1.5f, 20.0f, 160.0f, kBoneShade);
  rimmed(c, ribs);
  Canvas skull(32, 64);
  drawSkull(skull, 17.0f, 47.0f, true);
  rimmed(c, skull);
  Canvas sword(32, 64);
  drawSword(sword, {6.0f, 60.0f}, 2.0f);
  // The sword gets its rim on its own canvas first, then blit follows the mode of c and slides
  // both under the heap, so they show where the bones leave gaps.
  c.setPaint(Paint::Behind);
  sword.outline(kInk);
  c.blit(sword, 0, 0);
  return c;
}

}  // namespace

// The loop limits match what the pose functions accept: four walking frames for the skeleton
// because its tables have four entries, and three for the attack.
Sheet makeEnemiesSheet() {
  Sheet sheet("enemies", 32);
  for (int i = 0; i < 2; ++i) sheet.add("walker_walk_" + std::to_string(i), walker(i, false), kBottomCentre);
  sheet.add("walker_die_0", walker(0, true), kBottomCentre);
  for (int i = 0; i < 4; ++i) sheet.add("patrol_walk_" + std::to_string(i), patrol(i, false), kBottomCentre);
  sheet.add("patrol_die_0", patrol(0, true), kBottomCentre);
  for (int i = 0; i < 4; ++i)
    sheet.add("skeleton_walk_" + std::to_string(i), skeleton(skeletonWalk(i)), kBottomCentre);
  for (int i = 0; i < 3; ++i)
    sheet.add("skeleton_attack_" + std::to_string(i), skeleton(skeletonAttack(i)), kBottomCentre);
  for (int i = 0; i < 2; ++i) sheet.add("skeleton_die_" + std::to_string(i), skeletonDie(i), kBottomCentre);
  return sheet;
}

}  // namespace artgen
