/*
 * Passes an object tagged "Player" to hero_damage::hurt when a contact begins.
 */
#include "game/enemies/flying_enemy_sc.h"

#include "game/level/hero_damage.h"
#include "platform/core/game_object.h"

void flyingEnemySc::onContactBegin(const cs::Collision& c) {
  if (c.gameObject && c.gameObject->compareTag("Player")) hero_damage::hurt(*c.gameObject);
}
