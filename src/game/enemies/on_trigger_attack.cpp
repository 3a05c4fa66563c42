/*
 * Turns a tagged collider's entry into an animation flag on the referenced controller.
 */
#include "game/enemies/on_trigger_attack.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void OnTriggerAttack::describe(cs::Describe<OnTriggerAttack>& d) { d.field("myanimator", &OnTriggerAttack::myanimator); }

cs::DataCheck OnTriggerAttack::checkData() const {
  if (!myanimator.get()) return {"myanimator", "needs the animation controller it starts attacking"};
  return {};
}

void OnTriggerAttack::onTriggerBegin(cs::Collider& other) {
  if (!other.gameObject().compareTag(kZoneTag)) return;
  // checkData demands the controller at load, but it is looked up again here, so an entry after it
  // is gone does nothing.
  if (cs::AnimationController* anim = myanimator.get()) anim->setBool("TrollAttacking", true);
}
