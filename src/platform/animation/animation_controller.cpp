#include "platform/animation/animation_controller.h"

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

void AnimationController::ensureLoaded() {
  if (failed_ || (animator_ && loaded_ == controller)) return;
  std::string error;
  auto data = engine().assets().findAnimator(controller, error);
  if (!data) {
    failed_ = true;
    engine().log().error("object \"" + gameObject().path() + "\": AnimationController.controller: " + error);
    return;
  }
  const TypeRegistry& types = engine().types();
  animator_ = std::make_unique<Animator>(data, [&types](std::string_view n) { return types.makeStateBehaviour(n); },
                                         &error);
  if (!error.empty()) engine().log().error("object \"" + gameObject().path() + "\": " + error);
  loaded_ = controller;
  GameObject* self = &gameObject();
  animator_->onEvent = [self](const AnimationEvent& e) {
    self->engine().call(*self, e.component + "." + e.operation, e.arg);
  };
  animator_->onWarning = [self](const std::string& w) {
    self->engine().log().warning("object \"" + self->path() + "\": " + w);
  };
}

bool AnimationController::getBool(std::string_view name) const {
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
std::string AnimationController::currentState() const { return animator_ ? animator_->currentState() : std::string(); }
nlohmann::json AnimationController::parametersJson() const {
  return animator_ ? animator_->parametersJson() : nlohmann::json::object();
}

void AnimationController::update(double dt) {
  ensureLoaded();
  if (animator_) animator_->update(static_cast<float>(dt * speed));
}

void Services::addAnimator(AnimationController* a) {
  a->servicesSlot_ = animators_.size();
  animators_.push_back(a);
}

void Services::removeAnimator(AnimationController* a) {
  if (a->servicesSlot_ >= animators_.size() || animators_[a->servicesSlot_] != a) return;
  animators_[a->servicesSlot_] = nullptr;
  ++animatorHoles_;
}

void Services::compactAnimators() {
  if (animatorHoles_ == 0 || updatingAnimators_) return;
  size_t kept = 0;
  for (AnimationController* a : animators_) {
    if (!a) continue;
    a->servicesSlot_ = kept;
    animators_[kept++] = a;
  }
  animators_.resize(kept);
  animatorHoles_ = 0;
}

void Services::removeParticles(ParticleEffect* p) { std::erase(particles_, p); }

void Services::updateAnimators(Engine&, double dt) {
  if (!updatingAnimators_) {
    compactAnimators();
    updatingAnimators_ = true;
    const size_t count = animators_.size();  // animators added meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
      AnimationController* a = animators_[i];
      if (!a) continue;
      GameObject& o = a->gameObject();
      if (o.destroyed() || !o.activeInHierarchy()) continue;
      a->update(dt);
    }
    updatingAnimators_ = false;
    compactAnimators();
  }
  for (ParticleEffect* p : particles_)
    if (p->gameObject().activeInHierarchy()) p->simulate(static_cast<float>(dt));
}

}  // namespace cs
