// Sounds of the platforms and flyers: the pad's spring, the cloud's puff,
// the portal's whoosh, and the flyers' warnings (each plays as the attack
// winds up, so the ear gets the telegraph too) and the bomb's burst.
#include "art.h"
#include "synth.h"

#include <functional>
#include <string>

namespace artgen {

namespace {

// Builds an ordinary note at the from pitch and then sets its end pitch. Callers adjust duty,
// vibrato and the rest on the returned copy before adding it.
Tone sweep(Wave w, double start, double length, double from, double to, double volume) {
  Tone t = note(w, start, length, from, volume);
  t.freqEnd = to;
  return t;
}

Sound bounce() {
  Sound s(0.35);
  Tone boing = sweep(Wave::Square, 0, 0.3, 180, 720, 0.5);
  boing.duty = 0.25;
  boing.vibratoHz = 22;
  boing.vibratoDepth = 0.08;
  boing.release = 0.12;
  s.add(boing);
  return s;
}

Sound puff() {
  Sound s(0.5);
  Tone air = sweep(Wave::Noise, 0, 0.5, 1800, 500, 0.5);
  air.attack = 0.06;
  air.release = 0.3;
  s.add(air);
  s.lowpass(2500);
  return s;
}

Sound teleport() {
  Sound s(0.6);
  Tone up = sweep(Wave::Triangle, 0, 0.55, 300, 1600, 0.5);
  up.vibratoHz = 14;
  up.vibratoDepth = 0.05;
  up.release = 0.2;
  s.add(up);
  // Starts 0.1 after the main sweep and ends with it at 0.55.
  Tone shimmer = sweep(Wave::Square, 0.1, 0.45, 900, 2400, 0.15);
  shimmer.duty = 0.125;
  shimmer.tremoloHz = 20;
  shimmer.tremoloDepth = 0.8;
  s.add(shimmer);
  return s;
}

Sound buzz() {
  Sound s(0.6);
  Tone b = note(Wave::Saw, 0, 0.55, 190, 0.4);
  b.freqEnd = 260;
  b.tremoloHz = 30;
  b.tremoloDepth = 0.5;
  b.release = 0.1;
  s.add(b);
  return s;
}

Sound chargeEye() {
  Sound s(0.7);
  Tone rise = sweep(Wave::Sine, 0, 0.6, 220, 880, 0.5);
  rise.tremoloHz = 12;
  rise.tremoloDepth = 0.4;
  s.add(rise);
  // The zap begins at 0.55, just before the rise ends at 0.6, so there is no gap between them. It
  // is over at 0.67, inside the 0.7 given to the sound.
  Tone zap = sweep(Wave::Square, 0.55, 0.12, 900, 300, 0.4);
  zap.duty = 0.25;
  s.add(zap);
  return s;
}

Sound lanternHum() {
  Sound s(0.8);
  Tone hum = note(Wave::Triangle, 0, 0.7, 330, 0.45);
  hum.freqEnd = 495;
  hum.vibratoHz = 6;
  hum.vibratoDepth = 0.04;
  s.add(hum);
  // Overlaps the last 0.02 of the hum and ends at 0.78, within the 0.8 of the sound.
  Tone drop = sweep(Wave::Square, 0.68, 0.1, 1200, 500, 0.3);
  drop.duty = 0.125;
  s.add(drop);
  return s;
}

Sound boom() {
  Sound s(0.7);
  Tone blast = sweep(Wave::Noise, 0, 0.65, 3000, 200, 0.7);
  blast.decay = 5;
  blast.release = 0.2;
  s.add(blast);
  // The thump lasts 0.3 against 0.65 for the noise, so it weighs on the start and leaves the tail
  // to the blast.
  Tone thump = sweep(Wave::Sine, 0, 0.3, 120, 40, 0.6);
  s.add(thump);
  s.lowpass(3000);
  return s;
}

}  // namespace

void writeCastSounds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  // The name in each row becomes the file name, as in charge_eye.wav, so renaming one changes the
  // output and a new sound needs its own row.
  const std::pair<const char*, std::function<Sound()>> recipes[] = {
      {"bounce", bounce}, {"puff", puff},       {"teleport", teleport}, {"buzz", buzz},
      {"charge_eye", chargeEye}, {"lantern", lanternHum}, {"boom", boom},
  };
  for (const auto& [name, make] : recipes) {
    Sound s = make();
    // Levels are set once all the tones are in and before saving, with the same target of 0.8 for
    // each sound.
    s.normalise(0.8);
    s.save(dir / (std::string(name) + ".wav"));
  }
}

}  // namespace artgen
