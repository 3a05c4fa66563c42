// The eight place themes the music switcher plays: intro, grassland,
// jungle, mushroom, desert, ice-land, dungeon and boss. Each is a short
// chord loop with a melody drawn from its own seeded generator, so every
// theme is distinct and the same on every run. Bars are added until a loop
// lasts at least 30 s; every note ends inside the loop, so it repeats
// without a seam. They are written as Ogg Vorbis to keep them small.
#include "art.h"
#include "ogg.h"
#include "synth.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

namespace {

constexpr double kShortestLoop = 30.0;  // seconds

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

enum class Beat { Gentle, March, Tribal, Sparse, Driving, None };

struct Theme {
  const char* file;
  double bpm;
  int root;                  // MIDI note of the key's tonic, lead octave
  std::vector<int> scale;    // semitones above the tonic
  std::vector<int> chords;   // scale degree (0-based) of each bar's chord root
  Wave lead;
  double duty;               // square lead only
  Wave bass;
  bool bassEighths;          // walking eighths, else held roots
  bool arpeggio;             // sixteenth-note chord walk
  Beat beat;
  double vibrato;            // lead vibrato depth (fraction)
  double leadDecay;          // per second
  std::uint32_t seed;
  double cutoff;             // low-pass, Hz
};

const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kLydian{0, 2, 4, 6, 7, 9, 11};
const std::vector<int> kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};
const std::vector<int> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

const Theme kThemes[] = {
    {"intro.ogg", 112, 72, kMajor, {0, 5, 3, 4, 0, 5, 1, 4}, Wave::Square, 0.25, Wave::Triangle, true, true, Beat::Gentle, 0.005, 1.0, 11, 8000},
    {"grassland.ogg", 132, 67, kMajor, {0, 3, 0, 4, 5, 3, 4, 0}, Wave::Square, 0.5, Wave::Triangle, true, true, Beat::March, 0.004, 1.4, 23, 8500},
    {"jungle.ogg", 118, 69, kDorian, {0, 3, 0, 6, 0, 3, 4, 0}, Wave::Triangle, 0.5, Wave::Triangle, true, false, Beat::Tribal, 0.0, 5.0, 37, 7000},
    {"mushroom.ogg", 100, 65, kLydian, {0, 1, 0, 1, 3, 4, 1, 0}, Wave::Sine, 0.5, Wave::Sine, false, true, Beat::Gentle, 0.012, 0.8, 41, 6000},
    {"desert.ogg", 96, 64, kPhrygianDominant, {0, 1, 0, 1, 6, 5, 1, 0}, Wave::Saw, 0.5, Wave::Triangle, false, false, Beat::Sparse, 0.01, 1.0, 53, 5000},
    {"iceland.ogg", 90, 74, kMinor, {0, 5, 2, 6, 0, 5, 3, 4}, Wave::Sine, 0.5, Wave::Sine, false, true, Beat::None, 0.006, 2.5, 67, 9000},
    {"dungeon.ogg", 84, 60, kHarmonicMinor, {0, 5, 3, 4, 0, 5, 1, 4}, Wave::Square, 0.125, Wave::Square, false, false, Beat::Sparse, 0.0, 1.6, 71, 3500},
    {"boss.ogg", 160, 64, kHarmonicMinor, {0, 0, 5, 4, 0, 0, 5, 6}, Wave::Saw, 0.5, Wave::Square, true, true, Beat::Driving, 0.008, 1.2, 89, 7000},
};

// A small deterministic generator (the same sequence everywhere).
struct Lcg {
  std::uint32_t state;
  std::uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

// The MIDI note of scale step `step` (any integer; 7 steps an octave).
int noteOf(const Theme& t, int step) {
  const int n = static_cast<int>(t.scale.size());
  int octave = step >= 0 ? step / n : -((-step + n - 1) / n);
  return t.root + octave * 12 + t.scale[step - octave * n];
}

// Rhythms of one bar in eighths; each sums to 8.
const std::vector<std::vector<int>> kRhythms{
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 4}, {4, 2, 2}, {2, 2, 4}, {1, 1, 1, 1, 2, 2}, {3, 3, 2}};

