/*
 * Sorts a hero's contact into a stomp, a hurt or nothing, using the hero's vertical speed and the
 * walker's "dying" flag. That flag lives on the walker's animator, so it is both the result of a
 * stomp and the guard against a second one.
 */
#include "game/level/trigger_script.h"

#include "game/level/hero_damage.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void triggerScript::describe(cs::Describe<triggerScript>& d) {
  d.field("smallEnemy", &triggerScript::smallEnemy).state("myanimator", &triggerScript::myanimator).state("rb", &triggerScript::rb);
}

void triggerScript::onCreate() {
  myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponentInParent<cs::AnimationController>());
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponentInParent<cs::RigidBody>());
}

void triggerScript::onTriggerBegin(cs::Collider& other) {
  cs::GameObject& hero = other.gameObject();
  if (!hero.compareTag("Player")) return;
  if (!smallEnemy) {
    hero_damage::hurt(hero);
    return;
  }
  cs::AnimationController* walkerAnim = myanimator.get();
  const bool dying = walkerAnim && walkerAnim->getBool("dying");
  cs::RigidBody* heroBody = hero.getComponent<cs::RigidBody>();
  // At -3 exactly it is a stomp, at -2.9 it hurts. A hero without a body cannot stomp.
  if (heroBody && heroBody->velocity().y <= kStompSpeed) {
    // A stomp: protection plays no part in it.
    if (dying) return;
    heroBody->setVelocity({heroBody->velocity().x, kBounceSpeed});
    if (walkerAnim) walkerAnim->setBool("dying", true);
    if (cs::RigidBody* walker = rb.get()) walker->setVelocity({0, 0});
    return;
  }
  if (!dying) hero_damage::hurt(hero);
}

void triggerScript::onTriggerStay(cs::Collider& other) {
  // Walkers are judged on entry alone, so a hero lingering on the head is not hurt again.
  if (smallEnemy || !other.gameObject().compareTag("Player")) return;
  hero_damage::hurt(other.gameObject());
}
