/*
 * Repeats an attack trigger on a timer that Inrange keeps going by scheduling itself. The animator
 * is fetched in onStart, or earlier by Inrange if that comes first, and without one the chain runs
 * on with no animation.
 */
#include "game/enemies/turretscript.h"

#include "platform/core/game_object.h"

void Turretscript::describe(cs::Describe<Turretscript>& d) {
  d.field("AttackFrequency", &Turretscript::AttackFrequency)
      .state("animator", &Turretscript::animator)
      .op("Inrange", &Turretscript::Inrange);
}

cs::DataCheck Turretscript::checkData() const {
  // The negated comparison rejects NaN as well as zero and negative values.
  if (!(AttackFrequency > 0)) return {"AttackFrequency", "must be more than 0 seconds"};
  return {};
}

void Turretscript::onStart() { animator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>()); }

void Turretscript::Inrange() {
  // Level data may call this before the turret's first frame.
  if (!animator) animator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
  if (cs::AnimationController* anim = animator.get()) anim->setTrigger("Attack");
  invoke("Inrange", AttackFrequency);
}
