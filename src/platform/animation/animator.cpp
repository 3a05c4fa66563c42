/*
 * Runs one animation state machine: update() moves the state's time forward, fires the events it
 * crosses and then follows ready transitions. Parameter writes go through setValue(), which asks
 * for a new look at the transitions; without such a change the look is put off until the nearest
 * exit time. Callbacks may set parameters while an update runs, but the state itself changes in
 * enterState() alone.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/data_json.h"

namespace cs {

namespace {

const char* typeName(ParameterType type) { return type == ParameterType::Bool ? "bool" : "trigger"; }

// Stands in for missing or stateless data so a bad setup cannot crash the game.
std::shared_ptr<const AnimatorData> usable(std::shared_ptr<const AnimatorData> data, std::string* error) {
  // This also catches an empty state list, since no entry index is below a size of 0. Later code
  // can therefore index the current state without a check.
  if (data && data->entry < data->states.size()) return data;
  if (error) *error = (data ? data->fileName + ": " : std::string()) + "animator has no states";
  static const std::shared_ptr<const AnimatorData> empty = [] {
    auto d = std::make_shared<AnimatorData>();
    d->states.emplace_back();
    return d;
  }();
  return empty;
}

// Clears `flag` for the duration of one update even if a callback throws.
struct UpdateGuard {
  bool& flag;
  explicit UpdateGuard(bool& f) : flag(f) { flag = true; }
  ~UpdateGuard() { flag = false; }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;
};

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorData> data, const StateBehaviourFactory& behaviours,
                   std::string* error) {
  if (error) error->clear();
  data_ = usable(std::move(data), error);
  state_ = data_->entry;
  values_.reserve(data_->parameters.size());
  for (const ParameterData& p : data_->parameters) values_.push_back(p.defaultValue ? 1 : 0);
  behaviours_.resize(data_->states.size());
  for (std::size_t i = 0; i < data_->states.size(); ++i) {
    const StateData& state = data_->states[i];
    for (const std::string& name : state.behaviours) {
      std::unique_ptr<StateBehaviour> behaviour = behaviours ? behaviours(name) : nullptr;
      if (behaviour) {
        // Null results are left out, so the loops that call behaviours need no null check.
        behaviours_[i].push_back(std::move(behaviour));
      } else if (error && error->empty()) {
        *error = data_->fileName + ": state '" + state.name + "': unknown behaviour '" + name + "'";
      }
    }
  }
}

bool Animator::firstWarningFor(std::string_view name) const {
  for (const std::string& w : warned_)
    if (w == name) return false;
  // The name is noted even when no listener is set, so a listener installed later does not hear
  // about it.
  warned_.emplace_back(name);
  return static_cast<bool>(onWarning);
}

const ParameterData* Animator::parameter(std::string_view name, ParameterType type, std::size_t& index) const {
  const auto found = data_->findParameter(name);
  if (!found) {
    if (firstWarningFor(name)) onWarning(data_->fileName + ": no animator parameter '" + std::string(name) + "'");
    return nullptr;
  }
  const ParameterData& p = data_->parameters[*found];
  if (p.type != type) {
    if (firstWarningFor(name))
      onWarning(data_->fileName + ": animator parameter '" + p.name + "' is a " + typeName(p.type) + ", not a " +
                typeName(type));
    return nullptr;
  }
  // The index is written on success only; callers must test the returned pointer before using it.
  index = *found;
  return &p;
}

bool Animator::hasParameter(std::string_view name) const { return data_->findParameter(name).has_value(); }

bool Animator::getBool(std::string_view name) const {
  std::size_t i = 0;
  return parameter(name, ParameterType::Bool, i) && values_[i];
}

void Animator::setBool(std::string_view name, bool value) {
  std::size_t i = 0;
  if (parameter(name, ParameterType::Bool, i)) setValue(i, value ? 1 : 0);
}

void Animator::setTrigger(std::string_view name) {
  std::size_t i = 0;
  if (parameter(name, ParameterType::Trigger, i)) setValue(i, 1);
}

void Animator::resetTrigger(std::string_view name) {
  std::size_t i = 0;
  if (parameter(name, ParameterType::Trigger, i)) setValue(i, 0);
}

bool Animator::getTrigger(std::string_view name) const {
  std::size_t i = 0;
  return parameter(name, ParameterType::Trigger, i) && values_[i];
}

AnimatorParam Animator::findBool(std::string_view name) const {
  AnimatorParam p;
  p.name = name;
  if (parameter(name, ParameterType::Bool, p.index)) p.data = data_.get();
  return p;
}

bool Animator::getBool(const AnimatorParam& p) const {
  // An index is meaningful only in the data it was looked up in. With other data the name is
  // searched again, and a parameter that names nothing reads false.
  if (p.data != data_.get()) return p.data && getBool(p.name);
  return values_[p.index] != 0;
}

void Animator::setBool(const AnimatorParam& p, bool value) {
  if (p.data != data_.get()) {
    if (p.data) setBool(p.name, value);
    return;
  }
  setValue(p.index, value ? 1 : 0);
}

void Animator::setValue(std::size_t index, unsigned char value) {
  // Writing the same value again does not set recheck_, so code that sets a bool in each frame
  // costs no transition search.
  if (values_[index] == value) return;
  values_[index] = value;
  recheck_ = true;
}

const StateData& Animator::currentStateData() const { return data_->states[state_]; }

const std::string& Animator::currentState() const { return currentStateData().name; }

const std::string* Animator::currentFrame() const {
  const StateData& state = currentStateData();
  return state.sprite ? &state.sprite->frameAt(time_, state.loop) : nullptr;
}

void Animator::writeParameters(DataSlot out) const {
  out.makeObject();
  for (std::size_t i = 0; i < values_.size(); ++i) out.key(data_->parameters[i].name).set(values_[i] != 0);
}

void Animator::update(float dt) {
  if (updating_) return;
  UpdateGuard guard(updating_);
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  if (!started_) {
    started_ = true;
    for (auto& behaviour : behaviours_[state_]) behaviour->onStateEnter(*this);
  }
  // Time moves before the transitions are checked, so events crossed in this step still fire in
  // the state about to be left.
  advance(dt);
  for (int i = 0; i < kMaxTransitionsPerUpdate; ++i) {
    if (!recheck_ && elapsed_ < quietUntil_) break;
    double quietUntil = 0;
    const TransitionData* transition = readyTransition(quietUntil);
    if (!transition) {
      recheck_ = false;
      // Nothing is ready, so later updates skip the search until this time or until a parameter
      // changes.
      quietUntil_ = quietUntil;
      break;
    }
    take(*transition);
  }
}

void Animator::advance(float dt) {
  // The reference stays good through the event callbacks, because a nested update() returns at
  // once and nothing else switches the state.
  const StateData& state = currentStateData();
  elapsed_ += dt;
  float from = time_;
  bool includeFrom = atStateStart_;
  atStateStart_ = false;
  float to = time_ + dt;
  if (!state.loop) {
    // Once the end is reached, later steps have from equal to to, and that empty interval fires
    // nothing again.
    to = std::min(to, state.length);
  } else {
    // With length 1, time 0.9 and dt 0.3, events in (0.9, 1] fire, then those in [0, 0.2], and the
    // time becomes 0.2. Reaching the length exactly also wraps, to 0.
    for (int loops = 0; to >= state.length; ++loops) {
      if (loops == kMaxLoopsPerUpdate) {
        // With length 1 and a step of 10.5 from 0, eight wraps leave 2.5 and fmod leaves 0.5; the
        // events of the two dropped loops do not fire.
        to = std::fmod(to, state.length);
        break;
      }
      fireEvents(state, from, state.length, includeFrom);
      to -= state.length;
      from = 0;
      includeFrom = true;
    }
  }
  fireEvents(state, from, to, includeFrom);
  time_ = to;
}

// Fires the events in (from, to], or [from, to] when the state (or a loop of
// it) has just begun at `from`.
void Animator::fireEvents(const StateData& state, float from, float to, bool includeFrom) {
  if (!onEvent) return;
  for (const StateEventData& e : state.events) {
    // Stopping here relies on the events being sorted by time, which the parser sees to.
    if (e.time > to) break;
    if (e.time > from || (includeFrom && e.time == from)) onEvent(e.event);
  }
}

bool Animator::conditionsHold(const TransitionData& transition) const {
  for (const ConditionData& c : transition.when)
    if ((values_[c.parameter] != 0) != c.is) return false;
  return true;
}

// Exit times count in state lengths: 1.5 on a state of 2 s means 3 s after entering. On a looping
// state that is the middle of the second loop, hence the comparison with the unwrapped elapsed_.
double Animator::exitAt(const TransitionData& transition) const {
  return transition.exitTime
             ? static_cast<double>(currentStateData().length) * static_cast<double>(*transition.exitTime)
             : 0;
}

const TransitionData* Animator::readyTransition(double& quietUntil) const {
  quietUntil = std::numeric_limits<double>::infinity();
  // Ready: the conditions hold and the exit time (if any) is reached.
  const auto check = [&](const TransitionData& t) {
    // A transition with failing conditions adds nothing to quietUntil, since it needs a parameter
    // change first and that sets recheck_.
    if (!conditionsHold(t)) return false;
    const double at = exitAt(t);
    if (!(elapsed_ < at)) return true;
    quietUntil = std::min(quietUntil, at);
    return false;
  };
  for (std::size_t i : data_->anyTransitions) {
    const TransitionData& t = data_->transitions[i];
    // Skipping the current state as a target keeps an "any" transition from restarting its own
    // state while its conditions hold.
    if (t.to != state_ && check(t)) return &t;
  }
  for (std::size_t i : currentStateData().transitions) {
    const TransitionData& t = data_->transitions[i];
    if (check(t)) return &t;
  }
  return nullptr;
}

void Animator::take(const TransitionData& transition) {
  // Triggers are consumed first, so a behaviour leaving the state may set one again.
  for (const ConditionData& c : transition.when)
    if (data_->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
  // The exit calls run while state_ still names the old state, so a behaviour asking for the
  // current state gets the one it is leaving.
  for (auto& behaviour : behaviours_[state_]) behaviour->onStateExit(*this);
  enterState(transition.to);
}

void Animator::enterState(std::size_t state) {
  // The new state has its own transitions and exit times, so the quiet time of the old one no
  // longer applies.
  recheck_ = true;
  state_ = state;
  time_ = 0;
  elapsed_ = 0;
  atStateStart_ = true;
  for (auto& behaviour : behaviours_[state_]) behaviour->onStateEnter(*this);
}

}  // namespace cs
