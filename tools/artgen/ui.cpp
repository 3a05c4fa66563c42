// Screen furniture, sized in screen pixels (one pixel per unit): the touch
// stick and buttons, 9-slice panels and buttons, HUD icons, the loading bar
// and the picture shown in place of a video advert.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace artgen {

namespace {

// Drawn solid for box backs and the advert's frame, and through withAlpha for the soft shadows
// under the button symbols.
constexpr Rgba kShadow{24, 26, 44};

Canvas stickBase() {
  Canvas c(200, 200);
  c.fillCircle(100, 100, 98, withAlpha(Rgba{20, 24, 44}, 110));
  c.ring(100, 100, 98, 93, withAlpha(kWhite, 130));
  c.ring(100, 100, 58, 56, withAlpha(kWhite, 50));
  for (int i = 0; i < 4; ++i) {
    const float a = i * kPi / 2;
    // Canvas rows count downward, so the sine is negated to make the second arrow point up: at i =
    // 1, dx is about 0 and dy is -1, which puts the tip at (100, 14) and the base corners at (110,
    // 28) and (90, 28).
    const float dx = std::cos(a), dy = -std::sin(a);
    const Pt tip{100 + dx * 86, 100 + dy * 86};
    const Pt l{100 + dx * 72 - dy * 10, 100 + dy * 72 + dx * 10};
    const Pt r{100 + dx * 72 + dy * 10, 100 + dy * 72 - dx * 10};
    c.polygon({tip, l, r}, withAlpha(kWhite, 150));
  }
  return c;
}

Canvas stickKnob() {
  Canvas c(90, 90);
  c.fillCircle(45, 45, 44, withAlpha(Rgba{60, 70, 110}, 230));
  c.fillCircle(45, 45, 40, withAlpha(Rgba{222, 228, 246}, 235));
  c.setPaint(Paint::Inside);
  // The darker circle has to go first: the lighter one sits 9 pixels higher and covers all of it
  // but a crescent along the bottom, which reads as shade.
  c.fillCircle(45, 52, 36, withAlpha(Rgba{180, 188, 216}, 255));
  c.fillCircle(45, 43, 36, withAlpha(Rgba{222, 228, 246}, 255));
  c.fillEllipse(33, 27, 12, 7, withAlpha(kWhite, 200));
  c.setPaint(Paint::Over);
  return c;
}

// A translucent round button with a bright rim; the symbol goes on top.
Canvas roundButton(int size, Rgba tone) {
  Canvas c(size, size);
  const float m = size / 2.0f;
  // Radii are steps in from half the size, so the rim stays four pixels wide at any size: 140
  // gives a disc of 69 and a face of 65, 80 gives 39 and 35. Sizes must stay above 26, or the
  // arc's inner radius is no longer positive.
  c.fillCircle(m, m, m - 1, withAlpha(darker(tone, 0.5f), 150));
  c.fillCircle(m, m, m - 5, withAlpha(tone, 170));
  c.ring(m, m, m - 1, m - 5, withAlpha(kWhite, 190));
  c.arc(m, m, m - 9, m - 13, 100, 160, withAlpha(kWhite, 110));
  return c;
}

Canvas jumpButton() {
  Canvas c = roundButton(140, Rgba{70, 150, 230});
  c.polygon({{70, 30}, {104, 70}, {36, 70}}, withAlpha(kShadow, 110));
  c.polygon({{70, 26}, {102, 64}, {38, 64}}, kWhite);
  // The shaft starts two rows above the arrowhead's base at 64, so the two white shapes join
  // without a gap.
  c.fillRect(58, 62, 24, 48, kWhite);
  c.fillRect(58, 108, 24, 4, withAlpha(kShadow, 110));
  return c;
}

// Every offset and radius is a multiple of s, so the paw keeps its shape at any size. At s = 44
// the outer toes reach about 36 pixels sideways, well within the fire button's 65-pixel face.
void drawPaw(Canvas& c, float cx, float cy, float s, Rgba col) {
  c.fillEllipse(cx, cy + s * 0.35f, s * 0.55f, s * 0.42f, col);
  c.fillEllipse(cx - s * 0.62f, cy - s * 0.22f, s * 0.2f, s * 0.26f, col);
  c.fillEllipse(cx - s * 0.24f, cy - s * 0.55f, s * 0.2f, s * 0.27f, col);
  c.fillEllipse(cx + s * 0.24f, cy - s * 0.55f, s * 0.2f, s * 0.27f, col);
  c.fillEllipse(cx + s * 0.62f, cy - s * 0.22f, s * 0.2f, s * 0.26f, col);
}

Canvas fireButton() {
  Canvas c = roundButton(140, Rgba{236, 110, 46});
  // The shadow goes down first, two pixels right and four down, so the white paw leaves only its
  // lower right edges showing.
  drawPaw(c, 72, 74, 44, withAlpha(kShadow, 110));
  drawPaw(c, 70, 70, 44, kWhite);
  return c;
}

Canvas pauseButton() {
  Canvas c = roundButton(80, Rgba{110, 116, 150});
  // The bars must move as a pair: they leave 28 pixels free on either side of the 80-pixel button.
  c.fillRect(28, 24, 9, 32, kWhite);
  c.fillRect(43, 24, 9, 32, kWhite);
  return c;
}

// 9-slice friendly: everything that changes lies within `inset` of an edge,
// and the middle rows and columns are uniform, so any stretch looks right.
Canvas slicedBox(int w, int h, float radius, int border, Rgba edge, Rgba fill, int inset) {
  Canvas c(w, h);
  // Each box is inset and loses the same amount of radius, which keeps the corners concentric. The
  // panel's radii run 14, 13, 10, with the fill starting at 4 and 56 pixels wide.
  c.roundRect(0, 0, w, h, radius, kShadow);
  c.roundRect(1, 1, w - 2, h - 2, radius - 1, edge);
  c.roundRect(1 + border, 1 + border, w - 2 - 2 * border, h - 2 - 2 * border, radius - 1 - border, fill);
  // A lit top and a shaded bottom, kept to the rows the slices never stretch.
  const int shade = std::min(inset - border - 1, 3);
  // Only exact fill pixels change, so edge and fill must differ or the rim would be shaded too.
  // For the 64-pixel panel shade is min(12, 3) = 3: rows 4 to 6 turn lighter and rows 57 to 59
  // darker. An inset of border + 1 or less gives no shading.
  c.recolor([=](Rgba col, int, int y) {
    if (col != fill) return col;
    if (y < 1 + border + shade) return lighter(fill, 0.2f);
    if (y >= h - 1 - border - shade) return darker(fill, 0.2f);
    return col;
  });
  return c;
}

Canvas coinIcon() {
  Canvas c(48, 48);
  drawCoinFace(c, 24, 24, 20, 21, false);
  c.outline(kInk);
  c.outline(kInk);
  return c;
}

Canvas heartIcon() {
  Canvas c(48, 48);
  drawHeart(c, 24, 25, 38, kHeart);
  c.outline(kInk);
  c.outline(kInk);
  return c;
}

Canvas loadingBack() {
  Canvas c(256, 24);
  c.roundRect(0, 0, 256, 24, 12, kShadow);
  c.roundRect(2, 2, 252, 20, 10, Rgba{58, 62, 98});
  c.setPaint(Paint::Inside);
  c.fillRect(0, 2, 256, 3, Rgba{40, 42, 70});
  c.setPaint(Paint::Over);
  return c;
}

Canvas loadingFill() {
  // Same size as the back, so drawn over it and cropped from the right it fills up.
  Canvas c(256, 24);
  // One pixel further in than the back's trough, so a thin line of the trough shows all round.
  // This flat shape only sets the outline; the gradient then covers the same rows.
  c.roundRect(3, 3, 250, 18, 9, Rgba{255, 210, 80});
  c.setPaint(Paint::Inside);
  c.verticalGradient(0, 3, 256, 18, Rgba{255, 232, 120}, Rgba{236, 130, 36});
  c.fillRect(0, 5, 256, 2, withAlpha(kWhite, 150));
  c.setPaint(Paint::Over);
  return c;
}

// 5 x 7 capitals for the advert's words.
const char* glyph(char ch) {
  // Seven rows of five run together, so a string must be exactly 35 characters: drawText reads
  // indexes 0 to 34 without checking the length. Row 1, column 2 of the T is index 7. A character
  // with no case draws nothing but still takes up its width.
  switch (ch) {
    case 'A': return " ### #   ##   #######   ##   ##   #";
    case 'D': return "#### #   ##   ##   ##   ##   ##### ";
    case 'E': return "######    #    #### #    #    #####";
    case 'N': return "#   ###  ## # ##  ###   ##   ##   #";
    case 'R': return "#### #   ##   ##### # #  #  # #   #";
    case 'S': return " #####    #     ###     #    ##### ";
    case 'T': return "#####  #    #    #    #    #    #  ";
    case 'U': return "#   ##   ##   ##   ##   ##   # ### ";
    case '!': return "  #    #    #    #    #         #  ";
    default: return "                                   ";
  }
}

void drawText(Canvas& c, int x, int y, int scale, std::string_view text, Rgba col, Rgba shadow) {
  // The whole word's shadow is laid before any letter, so no shadow falls across a neighbouring
  // letter. The offset is 3 pixels at scale 5 and 2 at scales 3 and 2.
  for (int pass = 0; pass < 2; ++pass) {
    const int off = pass == 0 ? scale / 2 + 1 : 0;
    int pen = x;
    for (char ch : text) {
      const char* g = glyph(ch);
      for (int row = 0; row < 7; ++row)
        for (int colm = 0; colm < 5; ++colm)
          if (g[row * 5 + colm] == '#')
            c.fillRect(pen + colm * scale + off, y + row * scale + off, scale, scale, pass == 0 ? shadow : col);
      // Five columns and a blank one. "TUNA" at scale 5 advances 4 x 30 = 120 pixels, so from x =
      // 184 it stays inside the 320-pixel picture.
      pen += 6 * scale;
    }
  }
}

Canvas videoPanel() {
  // A made-up advert for cat treats: sunburst, a big fish and the slogan.
  Canvas c(320, 180);
  c.verticalGradient(0, 0, 320, 180, Rgba{255, 150, 120}, Rgba{250, 214, 120});
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      // The angle around the fish's middle is cut into 20 wedges, and the even ones are whitened:
      // an angle of 0.1 falls in wedge 10 and is lit, 0.4 falls in wedge 11 and is not.
      const float a = std::atan2(y - 96.0f, x - 92.0f);
      if (static_cast<int>(std::floor((a + kPi) / (kPi / 10))) % 2 == 0) c.plot(x, y, withAlpha(kWhite, 50));
    }
  // The fish.
  const Rgba fish{90, 170, 230};
  // The fish gets a canvas of its own so that the outline follows its silhouette; on the main
  // canvas the gradient already fills every pixel.
  Canvas f(320, 180);
  f.polygon({{130, 96}, {164, 66}, {160, 126}}, darker(fish, 0.15f));
  f.fillEllipse(92, 96, 50, 32, fish);
  f.setPaint(Paint::Inside);
  f.fillEllipse(92, 116, 50, 14, Rgba{220, 240, 252});
  f.setPaint(Paint::Over);
  f.polygon({{80, 66}, {104, 52}, {112, 70}}, darker(fish, 0.2f));
  f.fillCircle(64, 88, 8, kWhite);
  f.fillCircle(62, 89, 4, kInk);
  f.capsule({46, 104}, {56, 106}, 1.5f, kInk);
  for (int i = 0; i < 3; ++i) f.arc(96 + i * 12.0f, 96, 22, 19, -40, 40, darker(fish, 0.2f));
  f.outline(kInk);
  f.outline(kInk);
  c.blit(f, 0, 0);
  drawText(c, 184, 50, 5, "TUNA", kWhite, Rgba{150, 40, 60});
  drawText(c, 180, 106, 3, "TREATS!", Rgba{255, 246, 200}, Rgba{150, 40, 60});
  // "AD" badge and a frame.
  c.roundRect(268, 8, 44, 26, 6, Rgba{40, 40, 60});
  // The shadow has the badge's own colour and so disappears into it; change both together.
  drawText(c, 275, 14, 2, "AD", kWhite, Rgba{40, 40, 60});
  for (int i = 0; i < 4; ++i) {
    c.fillRect(0, i, 320, 1, kShadow);
    c.fillRect(0, 179 - i, 320, 1, kShadow);
    c.fillRect(i, 0, 1, 180, kShadow);
    c.fillRect(319 - i, 0, 1, 180, kShadow);
  }
  return c;
}

}  // namespace