struct Note {
  int step;  // scale step; below -100 rests
  int eighths;
};

// A phrase of four bars, answered by a varied repeat: the rhythm of each
// bar is kept, the pitches walk by steps toward the bar's chord tones, and
// the last bar of the loop lands on the tonic.
std::vector<std::vector<Note>> melody(const Theme& t, int bars, Lcg& rng) {
  std::vector<std::vector<int>> rhythm(4);
  for (auto& r : rhythm) r = kRhythms[rng.below(static_cast<int>(kRhythms.size()))];
  std::vector<std::vector<Note>> out;
  int step = 7;  // the tonic an octave up sits in the middle of the range
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = t.chords[bar % t.chords.size()];
    std::vector<Note> notes;
    const std::vector<int>& r = rhythm[bar % 4];
    for (size_t i = 0; i < r.size(); ++i) {
      const bool strong = i == 0;
      if (!strong && rng.below(8) == 0) {
        notes.push_back({-1000, r[i]});
        continue;
      }
      if (strong) {
        // The chord's root, third or fifth nearest the last note.
        const int tones[3] = {chord, chord + 2, chord + 4};
        int best = tones[0] + 7;
        for (int tone : tones)
          for (int oct : {0, 7, 14})
            if (std::abs(tone + oct - step) < std::abs(best - step)) best = tone + oct;
        step = best;
      } else {
        step += rng.below(5) - 2;
      }
      if (step < 2) step += 3;
      if (step > 13) step -= 3;
      notes.push_back({step, r[i]});
    }
    out.push_back(notes);
  }
  // The loop ends at rest on the tonic, ready to begin again.
  out.back() = {{7, 4}, {-1000, 4}};
  return out;
}

void addLead(Sound& s, const Theme& t, const std::vector<std::vector<Note>>& tune, double eighth) {
  double at = 0;
  for (const auto& bar : tune)
    for (const Note& n : bar) {
      const double len = n.eighths * eighth;
      if (n.step > -100) {
        Tone tone = note(t.lead, at, len * 0.9, hz(noteOf(t, n.step)), t.lead == Wave::Saw ? 0.13 : 0.2);
        tone.duty = t.duty;
        tone.attack = t.lead == Wave::Sine ? 0.02 : 0.006;
        tone.release = 0.05;
        tone.decay = t.leadDecay;
        if (n.eighths >= 3 && t.vibrato > 0) {
          tone.vibratoHz = 5.5;
          tone.vibratoDepth = t.vibrato;
        }
        s.add(tone);
      }
      at += len;
    }
}

void addHarmony(Sound& s, const Theme& t, int bars, double eighth) {
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = t.chords[bar % t.chords.size()];
    const double start = bar * 8 * eighth;
    const int bassRoot = noteOf(t, chord) - 24;
    if (t.bassEighths) {
      for (int i = 0; i < 8; ++i) {
        Tone b = note(t.bass, start + i * eighth, eighth * 0.85, hz(bassRoot + (i % 2 ? 12 : 0)), t.bass == Wave::Square ? 0.12 : 0.3);
        b.duty = 0.5;
        b.release = 0.03;
        s.add(b);
      }
    } else {
      for (int half = 0; half < 2; ++half) {
        Tone b = note(t.bass, start + half * 4 * eighth, 4 * eighth * 0.95, hz(bassRoot + (half ? 7 : 0)), t.bass == Wave::Square ? 0.1 : 0.3);
        b.duty = 0.5;
        b.release = 0.08;
        b.decay = 0.6;
        s.add(b);
      }
    }
    if (t.arpeggio) {
      static const int walk[] = {0, 2, 4, 2};
      for (int i = 0; i < 16; ++i) {
        Tone a = note(Wave::Square, start + i * eighth / 2, eighth / 2 * 0.8, hz(noteOf(t, chord + walk[i % 4]) - 12 + 12), 0.04);
        if (t.lead == Wave::Sine) a.wave = Wave::Triangle;
        a.duty = 0.125;
        a.attack = 0.002;
        a.release = 0.02;
        a.decay = 6;
        s.add(a);
      }
    }
  }
}

