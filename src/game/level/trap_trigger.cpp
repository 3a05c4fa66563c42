/*
 * Filters trigger entries down to a hero who can be damaged, then raises the "damaged" flag on its
 * animator.
 */
#include "game/level/trap_trigger.h"

#include "game/player/player_death_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void TrapTrigger::onTriggerBegin(cs::Collider& other) {
  cs::GameObject& o = other.gameObject();
  if (!o.compareTag("Player")) return;
  auto* death = o.getComponent<PlayerDeathScript>();
  // A hero without a PlayerDeathScript is left unhurt, just like a protected one.
  if (!death || death->NoDamage) return;
  if (auto* anim = o.getComponent<cs::AnimationController>()) anim->setBool("damaged", true);
}
