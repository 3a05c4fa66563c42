// A tiny offline synthesiser for the game's sound effects: a few classic
// waveforms with envelopes and pitch sweeps, mixed into one mono buffer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 22050;

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// One voice of a sound. Times are in seconds from the start of the sound.
struct Tone {
  Wave wave = Wave::Square;
  double start = 0;
  double length = 0.1;
  double freq = 440;         // Hz at the start; for noise, how often it picks a new value
  double freqEnd = 0;        // Hz at the end (exponential sweep); 0 keeps freq
  double duty = 0.5;         // square waves only
  double volume = 0.5;
  double attack = 0.004;     // linear fade in
  double release = 0.03;     // linear fade out at the end of length
  double decay = 0;          // exponential fall per second after the attack
  double vibratoHz = 0;
  double vibratoDepth = 0;   // fraction of the frequency
  double tremoloHz = 0;
  double tremoloDepth = 0;   // 0..1 of the volume
  std::uint32_t seed = 1;    // noise only
};

// A plain tone: one waveform at one pitch, with the default envelope.
inline Tone note(Wave w, double start, double length, double freq, double volume) {
  Tone t;
  t.wave = w;
  t.start = start;
  t.length = length;
  t.freq = freq;
  t.volume = volume;
  return t;
}

class Sound {
 public:
  explicit Sound(double seconds);

  void add(const Tone& tone);
  // Scales so the loudest sample sits at peak (0..1).
  void normalise(double peak);
  // Smooths a simple one-pole low-pass over everything mixed so far.
  void lowpass(double cutoffHz);
  // 16-bit PCM mono WAV; throws on failure.
  void save(const std::filesystem::path& file) const;
  const std::vector<double>& samples() const { return samples_; }

 private:
  std::vector<double> samples_;
};

}  // namespace artgen