void addDrums(Sound& s, const Theme& t, int bars, double eighth) {
  std::uint32_t seed = t.seed * 97;
  auto kick = [&](double at, double vol) {
    Tone k = note(Wave::Sine, at, 0.14, 150, vol);
    k.freqEnd = 45;
    k.attack = 0.002;
    k.release = 0.04;
    k.decay = 12;
    s.add(k);
  };
  auto noise = [&](double at, double len, double freq, double vol, double decay) {
    Tone n = note(Wave::Noise, at, len, freq, vol);
    n.attack = 0.001;
    n.decay = decay;
    n.release = 0.015;
    n.seed = seed++;
    s.add(n);
  };
  auto tom = [&](double at, double freq) {
    Tone k = note(Wave::Sine, at, 0.2, freq, 0.3);
    k.freqEnd = freq * 0.6;
    k.attack = 0.002;
    k.decay = 9;
    s.add(k);
  };
  for (int bar = 0; bar < bars; ++bar) {
    const double b0 = bar * 8 * eighth;
    for (int e = 0; e < 8; ++e) {
      const double at = b0 + e * eighth;
      switch (t.beat) {
        case Beat::Gentle:
          if (e == 0 || e == 4) kick(at, 0.3);
          if (e == 2 || e == 6) noise(at, 0.1, 6000, 0.08, 30);
          if (e % 2 == 1) noise(at, 0.03, 14000, 0.025, 60);
          break;
        case Beat::March:
          if (e % 4 == 0) kick(at, 0.42);
          if (e == 2 || e == 6) noise(at, 0.12, 7000, 0.15, 28);
          noise(at, 0.03, 14000, e % 2 ? 0.04 : 0.02, 60);
          break;
        case Beat::Tribal:
          if (e == 0 || e == 3 || e == 6) tom(at, e == 3 ? 180 : 120);
          if (e == 5) tom(at, 240);
          noise(at, 0.02, 12000, 0.02, 80);
          break;
        case Beat::Sparse:
          if (e == 0) kick(at, 0.4);
          if (e == 4) noise(at, 0.2, 3000, 0.1, 14);
          if (e == 7 && bar % 2 == 1) tom(at, 110);
          break;
        case Beat::Driving:
          if (e % 2 == 0) kick(at, 0.45);
          if (e == 2 || e == 6) noise(at, 0.12, 7000, 0.18, 28);
          noise(at, 0.03, 14000, 0.03, 60);
          noise(at + eighth / 2, 0.03, 14000, 0.02, 60);
          break;
        case Beat::None:
          // A soft shimmer on the first beat of every other bar.
          if (e == 0 && bar % 2 == 0) noise(at, 0.6, 16000, 0.015, 3);
          break;
      }
    }
  }
}

void writeTheme(const Theme& t, const std::filesystem::path& dir) {
  const double eighth = 60.0 / t.bpm / 2;
  const double bar = 8 * eighth;
  const int phrase = static_cast<int>(t.chords.size());
  int bars = phrase;
  while (bars * bar < kShortestLoop) bars += phrase;
  Lcg rng{t.seed};
  Sound s(bars * bar);
  addLead(s, t, melody(t, bars, rng), eighth);
  addHarmony(s, t, bars, eighth);
  addDrums(s, t, bars, eighth);
  s.lowpass(t.cutoff);
  s.normalise(0.7);
  saveOggVorbis(s.samples(), kSampleRate, dir / t.file);
}

}  // namespace

void writeThemes(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const Theme& t : kThemes) writeTheme(t, dir);
}

}  // namespace artgen
