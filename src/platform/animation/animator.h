// One object's running animation controller: parameter values, the current
// state and its time, and that state's behaviours. Knows nothing of scene
// objects; the engine hears about events and warnings through the callbacks.
//
// One update(dt):
//   1. on the very first update, the entry state's behaviours get onStateEnter;
//   2. the state's time advances by dt and the events it crosses fire, in time
//      order (an event at 0 fires on the first update after entering; looping
//      states wrap and fire again each loop; others stop at their length);
//   3. transitions are checked - the "any" ones first, then the current
//      state's, each in file order - and the first ready one fires. Entering a
//      state checks again, so an instant chain settles within this frame, up
//      to kMaxTransitionsPerUpdate; a longer chain (or an instant cycle)
//      carries on next frame. A state passed through in the same frame fires
//      none of its events.
// Nothing in update() allocates.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_data.h"
#include "platform/animation/state_behaviour.h"

namespace cs {

// A bool or trigger parameter looked up once by name, for the calls of
// every frame or physics step. It names nothing (`valid()` false) when the
// data has no such parameter of that kind.
struct AnimatorParam {
  const AnimatorData* data = nullptr;  // the data it was looked up in
  std::size_t index = 0;
  std::string name;  // looked up again if the animator's data changed
  bool valid() const { return data != nullptr; }
};

class Animator {
 public:
  static constexpr int kMaxTransitionsPerUpdate = 8;
  // A looping state wraps at most this often per update (firing its events
  // each time); a bigger step, e.g. after a stall, skips the surplus loops.
  static constexpr int kMaxLoopsPerUpdate = 8;

  // Makes this animator's own behaviour instances with `behaviours`. A name
  // the factory does not know (or a missing factory) is skipped and reported
  // in `*error` as "hero.json: state 'idle': unknown behaviour 'Name'" (the
  // first such problem); `*error` is left empty when all were made.
  explicit Animator(std::shared_ptr<const AnimatorData> data, const StateBehaviourFactory& behaviours = {},
                    std::string* error = nullptr);
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;
  Animator(Animator&&) = default;
  Animator& operator=(Animator&&) = default;

  // Unknown names and the wrong kind (a bool used as a trigger or the other
  // way round) are reported once per name through onWarning and ignored;
  // the getters then return false.
  bool hasParameter(std::string_view name) const;
  bool getBool(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getTrigger(std::string_view name) const;
  // The same by a parameter looked up once (warning like the calls by name
  // when it is unknown or of the other kind).
  AnimatorParam findBool(std::string_view name) const;
  bool getBool(const AnimatorParam& p) const;
  void setBool(const AnimatorParam& p, bool value);

  const std::string& currentState() const;
  const StateData& currentStateData() const;
  // Seconds since the current state was entered, wrapped for looping states
  // and held at the length for the others.
  float stateTime() const { return time_; }
  // The current state's sprite frame at its time, or nullptr when it has no sprite.
  const std::string* currentFrame() const;
  const AnimatorData& data() const { return *data_; }

  // A negative or non-finite dt counts as 0. Calls made from inside the
  // callbacks of an update are ignored.
  void update(float dt);

  // {"name": true/false, ...} over every parameter, triggers included.
  void writeParameters(DataSlot out) const;

  std::function<void(const AnimationEvent&)> onEvent;
  std::function<void(const std::string&)> onWarning;

 private:
  const ParameterData* parameter(std::string_view name, ParameterType type, std::size_t& index) const;
  // True, once per name, when a warning about `name` should go out.
  bool firstWarningFor(std::string_view name) const;
  void advance(float dt);
  void fireEvents(const StateData& state, float from, float to, bool includeFrom);
  // The first transition ready now; when there is none, `quietUntil` is the
  // state time (elapsed_) at which the first one whose conditions hold
  // reaches its exit time (infinity when none is waiting).
  const TransitionData* readyTransition(double& quietUntil) const;
  bool conditionsHold(const TransitionData& transition) const;
  double exitAt(const TransitionData& transition) const;
  void setValue(std::size_t index, unsigned char value);
  void take(const TransitionData& transition);
  void enterState(std::size_t state);

  std::shared_ptr<const AnimatorData> data_;
  std::vector<unsigned char> values_;  // per parameter, data order
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per state
  mutable std::vector<std::string> warned_;
  std::size_t state_ = 0;
  float time_ = 0;
  double elapsed_ = 0;          // unwrapped, for exit times on looping states
  bool started_ = false;        // entry behaviours told
  bool atStateStart_ = true;    // events at time 0 still due
  bool updating_ = false;
  // No transition can fire before elapsed_ reaches quietUntil_ while no
  // parameter and no state has changed since the last check: most
  // animators, most frames, need not look through their transitions.
  bool recheck_ = true;
  double quietUntil_ = 0;
};

}  // namespace cs
