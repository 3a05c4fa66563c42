/*
 * Handles the hero's first touch as a single explosion: the hero is hurt, the effect is cloned and
 * the bomb is destroyed, in that order.
 */
#include "game/enemies/flying_bomb_trigger_script.h"

#include "game/level/hero_damage.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scenes/assets.h"

void flyingBombTriggerScript::describe(cs::Describe<flyingBombTriggerScript>& d) {
  d.field("FlyingBomb", &flyingBombTriggerScript::FlyingBomb)
      .field("DeathEffect", &flyingBombTriggerScript::DeathEffect)
      .state("exploded", &flyingBombTriggerScript::exploded);
}

cs::DataCheck flyingBombTriggerScript::checkData() const {
  if (!FlyingBomb.get()) return {"FlyingBomb", "is not set"};
  if (!DeathEffect) return {"DeathEffect", "is not set"};
  return {};
}

void flyingBombTriggerScript::onTriggerBegin(cs::Collider& other) {
  if (exploded || !other.gameObject().compareTag("Player")) return;
  // Set before the damage, so a second entry returns at the check above and cannot hurt again.
  exploded = true;
  hero_damage::hurt(other.gameObject());
  cs::GameObject* bomb = FlyingBomb.get();
  if (!bomb) return;
  // Takes its place and rotation from the bomb, so it comes before the destroy.
  if (DeathEffect) engine().instantiate(*DeathEffect, bomb->position(), bomb->rotation());
  engine().destroy(*bomb);
}
