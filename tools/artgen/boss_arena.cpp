// The boss arena's own pieces: the iron portcullis that bars the way to the
// goal until the boss falls, and the rumble it makes as it winds up.
#include "art.h"
#include "synth.h"

#include <string>

namespace artgen {

namespace {

constexpr Rgba kIron{78, 74, 92};
constexpr Rgba kIronLight{138, 132, 156};
constexpr Rgba kIronDark{44, 40, 54};
constexpr Rgba kRust{150, 84, 52};

// 1 x 4 units: three bars with pointed feet, held by three cross beams and
// riveted; a rusty streak under each rivet so it reads as old dungeon iron.
Canvas portcullis() {
  Canvas c(32, 128);
  Canvas layer(32, 128);
  const int bars[] = {6, 16, 26};
  for (int x : bars) {
    layer.fillRect(x - 2, 0, 5, 118, kIron);
    layer.fillRect(x - 2, 0, 1, 118, kIronLight);
    layer.fillRect(x + 2, 0, 1, 118, kIronDark);
    layer.polygon({{x - 2.5f, 117.0f}, {x + 3.5f, 117.0f}, {x + 0.5f, 127.5f}}, kIron);
  }
  for (int y : {10, 52, 94}) {
    layer.fillRect(1, y, 30, 6, kIron);
    layer.fillRect(1, y, 30, 1, kIronLight);
    layer.fillRect(1, y + 5, 30, 1, kIronDark);
    for (int x : bars) {
      layer.fillCircle(x + 0.5f, y + 3.0f, 1.6f, kIronLight);
      layer.fillRect(x, y + 6, 1, 4, withAlpha(kRust, 200));
    }
  }
  rimmed(c, layer);
  return c;
}

}  // namespace

Sheet makeArenaSheet() {
  Sheet sheet("arena", 32);
  sheet.add("portcullis_0", portcullis(), kBottomCentre);
  return sheet;
}

namespace {

// A chain winding up over a low grind: clicks over a falling rumble.
Sound gateRumble() {
  Sound s(1.3);
  Tone grind = note(Wave::Noise, 0, 1.25, 300, 0.5);
  grind.freqEnd = 120;
  grind.attack = 0.05;
  grind.release = 0.4;
  s.add(grind);
  Tone low = note(Wave::Saw, 0, 1.2, 55, 0.45);
  low.freqEnd = 42;
  low.tremoloHz = 11;
  low.tremoloDepth = 0.5;
  low.release = 0.4;
  s.add(low);
  for (int i = 0; i < 10; ++i) {
    Tone click = note(Wave::Square, 0.05 + i * 0.11, 0.025, 900 - i * 30, 0.25);
    click.duty = 0.2;
    s.add(click);
  }
  s.lowpass(3000);
  return s;
}

}  // namespace

void writeArenaSounds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  Sound s = gateRumble();
  s.normalise(0.8);
  s.save(dir / "gate_rumble.wav");
}

}  // namespace artgen
