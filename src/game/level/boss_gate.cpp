/*
 * Polls the boss reference each frame and, once it no longer resolves, opens the gate and slides
 * it up from the position stored in onStart. The slide is driven by elapsed time in risen_, and
 * settled_ ends the work when the top is reached.
 */
#include "game/level/boss_gate.h"

#include <algorithm>

#include "game/player/enemy.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/sound_source.h"
#include "platform/scenes/assets.h"

void BossGate::describe(cs::Describe<BossGate>& d) {
  d.field("boss", &BossGate::boss)
      .field("riseHeight", &BossGate::riseHeight)
      .field("riseSeconds", &BossGate::riseSeconds)
      .field("openEffect", &BossGate::openEffect)
      .state("opened", &BossGate::opened_)
      .state("risen", &BossGate::risen_);
}

cs::DataCheck BossGate::checkData() const {
  const cs::GameObject* guarded = boss.get();
  // An unset boss looks the same to onFrame as a dead one, so the gate would open on the first
  // frame.
  if (!guarded) return {"boss", "is not set"};
  // Without health the boss could never die and the gate would never open.
  if (!guarded->getComponent<Enemy>()) return {"boss", "has no Enemy health, so it can never die"};
  if (riseHeight < 0) return {"riseHeight", "cannot be negative"};
  if (riseSeconds < 0) return {"riseSeconds", "cannot be negative"};
  return {};
}

void BossGate::onStart() { shutAt_ = gameObject().position(); }

void BossGate::onFrame() {
  if (!opened_) {
    if (boss.get()) return;  // the boss still stands, even while switched off
    open();
  }
  if (settled_) return;
  // The frame that opens the gate falls through to here, so its time already counts toward the
  // slide.
  risen_ += static_cast<float>(engine().time().deltaTime());
  // The height follows from the share of time done, so the gate stops exactly at riseHeight: with
  // the defaults, 0.6 of 1.2 seconds gives 0.5 and 2 units. A riseSeconds of zero skips the
  // division and lifts the gate at once.
  const float share = riseSeconds > 0 ? std::min(1.0f, risen_ / riseSeconds) : 1.0f;
  cs::Vec3 at = shutAt_;
  at.y += riseHeight * share;
  gameObject().setPosition(at);
  settled_ = share >= 1;
}

void BossGate::open() {
  opened_ = true;
  if (cs::SoundSource* rumble = gameObject().getComponent<cs::SoundSource>()) rumble->Play();
  if (openEffect) engine().instantiate(*openEffect, shutAt_, cs::Rotation::identity());
}