Sheet makeUiSheet() {
  Sheet sheet("ui", 1);
  sheet.add("stick_base", stickBase(), kCentre);
  sheet.add("stick_knob", stickKnob(), kCentre);
  sheet.add("button_jump", jumpButton(), kCentre);
  sheet.add("button_fire", fireButton(), kCentre);
  sheet.add("button_pause", pauseButton(), kCentre);
  // The last number only limits the shading and is not passed to the sheet, so whatever stretches
  // these boxes must use matching slice borders. It also has to exceed the corner radius, as 16
  // does 14 and 12 does 11.
  sheet.add("panel", slicedBox(64, 64, 14, 3, Rgba{250, 226, 170}, Rgba{52, 58, 98}, 16), kCentre);
  sheet.add("button", slicedBox(64, 32, 11, 2, Rgba{255, 244, 214}, Rgba{242, 150, 52}, 12), kCentre);
  // The next level to play in the level lists: green where the others are orange.
  sheet.add("button_next", slicedBox(64, 32, 11, 2, Rgba{236, 255, 214}, Rgba{88, 186, 64}, 12), kCentre);
  sheet.add("icon_coin", coinIcon(), kCentre);
  sheet.add("icon_heart", heartIcon(), kCentre);
  sheet.add("loading_bar_back", loadingBack(), kCentre);
  sheet.add("loading_bar_fill", loadingFill(), kCentre);
  sheet.add("video_panel", videoPanel(), kCentre);
  return sheet;
}

}  // namespace artgen
