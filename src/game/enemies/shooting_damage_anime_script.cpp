/*
 * Hurts an object tagged "Player" when a trigger overlap with it begins.
 */
#include "game/enemies/shooting_damage_anime_script.h"

#include "game/level/hero_damage.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

cs::DataCheck ShootingDamageAnimeScript::checkData() const {
  // One trigger among several colliders is enough; an object with solid ones alone, or none, is
  // reported.
  for (const cs::Collider* c : gameObject().getComponents<cs::Collider>())
    if (c->isTrigger) return {};
  return {"", "needs a trigger collider on its object"};
}

void ShootingDamageAnimeScript::onTriggerBegin(cs::Collider& other) {
  if (other.gameObject().compareTag("Player")) hero_damage::hurt(other.gameObject());
}
