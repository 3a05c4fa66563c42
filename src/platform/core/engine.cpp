#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>

#include "platform/scenes/loader.h"

namespace cs {
namespace {

// Leaving a scene is bound by memory, not by work: its objects and
// components lie spread over the heap, and a pass that reads them one after
// the other waits for each in turn. Asking for the ones a few places ahead
// lets those waits overlap.
constexpr size_t kPrefetchAhead = 8;
void prefetchObject(const GameObject* o) {
  const char* at = reinterpret_cast<const char*>(o);
  for (size_t k = 0; k < sizeof(GameObject); k += 64) __builtin_prefetch(at + k);
}
void prefetchComponents(const GameObject& o) {
  for (const auto& c : o.components()) __builtin_prefetch(c.get());
}

}  // namespace

Engine::Engine(const TypeRegistry& types, Assets& assets, SettingsStore& store, Log& log, EngineConfig config)
    : types_(types), assets_(assets), store_(store), log_(log), config_(config), random_(config.seed) {
  clock_.fixedDelta_ = toTicks(1.0 / config_.physicsRate);
}

Engine::~Engine() {
  scheduler_.clear();
  // Objects go first (their bodies and fixtures leave the physics world),
  // then the systems, the physics world last.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) (*it)->destroyed_ = true;
  for (auto& s : slots_)
    if (s.object) {
      s.object->behaviours_.clear();
      s.object->components_.clear();
    }
  slots_.clear();
  order_.clear();
  systems_.clear();
}

void Engine::registerObject(GameObject& o) {
  o.sequence_ = nextSequence_++;
  order_.push_back(&o);
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *slot.object;
  o.live_ = building_ == 0;
  o.slot_ = index;
  o.generation_ = slot.generation;
  registerObject(o);
  if (parent) o.setParent(parent, false);
  return o;
}

GameObject* Engine::instantiate(const Template& t, Vec3 position, Rotation rotation) {
  return buildTemplate(*this, t, nullptr, &position, &rotation);
}

GameObject* Engine::instantiate(const Template& t, Vec3 position) {
  return buildTemplate(*this, t, nullptr, &position, nullptr);
}

GameObject* Engine::instantiate(const Template& t, GameObject& parent) {
  return buildTemplate(*this, t, &parent, nullptr, nullptr);
}

void Engine::created(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) o->live_ = true;
  for (GameObject* o : objects) {
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    activate(*o);
  }
}

// First activation: the creation phase, then queued for the start phase.
void Engine::activate(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) {
      if (!c->createdOnce_) {
        c->createdOnce_ = true;
        c->created();
      }
      continue;
    }
    if (b->created_) continue;
    b->created_ = true;
    b->onCreate();
    if (o.destroyed_) return;
    startQueue_.push_back(b);
  }
}

void Engine::destroy(GameObject& object, float delay) {
  if (object.destroyed_) return;
  if (delay > 0) {
    scheduler_.destroyLater(object.ref(), clock_.nowTicks() + delayTicks(delay));
    return;
  }
  object.destroyed_ = true;
  for (GameObject* c : object.children_) destroy(*c);
  destroyQueue_.push_back(&object);
}

void Engine::destroyImmediate(GameObject& object) {
  destroy(object);
  if (!freeingDeferred()) flushDestroyed();
}

void Engine::keepAcrossScenes(GameObject& object) {
  GameObject* top = &object;
  while (top->parent_) top = top->parent_;
  top->persistent_ = true;
}

