/*
 * Grants a life when the hero enters the trigger, then places the effect and destroys the heart.
 */
#include "game/level/life_collect_script.h"

#include "game/player/player_death_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void LifeCollectScript::onTriggerBegin(cs::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // The count is static, so it belongs to no single hero object; the saturated add stops at the
  // type's maximum instead of overflowing.
  PlayerDeathScript::noOfLives = cs::addSaturated(PlayerDeathScript::noOfLives, 1);
  if (lifeEffect) engine().instantiate(*lifeEffect, gameObject().position(), gameObject().rotation());
  engine().destroy(gameObject());
}
