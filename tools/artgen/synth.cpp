/*
 * Renders tones into a fixed-length buffer of doubles and writes it out as a WAV file. For each
 * sample, add() takes the waveform position from phaseAt() and the level from envelope(), then
 * sums the result into the buffer. Sums may pass 1.0 until save() clamps them, so normalise()
 * belongs after the last add() and lowpass().
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Cycles completed by time t: the integral of the swept frequency, so a
// sweep never clicks, plus the vibrato's wobble around it.
double phaseAt(const Tone& t, double time) {
  const double end = t.freqEnd > 0 ? t.freqEnd : t.freq;
  double cycles;
  // An unswept tone would make k zero and divide by it below.
  if (end == t.freq || t.length <= 0) {
    cycles = t.freq * time;
  } else {
    // For 240 to 640 Hz in 0.2 s, k is about 4.9 and the whole sweep makes about 81.6 cycles.
    const double k = std::log(end / t.freq) / t.length;
    cycles = t.freq * (std::exp(k * time) - 1.0) / k;
  }
  if (t.vibratoHz > 0)
    cycles += t.vibratoDepth * t.freq / (kTwoPi * t.vibratoHz) * (1.0 - std::cos(kTwoPi * t.vibratoHz * time));
  return cycles;
}

double envelope(const Tone& t, double time) {
  double e = 1.0;
  if (t.attack > 0 && time < t.attack) e *= time / t.attack;
  if (t.release > 0 && time > t.length - t.release) e *= std::max(0.0, (t.length - time) / t.release);
  // The fall starts once the attack is over, so the fade in still reaches full level.
  if (t.decay > 0) e *= std::exp(-t.decay * std::max(0.0, time - t.attack));
  if (t.tremoloHz > 0) e *= 1.0 - t.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * t.tremoloHz * time));
  return e;
}

// Low byte first whatever the host's byte order: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void writeLe(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

Sound::Sound(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0) {}

void Sound::add(const Tone& t) {
  const long first = std::lround(t.start * kSampleRate);
  const long count = std::lround(t.length * kSampleRate);
  // Shifts and xors can never leave zero, so a zero seed would hold one value forever.
  std::uint32_t noise = t.seed ? t.seed : 1u;
  double held = 0;
  long lastStep = -1;
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    if (at < 0 || at >= static_cast<long>(samples_.size())) continue;
    const double time = static_cast<double>(i) / kSampleRate;
    const double cycles = phaseAt(t, time);
    const double frac = cycles - std::floor(cycles);
    double v = 0;
    switch (t.wave) {
      case Wave::Square: v = frac < t.duty ? 1.0 : -1.0; break;
      case Wave::Saw: v = 2.0 * frac - 1.0; break;
      case Wave::Triangle: v = frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac; break;
      case Wave::Sine: v = std::sin(kTwoPi * frac); break;
      case Wave::Noise: {
        // Sample-and-hold noise: a new value each cycle, so freq sets its pitch.
        const long step = static_cast<long>(std::floor(cycles));
        // Catches up one draw per cycle, even when several cycles pass between samples.
        while (lastStep < step) {
          noise ^= noise << 13;
          noise ^= noise >> 17;
          noise ^= noise << 5;
          held = static_cast<double>(noise) / 2147483648.0 - 1.0;
          ++lastStep;
        }
        v = held;
        break;
      }
    }
    samples_[static_cast<std::size_t>(at)] += v * t.volume * envelope(t, time);
  }
}

void Sound::normalise(double peak) {
  double top = 0;
  for (double s : samples_) top = std::max(top, std::fabs(s));
  // A silent buffer has no peak to divide by.
  if (top <= 0) return;
  for (double& s : samples_) s *= peak / top;
}

void Sound::lowpass(double cutoffHz) {
  const double rc = 1.0 / (kTwoPi * cutoffHz);
  const double dt = 1.0 / kSampleRate;
  // Share of the gap closed per sample: about 0.59 for a 5000 Hz cutoff, less for lower ones.
  const double a = dt / (rc + dt);
  double y = 0;
  for (double& s : samples_) {
    y += a * (s - y);
    s = y;
  }
}

void Sound::save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
  out.write("RIFF", 4);
  // The size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36.
  writeLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  writeLe(out, 16, 4);               // fmt chunk size
  writeLe(out, 1, 2);                // PCM
  writeLe(out, 1, 2);                // mono
  writeLe(out, kSampleRate, 4);
  writeLe(out, kSampleRate * 2, 4);  // bytes per second
  writeLe(out, 2, 2);                // bytes per frame
  writeLe(out, 16, 2);               // bits per sample
  out.write("data", 4);
  writeLe(out, dataBytes, 4);
  for (double s : samples_) {
    // Clamped first, because a louder sample would wrap round in the 16-bit cast.
    const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    writeLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF, 2);
  }
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace artgen
