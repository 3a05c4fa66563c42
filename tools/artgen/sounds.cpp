// The game's sound effects, each a short recipe of synthesised tones.
#include "art.h"
#include "synth.h"

#include <functional>
#include <string>

namespace artgen {

namespace {

// Equal-tempered notes used by the jingles.
constexpr double kC4 = 261.63, kG4 = 392.00, kC5 = 523.25, kE5 = 659.25, kG5 = 783.99, kA5 = 880.00;
constexpr double kB5 = 987.77, kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98;


// Starts from note(), so attack, release, duty and seed keep Tone's defaults until a recipe
// overrides them. The glide is exponential: halfway through 240 to 640 Hz the pitch is about 392,
// not 440. An end of 0 holds the start pitch.
Tone sweep(Wave w, double start, double length, double from, double to, double volume) {
  Tone t = note(w, start, length, from, volume);
  t.freqEnd = to;
  return t;
}

Sound jump() {
  Sound s(0.2);
  Tone t = sweep(Wave::Square, 0, 0.2, 240, 640, 0.5);
  t.duty = 0.25;
  t.release = 0.08;
  s.add(t);
  return s;
}

Sound airJump() {
  Sound s(0.3);
  Tone a = sweep(Wave::Square, 0, 0.12, 380, 900, 0.45);
  a.duty = 0.125;
  s.add(a);
  // Starts at 0.09, before the first chirp ends at 0.12, so the two overlap. It ends at 0.29,
  // inside the 0.3 s buffer; add() drops whatever runs past the end.
  Tone b = sweep(Wave::Square, 0.09, 0.2, 520, 1300, 0.4);
  b.duty = 0.25;
  b.release = 0.1;
  s.add(b);
  Tone whoosh = sweep(Wave::Noise, 0, 0.3, 3000, 9000, 0.18);
  whoosh.attack = 0.05;
  whoosh.release = 0.2;
  s.add(whoosh);
  return s;
}

Sound coin() {
  Sound s(0.35);
  s.add(note(Wave::Square, 0, 0.07, kB5, 0.4));
  // Starts as the first note stops, at 0.07, and the decay of 8 brings it down to about a ninth of
  // its level by its end.
  Tone hi = note(Wave::Square, 0.07, 0.28, kE6, 0.4);
  hi.decay = 8;
  hi.release = 0.08;
  s.add(hi);
  return s;
}

Sound heart() {
  Sound s(0.5);
  const double notes[] = {kC5, kE5, kG5, kC6};
  for (int i = 0; i < 4; ++i) {
    // Notes start 0.07 s apart but the first three last 0.09, so each runs into the next. The
    // fourth starts at 0.21 and rings until 0.46.
    Tone t = note(Wave::Triangle, i * 0.07, i == 3 ? 0.25 : 0.09, notes[i], 0.6);
    t.decay = i == 3 ? 6 : 0;
    s.add(t);
    Tone sparkle = note(Wave::Square, i * 0.07, 0.06, notes[i] * 2, 0.12);
    sparkle.duty = 0.125;
    s.add(sparkle);
  }
  return s;
}

Sound hurt() {
  Sound s(0.32);
  Tone t = sweep(Wave::Saw, 0, 0.3, 520, 140, 0.5);
  t.vibratoHz = 30;
  // Depth is a fraction of the starting pitch, so the wobble stays at 41.6 Hz either way (0.08 x
  // 520) even as the tone falls to 140.
  t.vibratoDepth = 0.08;
  t.release = 0.1;
  s.add(t);
  Tone crunch = sweep(Wave::Noise, 0, 0.12, 6000, 1500, 0.3);
  crunch.decay = 15;
  s.add(crunch);
  return s;
}

Sound death() {
  Sound s(1.0);
  Tone fall = sweep(Wave::Square, 0.05, 0.9, 660, 70, 0.45);
  fall.vibratoHz = 10;
  fall.vibratoDepth = 0.06;
  fall.release = 0.3;
  s.add(fall);
  Tone under = sweep(Wave::Triangle, 0.05, 0.9, 330, 45, 0.4);
  under.release = 0.3;
  s.add(under);
  s.add(note(Wave::Square, 0, 0.06, kC5, 0.35));
  return s;
}

Sound shoot() {
  Sound s(0.14);
  Tone zap = sweep(Wave::Square, 0, 0.13, 1100, 280, 0.4);
  zap.duty = 0.25;
  zap.release = 0.05;
  s.add(zap);
  Tone puff = sweep(Wave::Noise, 0, 0.05, 8000, 3000, 0.2);
  s.add(puff);
  return s;
}

Sound shootBig() {
  Sound s(0.42);
  Tone boom = sweep(Wave::Saw, 0, 0.4, 520, 90, 0.45);
  boom.release = 0.15;
  s.add(boom);
  Tone body = sweep(Wave::Square, 0, 0.3, 260, 60, 0.3);
  s.add(body);
  Tone roar = sweep(Wave::Noise, 0, 0.4, 4000, 600, 0.35);
  roar.decay = 5;
  s.add(roar);
  // Has to follow the last add(), because the filter only touches what is already mixed.
  s.lowpass(5000);
  return s;
}

Sound charge() {
  // Loops seamlessly: every tone completes whole cycles (and whole vibrato
  // and tremolo cycles) in the half second, and there are no fades.
  Sound s(0.5);
  Tone hum = note(Wave::Square, 0, 0.5, 220, 0.25);
  // The default fades would dip the level at each repeat. A lowpass() would upset the join too,
  // since it starts from silence.
  hum.attack = hum.release = 0;
  hum.vibratoHz = 8;
  hum.vibratoDepth = 0.03;
  s.add(hum);
  Tone buzz = note(Wave::Saw, 0, 0.5, 440, 0.16);
  buzz.attack = buzz.release = 0;
  buzz.tremoloHz = 8;
  buzz.tremoloDepth = 0.6;
  s.add(buzz);
  Tone shimmer = note(Wave::Sine, 0, 0.5, 1320, 0.12);
  shimmer.attack = shimmer.release = 0;
  // Two swings fit in the half second, each from full level down to silence and back.
  shimmer.tremoloHz = 4;
  shimmer.tremoloDepth = 1.0;
  s.add(shimmer);
  return s;
}

Sound impact() {
  Sound s(0.18);
  Tone crack = sweep(Wave::Noise, 0, 0.17, 7000, 1200, 0.5);
  crack.decay = 18;
  s.add(crack);
  Tone thump = sweep(Wave::Square, 0, 0.1, 160, 60, 0.4);
  s.add(thump);
  s.lowpass(6000);
  return s;
}

Sound stomp() {
  Sound s(0.2);
  Tone squish = sweep(Wave::Square, 0, 0.08, 420, 120, 0.45);
  squish.duty = 0.3;
  s.add(squish);
  Tone boing = sweep(Wave::Triangle, 0.05, 0.14, 300, 700, 0.5);
  boing.release = 0.06;
  s.add(boing);
  Tone pop = sweep(Wave::Noise, 0, 0.04, 5000, 2000, 0.25);
  s.add(pop);
  return s;
}

Sound blockBump() {
  Sound s(0.14);
  Tone knock = sweep(Wave::Triangle, 0, 0.13, 190, 110, 0.7);
  knock.decay = 12;
  s.add(knock);
  Tone click = sweep(Wave::Noise, 0, 0.03, 3000, 1000, 0.2);
  s.add(click);
  return s;
}

Sound blockBreak() {
  Sound s(0.4);
  for (int i = 0; i < 4; ++i) {
    // Each burst is lower and quieter than the last: 5000, 4300, 3600, 2900 Hz at 0.45 down to
    // 0.24. They overlap, so each gets its own seed and draws different noise values.
    Tone bit = sweep(Wave::Noise, i * 0.06, 0.16, 5000 - i * 700, 900, 0.45 - i * 0.07);
    bit.seed = 3 + i;
    bit.decay = 14;
    s.add(bit);
  }
  Tone thud = sweep(Wave::Square, 0, 0.15, 120, 50, 0.35);
  s.add(thud);
  s.lowpass(5500);
  return s;
}

Sound checkpoint() {
  Sound s(0.6);
  Tone a = note(Wave::Triangle, 0, 0.3, kG5, 0.5);
  a.decay = 5;
  s.add(a);
  Tone b = note(Wave::Triangle, 0.12, 0.45, kC6, 0.55);
  b.decay = 4;
  b.release = 0.15;
  s.add(b);
  Tone bell = note(Wave::Sine, 0.12, 0.45, kG6, 0.2);
  bell.decay = 7;
  s.add(bell);
  return s;
}

Sound victory() {
  // A short fanfare: up the chord, then a held top note over a bass line.
  Sound s(1.7);
  struct Step {
    double at, len, freq;
  };
  const Step melody[] = {{0.00, 0.12, kC5}, {0.13, 0.12, kE5}, {0.26, 0.12, kG5}, {0.39, 0.22, kC6},
                         {0.65, 0.12, kA5}, {0.78, 0.12, kB5}, {0.91, 0.75, kC6}};
  for (const Step& m : melody) {
    Tone t = note(Wave::Square, m.at, m.len, m.freq, 0.3);
    t.release = 0.04;
    // Only the closing note, at 0.75 s, is long enough to get vibrato and the slow fade.
    if (m.len > 0.5) {
      t.vibratoHz = 6;
      t.vibratoDepth = 0.01;
      t.release = 0.3;
    }
    s.add(t);
    Tone echo = note(Wave::Triangle, m.at, m.len, m.freq * 2, 0.12);
    echo.release = m.len * 0.5;
    s.add(echo);
  }
  // The roots change with the melody's first, fourth, fifth and last notes. kG4 / 2 is an octave
  // down, 196 Hz, and 1.125 raises that a whole tone to 220.5.
  const Step bass[] = {{0.00, 0.36, kC4}, {0.39, 0.24, kG4 / 2}, {0.65, 0.24, kG4 / 2 * 1.125}, {0.91, 0.75, kC4}};
  for (const Step& b : bass) {
    Tone t = note(Wave::Triangle, b.at, b.len, b.freq, 0.5);
    t.release = 0.08;
    s.add(t);
  }
  return s;
}

Sound click() {
  Sound s(0.04);
  Tone t = sweep(Wave::Square, 0, 0.035, 2200, 1600, 0.5);
  // The default fades total 0.034 s and would leave almost none of this 0.035 s tone at full
  // level; these leave 0.014.
  t.attack = 0.001;
  t.release = 0.02;
  s.add(t);
  return s;
}

}  // namespace

// Creates the folder if needed, then renders the recipes one by one. A failed save throws, so the
// recipes after it are not written.
void writeSounds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::pair<const char*, std::function<Sound()>> recipes[] = {
      {"jump", jump},           {"airjump", airJump},       {"coin", coin},
      {"heart", heart},         {"hurt", hurt},             {"death", death},
      {"shoot", shoot},         {"shoot_big", shootBig},    {"charge", charge},
      {"impact", impact},       {"stomp", stomp},           {"block_bump", blockBump},
      {"block_break", blockBreak}, {"checkpoint", checkpoint}, {"victory", victory},
      {"click", click},
  };
  for (const auto& [name, make] : recipes) {
    Sound s = make();
    // Volumes inside a recipe only set the balance between its tones, since the peak is rescaled
    // here. Scaling comes after any lowpass(), which changes the peak. The std::string makes this
    // compare text rather than pointers.
    s.normalise(std::string(name) == "click" ? 0.5 : 0.8);
    s.save(dir / (std::string(name) + ".wav"));
  }
}

}  // namespace artgen
