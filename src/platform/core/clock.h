// The game's clocks. Game time stops while the time scale is 0; real time
// runs on. Level time is game time since the current scene was loaded.
//
// Every clock counts whole ticks of 1/705,600,000 s, a unit that divides
// every common frame rate (24, 25, 30, 48, 50, 60, 90, 100, 120, 144, 240
// frames a second) and the physics rate exactly. So the time between two
// moments of one clock is exact at frame multiples: a press of 72 frames at
// 60 fps lasts exactly 1.2 s, two physics steps ten apart are exactly 0.2 s
// apart, and a long survival game loses no resolution. Keep a `Moment` (not
// a float of seconds) for anything measured against a threshold.
#pragma once

#include <cmath>
#include <cstdint>

namespace cs {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 705'600'000;

// Seconds to ticks, to the nearest tick.
inline Ticks toTicks(double seconds) { return std::llround(seconds * static_cast<double>(kTicksPerSecond)); }
// A delay or wait written by a designer or in game code, often a float
// (0.2f is 0.2000000030 s), means its short decimal value: when a whole
// number of microseconds lies within a float's rounding of it, that is the
// delay, so 0.2f is exactly ten physics steps. Other values stay as given.
inline Ticks delayTicks(double seconds) {
  const double decimal = std::round(seconds * 1e6) / 1e6;
  return toTicks(std::abs(decimal - seconds) <= std::abs(seconds) * 6e-8 ? decimal : seconds);
}
inline double toSeconds(Ticks t) { return static_cast<double>(t) / static_cast<double>(kTicksPerSecond); }

// A moment on one of the clocks.
struct Moment {
  Ticks ticks = 0;
  bool operator==(const Moment&) const = default;
};

class Clock {
 public:
  double time() const { return toSeconds(nowTicks()); }
  double realTime() const { return toSeconds(realTicks_); }
  double levelTime() const { return toSeconds(levelTicks()); }
  // Game seconds of this frame, or the physics step inside a physics step.
  double deltaTime() const { return toSeconds(inPhysics_ ? fixedDelta_ : delta_); }
  double fixedDeltaTime() const { return toSeconds(fixedDelta_); }
  // Game time of the last physics step (drawing interpolates past it).
  double fixedTime() const { return toSeconds(fixedTicks_); }
  double realDeltaTime() const { return toSeconds(realDelta_); }
  uint64_t frameCount() const { return frames_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  bool inPhysicsStep() const { return inPhysics_; }

  // Exact moments and durations.
  Moment now() const { return {nowTicks()}; }
  Moment realNow() const { return {realTicks_}; }
  // Game seconds from `then` to now (negative for a moment still to come).
  double secondsSince(Moment then) const { return toSeconds(nowTicks() - then.ticks); }
  double realSecondsSince(Moment then) const { return toSeconds(realTicks_ - then.ticks); }
  // Ticks of game time, of the current level, and of real time.
  Ticks nowTicks() const { return inPhysics_ ? fixedTicks_ : timeTicks_; }
  Ticks levelTicks() const { return nowTicks() > levelStart_ ? nowTicks() - levelStart_ : 0; }
  Ticks realTicks() const { return realTicks_; }

 private:
  friend class Engine;
  Ticks timeTicks_ = 0, fixedTicks_ = 0, realTicks_ = 0, levelStart_ = 0;
  Ticks delta_ = 0, realDelta_ = 0, fixedDelta_ = kTicksPerSecond / 50;
  uint64_t frames_ = 0;
  float timeScale_ = 1;
  bool inPhysics_ = false;
};

}  // namespace cs
