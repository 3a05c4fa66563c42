/*
 * Throws the hero upward on contact and sets off the pad's animation and sound. onCreate fills
 * both component references from the pad's own object, and onContactBegin skips whichever no
 * longer resolves.
 */
#include "game/level/bounce_script.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"

void BounceScript::describe(cs::Describe<BounceScript>& d) {
  d.field("BounceForce", &BounceScript::BounceForce)
      .field("myanimator", &BounceScript::myanimator)
      .field("BounceSound", &BounceScript::BounceSound);
}

cs::DataCheck BounceScript::checkData() const {
  // Looks at the object and not at the field, because onCreate overwrites the field anyway.
  if (!gameObject().getComponent<cs::AnimationController>()) return {"myanimator", "the pad has no AnimationController"};
  if (!gameObject().getComponent<cs::SoundSource>()) return {"BounceSound", "the pad has no SoundSource"};
  return {};
}

void BounceScript::onCreate() {
  myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
  BounceSound = cs::Ref<cs::SoundSource>(gameObject().getComponent<cs::SoundSource>());
}

void BounceScript::onContactBegin(const cs::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Player") || !c.rigidbody) return;
  cs::RigidBody& hero = *c.rigidbody;
  // Clearing the fall first makes the bounce independent of it: an impulse of 10 on a mass of 2
  // gives an upward speed of 5 from any height. The sideways speed is kept.
  hero.setVelocity({hero.velocity().x, 0});
  if (cs::AnimationController* a = myanimator.get()) a->setTrigger("Bounce");
  if (cs::SoundSource* s = BounceSound.get()) s->Play();
  hero.addImpulse({0, BounceForce});
}
