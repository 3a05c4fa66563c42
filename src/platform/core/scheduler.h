// Delayed calls and timed routines. Time is sampled once per frame: every
// routine due in a frame sees the same "now" and they resume in the order in
// which they started waiting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace cs {

class Behaviour;
struct OpInfo;

class Scheduler {
 public:
  ~Scheduler();

  // ---- delayed calls ----
  void invoke(Behaviour& owner, const OpInfo& op, Ticks due, Ticks period);
  bool isInvoking(const Behaviour& owner, const std::string& op) const;
  void cancel(const Behaviour& owner, const std::string* op);  // null: all of owner's

  // ---- routines ----
  void start(Behaviour& owner, Routine routine);
  void wait(Routine::Handle h, WaitKind kind, double seconds);

  // Destroys an object once game time reaches `due`.
  void destroyLater(ObjectRef object, Ticks due);

  // The frame's sampled clocks, read by every wait that starts in it.
  void setNow(Ticks gameTime, Ticks realTime, uint64_t frame);
  // Runs the delayed calls and delayed destructions due, then the routines due.
  void runDue(Ticks gameTime, Ticks realTime, uint64_t frame);
  void runEndOfFrame();
  // Drops everything whose owner object is gone.
  void dropDead();
  void clear();
  size_t pendingRoutines() const { return routines_.size(); }

 private:
  struct Call {
    ObjectRef owner;
    Behaviour* behaviour;
    const OpInfo* op;
    Ticks due, period;
    uint64_t seq;
  };
  struct Waiting {
    Routine::Handle handle;
    ObjectRef owner;
    WaitKind kind;
    Ticks due;
    uint64_t frame;
    uint64_t seq;
  };
  void resume(Waiting w);

  struct Doom {
    ObjectRef object;
    Ticks due;
  };
  std::vector<Call> calls_;
  std::vector<Doom> dooms_;
  std::vector<Waiting> routines_;
  uint64_t seq_ = 0;
  // Set while a routine runs, so its waits know whom they belong to.
  ObjectRef runningOwner_;
  Ticks gameNow_ = 0, realNow_ = 0;
  uint64_t frameNow_ = 0;
};

}  // namespace cs
