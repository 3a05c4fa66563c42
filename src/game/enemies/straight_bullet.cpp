/*
 * Gives a shot its velocity and its lifetime at start, then ends it when it overlaps the hero,
 * ground or a block. Overlaps with other tags are ignored.
 */
#include "game/enemies/straight_bullet.h"

#include "game/level/hero_damage.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scenes/assets.h"

void StraightBullet::describe(cs::Describe<StraightBullet>& d) {
  d.field("speed", &StraightBullet::speed)
      .field("DestroyAfter", &StraightBullet::DestroyAfter)
      .field("impactEffect", &StraightBullet::impactEffect)
      .state("rb", &StraightBullet::rb);
}

cs::DataCheck StraightBullet::checkData() const {
  if (!gameObject().getComponent<cs::RigidBody>()) return {"", "needs a rigid body on its object"};
  // Without a lifetime a shot that meets nothing would fly for ever.
  if (!(DestroyAfter > 0)) return {"DestroyAfter", "must be more than 0 seconds"};
  return {};
}

void StraightBullet::onStart() {
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  if (cs::RigidBody* body = rb.get()) body->setVelocity(gameObject().right() * speed);
  // Expiry destroys the object directly rather than through end(), so a shot that times out shows
  // no impact effect.
  engine().destroy(gameObject(), DestroyAfter);
}

void StraightBullet::onTriggerBegin(cs::Collider& other) {
  cs::GameObject& o = other.gameObject();
  if (o.compareTag("Player")) {
    hero_damage::hurt(o);
    end();
  } else if (o.compareTag("ground") || o.compareTag("block")) {
    end();
  }
}

void StraightBullet::end() {
  if (spent_) return;
  spent_ = true;
  // The effect is placed before destruction is requested, since it takes its position and rotation
  // from this object.
  if (impactEffect) engine().instantiate(*impactEffect, gameObject().position(), gameObject().rotation());
  engine().destroy(gameObject());
}
