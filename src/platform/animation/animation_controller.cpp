/*
 * Connects animators to game objects and runs them, together with particle effects, once per
 * engine update. A controller registers with the services when attached, loads its data when told
 * to or on first use, and binds the data's events to component operations before the new animator
 * goes live. The service lists tolerate removal in the middle of an update: a removed entry
 * becomes a null hole, and the holes are closed when no animator loop is running.
 */
#include "platform/animation/animation_controller.h"

#include <algorithm>
#include <functional>

#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/media/particle_effect.h"
#include "platform/core/services.h"

namespace cs {

void AnimationController::describe(Describe<AnimationController>& d) {
  d.field("controller", &AnimationController::controller).field("speed", &AnimationController::speed);
}

void AnimationController::attached() { engine().services().addAnimator(this); }
void AnimationController::detached() { engine().services().removeAnimator(this); }

bool AnimationController::loaded(std::string& field, std::string& error) {
  field = "controller";
  return load(error);
}

// Builds the animator and its calls in locals and stores them once nothing can fail any more, so
// an error part way leaves the previous animator and its bindings in place.
bool AnimationController::load(std::string& error) {
  auto data = engine().assets().findAnimator(controller, error);
  if (!data) return false;
  const TypeRegistry& types = engine().types();
  auto animator = std::make_unique<Animator>(data, [&types](std::string_view n) { return types.makeStateBehaviour(n); },
                                             &error);
  if (!error.empty()) return false;
  // Every event names its operation once, here: a misspelt one is a load
  // error, not a line in the log each time the state plays.
  std::vector<std::pair<const AnimationEvent*, BoundCall>> calls;
  // The keys are addresses of events inside the shared data. The animator holds that data, so they
  // stay valid as long as it does.
  for (const StateData& state : data->states)
    for (size_t i = 0; i < state.events.size(); ++i) {
      const AnimationEvent& e = state.events[i].event;
      BoundCall call;
      if (std::string err = bindCall(gameObject(), e.component + "." + e.operation, e.arg, call); !err.empty()) {
        error = data->fileName + ": state '" + state.name + "' event " + std::to_string(i) + ": " + err;
        return false;
      }
      calls.emplace_back(&e, std::move(call));
    }
  // std::less gives a total order over pointers from different arrays, which a plain < does not
  // promise. The lookup in onEvent must use the same order.
  std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
  animator_ = std::move(animator);
  calls_ = std::move(calls);
  loaded_ = controller;
  failed_ = false;
  animator_->onEvent = [this](const AnimationEvent& e) {
    const auto it = std::lower_bound(calls_.begin(), calls_.end(), &e,
                                     [](const auto& call, const AnimationEvent* key) { return std::less<>()(call.first, key); });
    if (it != calls_.end() && it->first == &e) it->second.invoke();
  };
  GameObject* self = &gameObject();
  animator_->onWarning = [self](const std::string& w) {
    self->engine().log().warning("object \"" + self->path() + "\": " + w);
  };
  return true;
}

// A controller set from code after loading (or a component added in play)
// loads on first use; a failure there can only be logged.
void AnimationController::ensureLoaded() {
  // Asked for every animator in every frame: the check alone stays small.
  if (failed_ || (animator_ && loaded_ == controller)) return;
  loadLate();
}

// Marks the failure so that ensureLoaded() returns early afterwards; otherwise the load would be
// repeated and the error logged in each frame.
void AnimationController::loadLate() {
  std::string error;
  if (!load(error)) {
    failed_ = true;
    engine().log().error("object \"" + gameObject().path() + "\": AnimationController.controller: " + error);
  }
}

bool AnimationController::getBool(std::string_view name) const {
  // Loading on first use changes members, so the const getters cast their constness away for it.
  const_cast<AnimationController*>(this)->ensureLoaded();
  return animator_ && animator_->getBool(name);
}
void AnimationController::setBool(std::string_view name, bool value) {
  ensureLoaded();
  if (animator_) animator_->setBool(name, value);
}
void AnimationController::setTrigger(std::string_view name) {
  ensureLoaded();
  if (animator_) animator_->setTrigger(name);
}
void AnimationController::resetTrigger(std::string_view name) {
  ensureLoaded();
  if (animator_) animator_->resetTrigger(name);
}
bool AnimationController::getTrigger(std::string_view name) const {
  const_cast<AnimationController*>(this)->ensureLoaded();
  return animator_ && animator_->getTrigger(name);
}
AnimatorParam AnimationController::findBool(std::string_view name) {
  ensureLoaded();
  return animator_ ? animator_->findBool(name) : AnimatorParam{};
}
// Reads what is there without starting a load, unlike the parameter calls above.
std::string AnimationController::currentState() const { return animator_ ? animator_->currentState() : std::string(); }
void AnimationController::writeParameters(DataSlot out) const {
  if (animator_) animator_->writeParameters(out);
  else out.makeObject();
}

void AnimationController::update(double dt) {
  ensureLoaded();
  // Speed scales time before the animator sees it: dt 0.02 at speed 2 advances 0.04 s. A negative
  // product counts as 0 there, so states do not play backwards.
  if (animator_) animator_->update(static_cast<float>(dt * speed));
}

void Services::addAnimator(AnimationController* a) {
  a->servicesSlot_ = animators_.size();
  animators_.push_back(a);
}

void Services::removeAnimator(AnimationController* a) {
  // The slot is checked against the list before use, so removing an animator that is not
  // registered, or removing it twice, changes nothing.
  if (a->servicesSlot_ >= animators_.size() || animators_[a->servicesSlot_] != a) return;
  // A hole instead of an erase keeps the other slots and a running loop's index correct.
  animators_[a->servicesSlot_] = nullptr;
  ++animatorHoles_;
}

void Services::compactAnimators() {
  // Moving entries during the loop in updateAnimators() could make it skip or repeat an animator,
  // so the holes wait until it ends.
  if (animatorHoles_ == 0 || updatingAnimators_) return;
  size_t kept = 0;
  for (AnimationController* a : animators_) {
    if (!a) continue;
    a->servicesSlot_ = kept;
    // The write position never passes the read position, so packing in place loses nothing: [A,
    // null, B] becomes [A, B], and B's slot changes from 2 to 1.
    animators_[kept++] = a;
  }
  animators_.resize(kept);
  animatorHoles_ = 0;
}

void Services::addParticles(ParticleEffect* p) {
  p->servicesSlot_ = particles_.size();
  particles_.push_back(p);
}

void Services::removeParticles(ParticleEffect* p) {
  if (p->servicesSlot_ >= particles_.size() || particles_[p->servicesSlot_] != p) return;
  particles_[p->servicesSlot_] = nullptr;
  ++particleHoles_;
}

void Services::compactParticles() {
  if (particleHoles_ == 0) return;
  size_t kept = 0;
  for (ParticleEffect* p : particles_) {
    if (!p) continue;
    p->servicesSlot_ = kept;
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  particleHoles_ = 0;
}

void Services::updateAnimators(double dt) {
  // A nested call, for example from an animation event, skips the animators but still reaches the
  // particles below.
  if (!updatingAnimators_) {
    compactAnimators();
    updatingAnimators_ = true;
    const size_t count = animators_.size();  // animators added meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
      AnimationController* a = animators_[i];
      // An event of an earlier animator may have removed this one since the loop began.
      if (!a) continue;
      GameObject& o = a->gameObject();
      if (o.destroyed() || !o.activeInHierarchy()) continue;
      a->update(dt);
    }
    // The flag must drop first, or compactAnimators() would return without closing the holes.
    updatingAnimators_ = false;
    compactAnimators();
  }
  compactParticles();
  for (size_t i = 0, n = particles_.size(); i < n; ++i)
    if (ParticleEffect* p = particles_[i]; p && p->gameObject().activeInHierarchy()) p->simulate(static_cast<float>(dt));
}

}  // namespace cs
