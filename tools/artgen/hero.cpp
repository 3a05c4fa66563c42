// The hero: an orange tabby cat, one world unit (32 px) square, facing right,
// standing on the bottom edge of its frame.
#include "art.h"

#include <cmath>

namespace artgen {

namespace {

constexpr int kSize = 32;
constexpr Rgba kFur{242, 146, 48};
constexpr Rgba kFurDark{204, 102, 30};
constexpr Rgba kFurLight{255, 192, 102};
constexpr Rgba kStripe{186, 86, 26};
constexpr Rgba kCream{255, 232, 196};
constexpr Rgba kPink{244, 134, 150};
constexpr Rgba kEye{34, 26, 40};
constexpr Rgba kFarFur{196, 108, 40};

enum class Face { Open, Hurt, Happy };

struct Leg {
  float dx = 0;    // foot offset from under the hip
  float lift = 0;  // foot raised off the ground
};

struct Pose {
  float bob = 0;            // body and head move down by this
  float headBob = 0;        // extra for the head alone
  Leg backFar, backNear, frontFar, frontNear;
  Pt tailTip{3.6f, 9.0f};
  float earDrop = 0;        // flattened ears when hurt
  Face face = Face::Open;
};

// One body part on its own layer, rimmed before it joins the cat so parts
// that overlap (head over body, near legs over belly) stay readable.
void addPart(Canvas& cat, Canvas& part, Rgba rim) {
  part.outline(rim);
  cat.blit(part, 0, 0);
}

void drawLeg(Canvas& c, float hipX, float hipY, const Leg& leg, Rgba fur, Rgba paw) {
  const Pt hip{hipX, hipY};
  const Pt foot{hipX + leg.dx, 29.0f - leg.lift};
  c.capsule(hip, foot, 1.6f, fur);
  c.capsule({foot.x, foot.y - 0.5f}, {foot.x + 0.6f, foot.y}, 1.5f, paw);
}

void drawEar(Canvas& c, Pt base0, Pt tip, Pt base1, float drop) {
  tip.y += drop;
  tip.x -= drop * 0.8f;
  c.polygon({base0, tip, base1}, kFur);
  const Pt inner0{base0.x + (tip.x - base0.x) * 0.3f + 0.8f, base0.y + (tip.y - base0.y) * 0.3f};
  const Pt inner1{base1.x + (tip.x - base1.x) * 0.3f - 0.8f, base1.y + (tip.y - base1.y) * 0.3f};
  const Pt innerTip{tip.x + (base0.x + base1.x - 2 * tip.x) * 0.2f, tip.y + 1.8f};
  c.polygon({inner0, innerTip, inner1}, kPink);
}

void drawFace(Canvas& c, float hy, Face face) {
  switch (face) {
    case Face::Open:
      for (int ex : {21, 26}) {
        c.fillRect(ex, static_cast<int>(hy) - 2, 2, 3, kEye);
        c.put(ex, static_cast<int>(hy) - 2, kWhite);
      }
      break;
    case Face::Hurt:
      // Squeezed shut: ">" and "<".
      for (int s : {0, 1}) {
        const float ex = s ? 27.0f : 22.0f;
        const float dir = s ? -1.0f : 1.0f;
        c.line({ex - dir, hy - 2.5f}, {ex + dir * 0.5f, hy - 1.0f}, kEye);
        c.line({ex + dir * 0.5f, hy - 1.0f}, {ex - dir, hy + 0.5f}, kEye);
      }
      break;
    case Face::Happy:
      for (int ex : {21, 26}) {
        c.put(ex, static_cast<int>(hy) - 1, kEye);
        c.put(ex + 1, static_cast<int>(hy) - 2, kEye);
        c.put(ex + 2, static_cast<int>(hy) - 1, kEye);
      }
      break;
  }
  // Muzzle, nose, mouth and whiskers.
  c.setPaint(Paint::Inside);
  c.fillEllipse(26.5f, hy + 2.8f, 3.2f, 2.2f, kCream);
  c.setPaint(Paint::Over);
  c.fillRect(27, static_cast<int>(hy) + 1, 2, 1, kPink);
  if (face == Face::Hurt) {
    c.fillRect(26, static_cast<int>(hy) + 3, 2, 2, kEye);
  } else {
    c.put(27, static_cast<int>(hy) + 3, kEye);
    c.put(28, static_cast<int>(hy) + 3, kEye);
  }
}

Canvas drawCat(const Pose& p) {
  Canvas cat(kSize, kSize);
  const float by = 20.5f + p.bob;  // body centre
  const float hipY = by + 2.0f;
  const float hx = 23.0f, hy = 13.5f + p.bob + p.headBob;  // head centre

  {  // Far legs, in shadow.
    Canvas part(kSize, kSize);
    drawLeg(part, 9.0f, hipY, p.backFar, kFarFur, lighter(kFarFur, 0.3f));
    drawLeg(part, 19.5f, hipY, p.frontFar, kFarFur, lighter(kFarFur, 0.3f));
    addPart(cat, part, kInk);
  }
  {  // Tail curls up behind the body; a darker tip.
    Canvas part(kSize, kSize);
    const Pt root{7.0f, by - 1.0f};
    const Pt bend{2.8f, by - 1.0f};
    curve(part, root, bend, p.tailTip, 2.2f, 1.8f, kFur);
    const Pt curl{p.tailTip.x + 1.6f, p.tailTip.y - 1.6f};
    part.capsule(p.tailTip, curl, 1.8f, kFur);
    part.setPaint(Paint::Inside);
    part.fillCircle(curl.x, curl.y, 2.0f, kStripe);
    addPart(cat, part, kInk);
  }
  {  // Body with a cream belly and tabby stripes.
    Canvas part(kSize, kSize);
    part.fillEllipse(14.5f, by, 9.0f, 5.2f, kFur);
    part.setPaint(Paint::Inside);
    part.fillEllipse(14.5f, by + 4.5f, 9.0f, 3.0f, kFurDark);
    part.fillEllipse(17.0f, by + 3.4f, 5.0f, 2.0f, kCream);
    part.fillEllipse(13.0f, by - 4.0f, 6.0f, 1.6f, kFurLight);
    for (float sx : {9.5f, 12.5f, 15.5f}) part.capsule({sx, by - 4.8f}, {sx + 0.6f, by - 1.8f}, 0.6f, kStripe);
    addPart(cat, part, kInk);
  }
  {  // Near legs with white socks.
    Canvas part(kSize, kSize);
    drawLeg(part, 11.5f, hipY, p.backNear, kFur, kCream);
    drawLeg(part, 21.5f, hipY, p.frontNear, kFur, kCream);
    addPart(cat, part, kInk);
  }
  {  // Head, ears and face.
    Canvas part(kSize, kSize);
    drawEar(part, {17.2f, hy - 2.5f}, {18.6f, hy - 10.0f}, {22.8f, hy - 5.0f}, p.earDrop);
    drawEar(part, {23.8f, hy - 5.2f}, {28.2f, hy - 10.0f}, {29.0f, hy - 1.8f}, p.earDrop);
    part.fillCircle(hx, hy, 6.6f, kFur);
    part.setPaint(Paint::Inside);
    part.fillEllipse(hx - 1.0f, hy + 5.5f, 7.0f, 2.5f, kFurDark);
    part.fillEllipse(hx - 1.5f, hy - 4.6f, 3.5f, 1.4f, kFurLight);
    part.capsule({hx - 1.0f, hy - 6.2f}, {hx - 1.0f, hy - 4.6f}, 0.5f, kStripe);
    part.capsule({hx + 1.0f, hy - 6.2f}, {hx + 1.0f, hy - 4.8f}, 0.5f, kStripe);
    part.setPaint(Paint::Over);
    drawFace(part, hy, p.face);
    addPart(cat, part, kInk);
  }
  return cat;
}

Pose walkPose(int frame) {
  // Diagonal legs move together; frames 1 and 3 are the passing positions.
  static const float swing[4] = {2.5f, 0.0f, -2.5f, 0.0f};
  static const float liftA[4] = {0.0f, 0.0f, 0.0f, 2.0f};
  static const float liftB[4] = {0.0f, 2.0f, 0.0f, 0.0f};
  Pose p;
  p.bob = (frame % 2) ? -1.0f : 0.0f;
  p.backNear = {swing[frame], liftA[frame]};
  p.frontFar = {swing[frame], liftA[frame]};
  p.backFar = {-swing[frame], liftB[frame]};
  p.frontNear = {-swing[frame], liftB[frame]};
  static const float tipX[4] = {3.6f, 3.0f, 3.6f, 4.4f};
  p.tailTip = {tipX[frame], 9.0f + p.bob};
  return p;
}

// The cat tucked into a spinning ball, with speed arcs around it.
Canvas drawSpin() {
  Canvas cat(kSize, kSize);
  {
    Canvas part(kSize, kSize);
    curve(part, {9.0f, 24.0f}, {4.0f, 12.0f}, {14.0f, 6.5f}, 2.2f, 1.8f, kFur);
    part.setPaint(Paint::Inside);
    part.fillCircle(14.0f, 6.5f, 2.2f, kStripe);
    addPart(cat, part, kInk);
  }
  {
    Canvas part(kSize, kSize);
    part.polygon({{17.0f, 10.0f}, {20.5f, 2.5f}, {23.0f, 9.0f}}, kFur);
    part.polygon({{23.0f, 12.0f}, {29.5f, 7.5f}, {26.5f, 16.0f}}, kFur);
    part.polygon({{19.0f, 9.0f}, {20.5f, 5.0f}, {21.8f, 8.8f}}, kPink);
    part.polygon({{24.5f, 12.0f}, {28.0f, 9.5f}, {26.2f, 14.0f}}, kPink);
    part.fillEllipse(16.0f, 18.0f, 9.5f, 8.5f, kFur);
    part.setPaint(Paint::Inside);
    part.fillEllipse(14.0f, 24.0f, 9.0f, 4.0f, kFurDark);
    part.fillEllipse(14.0f, 19.5f, 5.0f, 4.0f, kCream);
    part.fillEllipse(16.0f, 11.5f, 5.0f, 1.8f, kFurLight);
    for (float a : {-0.6f, 0.0f, 0.6f})
      part.capsule({16.0f + 8.0f * std::sin(a + 2.6f), 18.0f + 8.0f * std::cos(a + 2.6f)},
                   {16.0f + 6.0f * std::sin(a + 2.6f), 18.0f + 6.0f * std::cos(a + 2.6f)}, 0.6f, kStripe);
    part.setPaint(Paint::Over);
    // Paws tucked in, eyes squeezed happily.
    part.fillCircle(12.0f, 21.0f, 1.8f, kCream);
    part.fillCircle(17.0f, 23.0f, 1.8f, kCream);
    for (int ex : {18, 22}) {
      part.put(ex, 15, kEye);
      part.put(ex + 1, 14, kEye);
      part.put(ex + 2, 15, kEye);
    }
    part.fillRect(22, 17, 2, 1, kPink);
    addPart(cat, part, kInk);
  }
  const Rgba swoosh = withAlpha(kWhite, 170);
  cat.setPaint(Paint::Behind);
  cat.arc(16.0f, 18.0f, 15.0f, 13.5f, 190.0f, 290.0f, swoosh);
  cat.arc(16.0f, 18.0f, 15.0f, 13.5f, 20.0f, 110.0f, swoosh);
  cat.arc(16.0f, 18.0f, 13.0f, 12.0f, 215.0f, 265.0f, withAlpha(kWhite, 110));
  return cat;
}

Pose hurtPose(int frame) {
  Pose p;
  p.face = Face::Hurt;
  p.earDrop = 3.0f;
  p.headBob = frame ? -1.0f : 0.0f;
  p.backFar = {-1.5f, 0.0f};
  p.backNear = {-2.0f, 0.0f};
  p.frontFar = {2.0f, 1.0f};
  p.frontNear = {2.5f, 1.0f};
  p.tailTip = {3.0f, 8.0f};
  return p;
}

}  // namespace

Sheet makeHeroSheet() {
  Sheet sheet("hero", 32);

  Pose idle;
  sheet.add("idle_0", drawCat(idle), kBottomCentre);
  Pose breath;
  breath.bob = 0.6f;
  breath.headBob = 0.6f;
  breath.tailTip = {4.4f, 10.0f};
  sheet.add("idle_1", drawCat(breath), kBottomCentre);

  for (int i = 0; i < 4; ++i) sheet.add("walk_" + std::to_string(i), drawCat(walkPose(i)), kBottomCentre);

  Pose jump;
  jump.bob = -2.0f;
  jump.headBob = -1.0f;
  jump.backFar = {-3.5f, 1.0f};
  jump.backNear = {-4.0f, 0.0f};
  jump.frontFar = {3.0f, 4.0f};
  jump.frontNear = {3.5f, 4.5f};
  jump.tailTip = {3.0f, 6.0f};
  jump.earDrop = 1.0f;
  sheet.add("jump_0", drawCat(jump), kBottomCentre);

  sheet.add("airjump_0", drawSpin(), kBottomCentre);

  sheet.add("damaged_0", drawCat(hurtPose(0)), kBottomCentre);
  // The second hurt frame flashes near-white so the hit reads at a glance.
  Canvas flash = drawCat(hurtPose(1));
  flash.recolor([](Rgba c, int, int) { return mix(c, {255, 236, 236, c.a}, 0.72f); });
  sheet.add("damaged_1", std::move(flash), kBottomCentre);

  // Invulnerable after a hit: a pale, see-through cat, two strengths to blink between.
  for (int i = 0; i < 2; ++i) {
    Canvas ghost = drawCat(idle);
    const float pale = i ? 0.2f : 0.4f;
    const int alpha = i ? 200 : 120;
    ghost.recolor([=](Rgba c, int, int) { return withAlpha(lighter(c, pale), c.a * alpha / 255); });
    sheet.add("recover_" + std::to_string(i), std::move(ghost), kBottomCentre);
  }
  return sheet;
}

}  // namespace artgen
