/*
 * Keeps three queues (delayed calls, pending destructions, suspended coroutines) and works off
 * what has come due, against clocks sampled once per frame. A routine runs until it awaits; the
 * awaiter calls back through the promise's scheduler pointer into wait(), which queues the handle
 * again under the owner that resume() noted. Queued handles are owned here, so each path that
 * drops one must destroy it. Callbacks may change the queues, so due entries are copied or moved
 * out before any of them runs.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace cs {

void scheduleWait(Routine::Handle h, WaitKind kind, double seconds) { h.promise().scheduler->wait(h, kind, seconds); }

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (Waiting& w : routines_) w.handle.destroy();
  routines_.clear();
  calls_.clear();
  dooms_.clear();
}

void Scheduler::setNow(Ticks gameTime, Ticks realTime, uint64_t frame) {
  gameNow_ = gameTime;
  realNow_ = realTime;
  frameNow_ = frame;
}

void Scheduler::invoke(Behaviour& owner, const OpInfo& op, Ticks due, Ticks period) {
  calls_.push_back({owner.gameObject().ref(), &owner, &op, due, period, seq_++});
}

bool Scheduler::isInvoking(const Behaviour& owner, const std::string& op) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.behaviour == &owner && c.owner.get() && c.op->name == op;
  });
}

void Scheduler::cancel(const Behaviour& owner, const std::string* op) {
  std::erase_if(calls_, [&](const Call& c) { return c.behaviour == &owner && (!op || c.op->name == *op); });
}

void Scheduler::destroyLater(ObjectRef object, Ticks due) { dooms_.push_back({object, due}); }

// Runs the body at once, up to its first wait, before returning to the caller. The promise needs
// its scheduler first, because that wait looks it up.
void Scheduler::start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  h.promise().scheduler = this;
  resume({h, owner.gameObject().ref(), WaitKind::NextFrame, 0, 0, 0});
}

void Scheduler::wait(Routine::Handle h, WaitKind kind, double seconds) {
  Ticks due = 0;
  if (kind == WaitKind::GameSeconds) due = gameNow_ + delayTicks(seconds);
  if (kind == WaitKind::RealSeconds) due = realNow_ + delayTicks(seconds);
  routines_.push_back({h, runningOwner_, kind, due, frameNow_, seq_++});
}

void Scheduler::resume(Waiting w) {
  // Saved and restored because a running routine may start another, whose waits must not be booked
  // to the outer owner.
  const ObjectRef outer = runningOwner_;
  runningOwner_ = w.owner;
  w.handle.resume();
  runningOwner_ = outer;
  // A routine that is not done has already queued itself again through wait(); a finished one is
  // in no queue, so its frame is freed here.
  if (w.handle.done()) w.handle.destroy();
}

void Scheduler::runDue(Ticks gameTime, Ticks realTime, uint64_t frame) {
  setNow(gameTime, realTime, frame);

  // Delayed calls in order of their due time, ties in order of scheduling.
  std::vector<Call> due;
  for (const Call& c : calls_)
    if (c.due <= gameTime) due.push_back(c);
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
  for (const Call& c : due) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& k) { return k.seq == c.seq; });
    if (it == calls_.end()) continue;  // cancelled by an earlier call
    GameObject* o = c.owner.get();
    if (!o || o->destroyed()) {
      calls_.erase(it);
      continue;
    }
    // Updated before the call, which may grow calls_ and invalidate `it`. A late repeat runs once
    // per pass: due 100, period 50, time 220 runs now and becomes due at 150 for the next pass.
    if (c.period > 0) it->due += c.period;
    else calls_.erase(it);
    c.op->call(*c.behaviour, DataView());
  }

  std::vector<Doom> doomed;
  std::erase_if(dooms_, [&](const Doom& d) {
    if (d.due > gameTime) return false;
    doomed.push_back(d);
    return true;
  });
  for (const Doom& d : doomed)
    if (GameObject* o = d.object.get()) o->engine().destroy(*o);

  std::vector<Waiting> ready;
  std::erase_if(routines_, [&](const Waiting& w) {
    bool isDue = false;
    switch (w.kind) {
      case WaitKind::GameSeconds: isDue = w.due <= gameTime; break;
      case WaitKind::RealSeconds: isDue = w.due <= realTime; break;
      // Strictly less, so a wait begun earlier in this same frame is held over.
      case WaitKind::NextFrame: isDue = w.frame < frame; break;
      case WaitKind::EndOfFrame: isDue = false; break;
    }
    if (isDue) ready.push_back(w);
    return isDue;
  });
  for (Waiting& w : ready) {
    GameObject* o = w.owner.get();
    if (!o || o->destroyed()) w.handle.destroy();
    else resume(w);
  }
}

void Scheduler::runEndOfFrame() {
  // Taken out first, so a routine that awaits EndOfFrame again waits for the next pass instead of
  // looping here.
  std::vector<Waiting> ready;
  std::erase_if(routines_, [&](const Waiting& w) {
    if (w.kind != WaitKind::EndOfFrame) return false;
    ready.push_back(w);
    return true;
  });
  for (Waiting& w : ready) {
    GameObject* o = w.owner.get();
    if (!o || o->destroyed()) w.handle.destroy();
    else resume(w);
  }
}

void Scheduler::dropDead() {
  std::erase_if(calls_, [](const Call& c) { return !c.owner.get(); });
  std::erase_if(routines_, [](Waiting& w) {
    if (w.owner.get()) return false;
    w.handle.destroy();
    return true;
  });
}

}  // namespace cs
