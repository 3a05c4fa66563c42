#include "spinning_coin.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

int SpinningCoin::collected = 0;

void SpinningCoin::describe(cs::Describe<SpinningCoin>& d) {
  d.field("spinSpeed", &SpinningCoin::spinSpeed)
      .field("onCollected", &SpinningCoin::onCollected)
      .state("taken", &SpinningCoin::taken_)
      .counter("collected", &SpinningCoin::collected)
      .op("Collect", &SpinningCoin::Collect);
}

void SpinningCoin::onFrame() {
  cs::Rotation r = gameObject().localRotation();
  r.degrees += spinSpeed * static_cast<float>(engine().time().deltaTime());
  gameObject().setLocalRotation(r);
}

// Trigger events arrive after the physics step, so destroying here is safe.
void SpinningCoin::onTriggerBegin(cs::Collider& other) {
  if (other.gameObject().compareTag("Player")) Collect();
}

// Once destroyed the coin gets no more events (two colliders of the hero
// entering in one step count it once), but a call by name may still come in
// the same frame: `taken_` counts it once then too.
void SpinningCoin::Collect() {
  if (taken_) return;
  taken_ = true;
  ++collected;
  onCollected.invoke();
  engine().destroy(gameObject());  // freed at the end of the frame
}
