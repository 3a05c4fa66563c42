/*
 * Hands a behaviour's requests to the engine: a late first start to its start queue, delayed calls
 * and routines to its scheduler.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace cs {

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // A behaviour switched on for the first time still gets its start phase.
  if (on && created_ && !started_) engine().startQueue_.push_back(this);
}

void Behaviour::invoke(std::string_view operation, float delay) { invokeRepeating(operation, delay, 0); }

void Behaviour::invokeRepeating(std::string_view operation, float delay, float period) {
  const OpInfo* op = nullptr;
  // The name is resolved now, not when the call falls due; a failed lookup is logged and schedules
  // nothing.
  if (std::string err = findOperation(type(), operation, op); !err.empty()) {
    engine().log().error("call later on \"" + gameObject().path() + "\": " + err);
    return;
  }
  // The due time is absolute: 0.2f adds exactly 141,120,000 ticks to the current moment, which
  // inside a physics step is that step's time.
  engine().scheduler().invoke(*this, *op, engine().time().nowTicks() + delayTicks(delay), delayTicks(period));
}

bool Behaviour::isInvoking(std::string_view operation) const {
  return engine().scheduler().isInvoking(*this, std::string(operation));
}

void Behaviour::cancelInvoke(std::string_view operation) {
  const std::string name(operation);
  engine().scheduler().cancel(*this, &name);
}

// A null name stands for all of this behaviour's operations.
void Behaviour::cancelInvoke() { engine().scheduler().cancel(*this, nullptr); }

void Behaviour::startRoutine(Routine routine) { engine().scheduler().start(*this, std::move(routine)); }

}  // namespace cs
