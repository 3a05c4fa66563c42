// The game's clocks. Game time stops while the time scale is 0; real time
// runs on. Level time is game time since the current scene was loaded.
#pragma once

#include <cstdint>

namespace cs {

class Clock {
 public:
  double time() const { return inPhysics_ ? fixedTime_ : time_; }
  double realTime() const { return realTime_; }
  double levelTime() const { return time() > levelStart_ ? time() - levelStart_ : 0; }
  // Game seconds of this frame, or the physics step inside a physics step.
  double deltaTime() const { return inPhysics_ ? fixedDelta_ : delta_; }
  double fixedDeltaTime() const { return fixedDelta_; }
  // Game time of the last physics step (drawing interpolates past it).
  double fixedTime() const { return fixedTime_; }
  double realDeltaTime() const { return realDelta_; }
  uint64_t frameCount() const { return frames_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  bool inPhysicsStep() const { return inPhysics_; }

 private:
  friend class Engine;
  double time_ = 0, fixedTime_ = 0, realTime_ = 0, levelStart_ = 0;
  double delta_ = 0, realDelta_ = 0, fixedDelta_ = 0.02;
  uint64_t frames_ = 0;
  float timeScale_ = 1;
  bool inPhysics_ = false;
};

}  // namespace cs
