// Timed routines as C++20 coroutines. A routine belongs to the behaviour that
// started it and ends with that behaviour's object.
//
//   Routine PlayerDeathScript::NoDamageFalse() {
//     NoDamage = true;
//     co_await WaitSeconds{3};      // game time: pauses while frozen
//     NoDamage = false;
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace cs {

class Scheduler;

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

enum class WaitKind { GameSeconds, RealSeconds, NextFrame, EndOfFrame };

// Registers the suspended routine with its scheduler.
void scheduleWait(Routine::Handle h, WaitKind kind, double seconds);

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
// Seconds of game time: stops while the time scale is 0.
struct WaitSeconds : WaitBase {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const { scheduleWait(h, WaitKind::GameSeconds, seconds); }
};
// Seconds of real time: runs on while the game is frozen.
struct WaitRealSeconds : WaitBase {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const { scheduleWait(h, WaitKind::RealSeconds, seconds); }
};
// Resumes in the next frame's routine phase.
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { scheduleWait(h, WaitKind::NextFrame, 0); }
};
// Resumes after this frame was drawn.
struct EndOfFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { scheduleWait(h, WaitKind::EndOfFrame, 0); }
};

}  // namespace cs
