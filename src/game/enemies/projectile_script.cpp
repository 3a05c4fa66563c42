/*
 * Throws itself once and then reacts to what it meets. onStart measures the horizontal distance to
 * the hero and adds a single impulse, with no steering afterwards. A solid contact can only hurt,
 * while a trigger overlap with the hero or ground also ends the shot through end().
 */
#include "game/enemies/projectile_script.h"

#include <sstream>

#include "game/level/hero_damage.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scenes/assets.h"

void projectileScript::describe(cs::Describe<projectileScript>& d) {
  d.field("forceXmultiplier", &projectileScript::forceXmultiplier)
      .field("forceY", &projectileScript::forceY)
      .field("impactEffect", &projectileScript::impactEffect)
      .state("playerTransform", &projectileScript::playerTransform)
      .state("distanceX", &projectileScript::distanceX)
      .state("rb", &projectileScript::rb);
}

cs::DataCheck projectileScript::checkData() const {
  if (!gameObject().getComponent<cs::RigidBody>()) return {"", "needs a rigid body on its object"};
  return {};
}

void projectileScript::onStart() {
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  cs::GameObject* hero = engine().findWithTag("Player");
  playerTransform = hero ? hero->ref() : cs::ObjectRef();
  // Without a hero there is nobody to lob at: the shot goes straight up.
  distanceX = hero ? gameObject().position().x - hero->position().x : 0;
  std::ostringstream line;
  line << distanceX;
  engine().log().info(line.str());
  // A shot at x 10 with the hero at x 4 has distanceX 6; at the default multiplier the impulse is
  // -2.4 in x, toward the hero, and 25 upward.
  if (cs::RigidBody* body = rb.get()) body->addImpulse({-distanceX * forceXmultiplier, forceY});
}

// A solid touch hurts but leaves the shot where it is.
void projectileScript::onContactBegin(const cs::Collision& collision) {
  if (collision.gameObject && collision.gameObject->compareTag("Player")) hero_damage::hurt(*collision.gameObject);
}

void projectileScript::onTriggerBegin(cs::Collider& other) {
  cs::GameObject& o = other.gameObject();
  if (o.compareTag("Player")) {
    hero_damage::hurt(o);
    end();
  } else if (o.compareTag("ground")) {
    end();
  }
}

void projectileScript::end() {
  // Several overlaps can begin before the object is gone; the flag lets the first one alone spawn
  // the effect and request the destruction.
  if (spent_) return;
  spent_ = true;
  if (impactEffect) engine().instantiate(*impactEffect, gameObject().position(), gameObject().rotation());
  engine().destroy(gameObject());
}
