// Game code attached to an animation state by name. Each Animator owns its own
// instances, made by the factory it was constructed with.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace cs {

class Animator;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  // Called while `animator` still reports the state being left.
  virtual void onStateExit(Animator& animator) { (void)animator; }
  // Called once the state is current, its time at 0.
  virtual void onStateEnter(Animator& animator) { (void)animator; }
};

// Returns nullptr for a name it does not know.
using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>(std::string_view name)>;

}  // namespace cs