void Engine::flushDestroyed() {
  if (destroyQueue_.empty() || freeingDeferred()) return;
  // End events delivered while freeing may destroy more: those wait for the
  // next round of this loop, never for a nested flush.
  DeferFrees hold(*this);
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> doomed;
    doomed.swap(destroyQueue_);
    for (size_t i = 0; i < doomed.size(); ++i) {
      if (i + kPrefetchAhead < doomed.size()) prefetchFlags(doomed[i + kPrefetchAhead]);
      doomed[i]->freeing_ = true;
    }
    if (leavingScene_)
      for (EngineSystem* s : systems_.in(SystemPhase::SceneFreeing)) s->sceneFreeing();
    // Last queued first. Each one's handles die at once; the memory goes
    // after the whole batch, when one pass takes them all out of the
    // creation order.
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.reserve(doomed.size());
    for (size_t i = doomed.size(); i-- > 0;) {
      if (i >= kPrefetchAhead) prefetchObject(doomed[i - kPrefetchAhead]);
      if (i >= kPrefetchAhead / 2) prefetchComponents(*doomed[i - kPrefetchAhead / 2]);
      freed.push_back(destroyNow(*doomed[i]));
    }
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
      if (i + kPrefetchAhead < order_.size()) prefetchFlags(order_[i + kPrefetchAhead]);
      if (!order_[i]->freeing_) order_[kept++] = order_[i];
    }
    order_.resize(kept);
    std::erase_if(startQueue_, [](const Behaviour* b) { return !b || b->gameObject().freeing_; });
    const auto freeing = [](const Behaviour& b) { return b.gameObject().freeing_; };
    frameHooks_.removeIf(freeing);
    physicsHooks_.removeIf(freeing);
    // In the order they were queued, which is near the order they were
    // made: their blocks are then mostly freed front to back.
    for (size_t i = freed.size(); i-- > 0;) {
      if (i >= kPrefetchAhead) prefetchObject(freed[i - kPrefetchAhead].get());
      if (i >= kPrefetchAhead / 2) prefetchComponents(*freed[i - kPrefetchAhead / 2]);
      freed[i].reset();
    }
  }
  scheduler_.dropDead();
}

std::unique_ptr<GameObject> Engine::destroyNow(GameObject& o) {
  // Physics first: ending contacts are delivered to the survivors while the
  // dying object is still readable.
  for (auto& c : o.components_) c->detached();
  for (EngineSystem* s : systems_.in(SystemPhase::ObjectFreed)) s->objectFreed();
  return unlink(o);
}

void Engine::discardBuilt(const std::vector<GameObject*>& objects) {
  // None of them was created, started or given a body yet, and nothing but
  // the failed build knows them.
  for (GameObject* o : objects) o->destroyed_ = o->freeing_ = true;
  std::vector<std::unique_ptr<GameObject>> freed;
  freed.reserve(objects.size());
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    GameObject& o = **it;
    for (auto& c : o.components_) c->detached();
    std::erase(destroyQueue_, &o);
    freed.push_back(unlink(o));
  }
  std::erase_if(order_, [](const GameObject* o) { return o->freeing_ && !o->live_; });
}

std::unique_ptr<GameObject> Engine::unlink(GameObject& o) {
  // A parent freed in the same batch drops its list of children whole.
  if (o.parent_ && !o.parent_->freeing_) std::erase(o.parent_->children_, &o);
  for (GameObject* c : o.children_) c->parent_ = nullptr;
  Slot& slot = slots_[o.slot_];
  ++slot.generation;
  freeSlots_.push_back(o.slot_);
  return std::move(slot.object);
}

