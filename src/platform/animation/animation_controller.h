// The animation controller component: plays the controller data named by
// `controller` (assets/animations/NAME.json). Its events call operations of
// the object's own components by name.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

class AnimationController : public Component {
 public:
  static constexpr const char* kTypeName = "AnimationController";
  static void describe(Describe<AnimationController>& d);

  std::string controller;  // design value: the data's name
  float speed = 1;

  bool getBool(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getTrigger(std::string_view name) const;
  // A bool parameter looked up once, for calls in every frame or step.
  AnimatorParam findBool(std::string_view name);
  bool getBool(const AnimatorParam& p) const { return animator_ && animator_->getBool(p); }
  void setBool(const AnimatorParam& p, bool value) {
    if (animator_) animator_->setBool(p, value);
  }
  // The state playing now ("" before the data is loaded).
  std::string currentState() const;
  Animator* animator() { return animator_.get(); }
  void writeParameters(DataSlot out) const;

  void attached() override;
  bool loaded(std::string& field, std::string& error) override;
  void detached() override;
  void update(double dt);

 private:
  friend class Services;
  // Loads the controller data and binds every event to an operation of this
  // object's components; false with `error` when a name does not resolve.
  bool load(std::string& error);
  void ensureLoaded();
  [[gnu::noinline]] void loadLate();
  size_t servicesSlot_ = 0;  // its place in the services' list of animators
  std::unique_ptr<Animator> animator_;
  // Per event of the data, sorted by the event's address: one block for
  // the few events a controller has.
  std::vector<std::pair<const AnimationEvent*, BoundCall>> calls_;
  std::string loaded_;
  bool failed_ = false;
};

}  // namespace cs
