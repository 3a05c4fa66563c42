/*
 * Gives the shot its velocity once at creation and then waits for whichever end comes first: the
 * lifetime routine, the visibility check in onFrame, or a trigger overlap.
 */
#include "game/player/bullet.h"

#include "game/player/enemy.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace {
// An out-of-view shot lingers this long before it goes.
constexpr float kOutOfViewDelay = 0.025f;
}  // namespace

void Bullet::describe(cs::Describe<Bullet>& d) {
  d.field("speed", &Bullet::speed)
      .field("destroyTime", &Bullet::destroyTime)
      .field("damage", &Bullet::damage)
      .field("rb", &Bullet::rb)
      .field("impactEffect", &Bullet::impactEffect)
      .state("sp", &Bullet::sp);
}

void Bullet::onCreate() {
  // Set only here. At the default 20 units per second and 1.5 seconds, an undisturbed shot covers
  // about 30 units.
  if (cs::RigidBody* body = rb.get()) body->setVelocity(gameObject().right() * speed);
  sp = cs::Ref<cs::SpriteDisplay>(gameObject().getComponent<cs::SpriteDisplay>());
  startRoutine(DestroyAfterSec());
}

cs::Routine Bullet::DestroyAfterSec() {
  co_await cs::WaitSeconds{destroyTime};
  engine().destroy(gameObject());
}

void Bullet::onFrame() {
  cs::SpriteDisplay* display = sp.get();
  if (display && !display->isVisible()) engine().destroy(gameObject(), kOutOfViewDelay);
}

void Bullet::onTriggerBegin(cs::Collider& other) {
  // One shot can overlap several colliders; the flag makes sure just the first one takes damage
  // and spawns an effect.
  if (spent_) return;
  spent_ = true;
  // A collider without an Enemy takes no damage but still ends the shot.
  if (Enemy* enemy = other.gameObject().getComponent<Enemy>()) enemy->TakeDamage(damage);
  if (impactEffect) engine().instantiate(*impactEffect, gameObject().position(), gameObject().rotation());
  engine().destroy(gameObject());
}