void Engine::clearScene() {
  for (size_t i = 0; i < order_.size(); ++i) {
    // Two steps ahead: the object, then its list of children it is destroyed through.
    if (i + 2 * kPrefetchAhead < order_.size()) prefetchObject(order_[i + 2 * kPrefetchAhead]);
    if (i + kPrefetchAhead < order_.size()) __builtin_prefetch(order_[i + kPrefetchAhead]->children_.data());
    GameObject& o = *order_[i];
    if (!o.parent_ && !o.persistent_ && o.live_) destroy(o);
  }
  leavingScene_ = true;
  flushDestroyed();
  leavingScene_ = false;
  buttonBindings_.clear();
  clock_.levelStart_ = clock_.timeTicks_;
  for (EngineSystem* s : systems_.in(SystemPhase::SceneCleared)) s->sceneCleared();
  // A new scene steps its physics from its own first frame, whatever the last
  // scene left over: a level plays the same after any time in the menus.
  accumulator_ = 0;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (GameObject* o : order_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : order_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  return out;
}

GameObject* Engine::find(std::string_view name) const {
  for (GameObject* o : order_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o;
  return nullptr;
}

bool Engine::call(GameObject& target, std::string_view componentDotOp, const DataValue& arg) {
  BoundCall bound;
  if (std::string err = bindCall(target, componentDotOp, arg, bound); !err.empty()) {
    log_.error("call \"" + std::string(componentDotOp) + "\" on \"" + target.path() + "\": " + err);
    return false;
  }
  return bound.invoke();
}

void Engine::startPending() {
  // Starts may create objects whose own starts join the queue; they run in
  // the same pass, after the earlier ones.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i];
    if (!b || b->started_) continue;
    GameObject& o = b->gameObject();
    if (o.destroyed_) continue;
    if (!o.activeInHierarchy_ || !b->enabled_) continue;  // stays queued below
    b->started_ = true;
    const BehaviourEntries& entries = b->type().entries;
    if (entries.frame) frameHooks_.add(*b);
    if (entries.physicsStep) physicsHooks_.add(*b);
    b->onStart();
  }
  std::erase_if(startQueue_, [](Behaviour* b) { return !b || b->started_ || b->gameObject().destroyed_; });
}

void Engine::physicsStep() {
  clock_.inPhysics_ = true;
  physicsHooks_.run([](Behaviour& b) { b.onPhysicsStep(); });
  const double dt = toSeconds(clock_.fixedDelta_);
  for (EngineSystem* s : systems_.in(SystemPhase::PhysicsStep)) s->physicsStep(dt);
  clock_.fixedTicks_ += clock_.fixedDelta_;
  clock_.inPhysics_ = false;
}

void Engine::deliverContact(GameObject& receiver, const Collision& c, bool begin) {
  for (size_t k = 0; k < receiver.behaviours_.size() && !receiver.destroyed_; ++k) {
    Behaviour* b = receiver.behaviours_[k];
    if (!b->created_) continue;
    begin ? b->onContactBegin(c) : b->onContactEnd(c);
  }
}

void Engine::deliverTrigger(GameObject& receiver, Collider& other, int phase) {
  for (size_t k = 0; k < receiver.behaviours_.size() && !receiver.destroyed_; ++k) {
    Behaviour* b = receiver.behaviours_[k];
    if (!b->created_) continue;
    if (phase == 0) b->onTriggerBegin(other);
    else if (phase == 1) b->onTriggerStay(other);
    else b->onTriggerEnd(other);
  }
}

void Engine::tick(double realSeconds) {
  {
    DeferFrees hold(*this);
    runFrame(realSeconds);
  }
  flushDestroyed();
  for (EngineSystem* s : systems_.in(SystemPhase::AfterFrame)) s->afterFrame();
  input_.endFrame();
}

void Engine::runFrame(double realSeconds) {
  ++clock_.frames_;
  // Whole ticks throughout: sums and differences of frames stay exact.
  const Ticks real = std::max<Ticks>(0, toTicks(realSeconds));
  clock_.realDelta_ = real;
  clock_.realTicks_ += real;
  const Ticks capped = std::min(real, toTicks(config_.maxFrameDelta));
  const Ticks gameDelta = clock_.timeScale_ == 1 ? capped : toTicks(toSeconds(capped) * clock_.timeScale_);
  clock_.delta_ = gameDelta;
  clock_.timeTicks_ += gameDelta;
  scheduler_.setNow(clock_.timeTicks_, clock_.realTicks_, clock_.frames_);

  startPending();

  // Fixed steps from an accumulator of game time; after a hitch at most
  // maxStepsPerFrame run and the rest of the backlog is dropped.
  accumulator_ += gameDelta;
  const Ticks fixed = clock_.fixedDelta_;
  int steps = 0;
  // Timed only for a frame that is drawn (its overlay shows the figure):
  // headless, nothing reads it, and the clock is read twice a frame.
  const bool timed = static_cast<bool>(onDraw);
  const auto physicsStart = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  while (accumulator_ >= fixed && steps < config_.maxStepsPerFrame) {
    physicsStep();
    accumulator_ -= fixed;
    ++steps;
  }
  if (steps == config_.maxStepsPerFrame && accumulator_ >= fixed) accumulator_ = 0;
  if (timed) lastPhysicsSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - physicsStart).count();
  clock_.fixedTicks_ = std::max(clock_.fixedTicks_, clock_.timeTicks_ - accumulator_);

  startPending();

  for (const Input::ButtonEdge& e : input_.takeButtonEdges()) {
    for (const ButtonBinding& bind : buttonBindings_) {
      if (bind.button != e.button || bind.onPress != e.down) continue;
      GameObject* t = bind.call.target.get();
      if (!t || t->destroyed_) continue;
      bind.call.invoke();
    }
  }

  for (EngineSystem* s : systems_.in(SystemPhase::AfterInput)) s->afterInput();
  frameHooks_.run([](Behaviour& b) { b.onFrame(); });
  const double gameSeconds = toSeconds(gameDelta), realDelta = toSeconds(real);
  for (EngineSystem* s : systems_.in(SystemPhase::LateFrame)) s->lateFrame(gameSeconds, realDelta);

  scheduler_.runDue(clock_.timeTicks_, clock_.realTicks_, clock_.frames_);

  if (onDraw) onDraw();
  scheduler_.runEndOfFrame();
}

}  // namespace cs
