// The game's music: one bright chiptune loop (C major, 140 beats a minute,
// 16 bars). Lead, bass, arpeggio and drums are tones of the sound-effect
// synthesiser; every note ends inside the loop, so it repeats without a seam.
#include "art.h"
#include "synth.h"

#include <cmath>
#include <vector>

namespace artgen {

namespace {

constexpr double kBeat = 60.0 / 140.0;
constexpr double kEighth = kBeat / 2;
constexpr double kBar = kBeat * 4;
constexpr int kBars = 16;

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A melody note: MIDI number (0 rests) and length in eighths.
struct Note {
  int midi;
  int eighths;
};

// Two eight-bar halves: the tune over C G Am F twice, then a lift over
// F G Em Am / F G C C that falls back to the opening.
const Note kLead[] = {
    {76, 2}, {79, 2}, {84, 3}, {83, 1},             // C
    {79, 2}, {74, 2}, {79, 2}, {83, 2},             // G
    {84, 3}, {83, 1}, {81, 2}, {76, 2},             // Am
    {77, 2}, {81, 2}, {79, 2}, {77, 1}, {76, 1},    // F
    {76, 2}, {79, 2}, {84, 2}, {88, 2},             // C
    {86, 3}, {84, 1}, {83, 2}, {79, 2},             // G
    {81, 2}, {84, 2}, {83, 2}, {81, 2},             // Am
    {77, 2}, {81, 1}, {79, 1}, {79, 4},             // F
    {81, 1}, {81, 1}, {84, 2}, {81, 2}, {77, 2},    // F
    {83, 1}, {83, 1}, {86, 2}, {83, 2}, {79, 2},    // G
    {79, 2}, {83, 2}, {88, 3}, {86, 1},             // Em
    {84, 2}, {83, 2}, {81, 4},                      // Am
    {77, 1}, {79, 1}, {81, 2}, {84, 2}, {81, 2},    // F
    {79, 1}, {81, 1}, {83, 2}, {86, 2}, {83, 2},    // G
    {84, 2}, {79, 2}, {76, 2}, {79, 2},             // C
    {84, 4}, {0, 4},                                // C
};

// Each bar's chord: root (bass octave) and the tones the arpeggio walks.
struct Chord {
  int root;
  int tones[3];
};
constexpr Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}},
    kEm{40, {59, 64, 67}};
const Chord kChords[kBars] = {kC, kG, kAm, kF, kC, kG, kAm, kF, kF, kG, kEm, kAm, kF, kG, kC, kC};


void lead(Sound& s) {
  double at = 0;
  for (const Note& n : kLead) {
    const double len = n.eighths * kEighth;
    if (n.midi > 0) {
      Tone t = note(Wave::Square, at, len * 0.92, hz(n.midi), 0.2);
      t.duty = 0.25;
      t.attack = 0.006;
      t.release = 0.05;
      t.decay = 1.2;
      // Long notes sing a little.
      if (n.eighths >= 3) {
        t.vibratoHz = 5.5;
        t.vibratoDepth = 0.006;
      }
      s.add(t);
      // A soft echo an octave down fattens the lead.
      Tone under = t;
      under.freq = hz(n.midi - 12);
      under.duty = 0.5;
      under.volume = 0.06;
      s.add(under);
    }
    at += len;
  }
}

void bassAndArpeggio(Sound& s) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    const double start = bar * kBar;
    // Bass: root and octave on eighths.
    for (int i = 0; i < 8; ++i) {
      Tone b = note(Wave::Triangle, start + i * kEighth, kEighth * 0.85, hz(c.root + (i % 2 ? 12 : 0)), 0.32);
      b.release = 0.03;
      s.add(b);
    }
    // Arpeggio: up and down the chord an octave higher, on sixteenths.
    static const int walk[] = {0, 1, 2, 1};
    for (int i = 0; i < 16; ++i) {
      Tone a = note(Wave::Square, start + i * kEighth / 2, kEighth / 2 * 0.8, hz(c.tones[walk[i % 4]] + 12), 0.05);
      a.duty = 0.125;
      a.attack = 0.002;
      a.release = 0.02;
      a.decay = 6;
      s.add(a);
    }
  }
}

void drums(Sound& s) {
  std::uint32_t seed = 7;
  for (int bar = 0; bar < kBars; ++bar)
    for (int beat = 0; beat < 4; ++beat) {
      const double at = bar * kBar + beat * kBeat;
      if (beat % 2 == 0) {
        Tone kick = note(Wave::Sine, at, 0.14, 150, 0.45);
        kick.freqEnd = 45;
        kick.attack = 0.002;
        kick.release = 0.04;
        kick.decay = 12;
        s.add(kick);
      } else {
        Tone snare = note(Wave::Noise, at, 0.12, 7000, 0.16);
        snare.attack = 0.001;
        snare.decay = 28;
        snare.seed = seed++;
        s.add(snare);
      }
      // Closed hat on the off-beat; the last beat of each half rolls in.
      const bool roll = bar % 8 == 7 && beat == 3;
      for (int h = 0; h < (roll ? 4 : 1); ++h) {
        const double start = roll ? at + h * kBeat / 4 : at + kEighth;
        Tone hat = note(Wave::Noise, start, 0.03, 14000, roll ? 0.05 : 0.04);
        hat.attack = 0.001;
        hat.release = 0.015;
        hat.seed = seed++;
        s.add(hat);
      }
    }
}

}  // namespace

void writeMusic(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  Sound s(kBars * kBar);
  lead(s);
  bassAndArpeggio(s);
  drums(s);
  s.lowpass(9000);
  s.normalise(0.7);
  s.save(dir / "theme.wav");
}

}  // namespace artgen
