/*
 * Destroys what enters the trigger if the collider's own object is tagged "enemy", "coin" or
 * "heart".
 */
#include "game/level/destroy_enemy_off_sreen.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void DestroyEnemyOffSreen::onTriggerBegin(cs::Collider& other) {
  cs::GameObject& o = other.gameObject();
  if (o.compareTag("enemy") || o.compareTag("coin") || o.compareTag("heart")) engine().destroy(o);
}
