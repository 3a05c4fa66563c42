/*
 * Tests whether a contact is the hero knocking a block from below, and kills small walkers inside
 * a circle through SmallEnemySc::BlockDead.
 */
#include "game/level/block_knock.h"

#include "game/enemies/small_enemy_sc.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace block_knock {

bool isKnock(const cs::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return false;
  if (collision.contacts.empty()) return false;
  // Only the first contact counts, and with no tolerance: a normal of (0.6, 0.8) is no knock.
  return collision.contacts.front().normal.y == 1.0f;
}

void killWalkers(cs::Engine& engine, cs::Vec2 centre, float radius, cs::LayerMask layers) {
  for (cs::Collider* c : engine.physics().overlapCircle(centre, radius, layers))
    if (auto* walker = c->gameObject().getComponent<SmallEnemySc>()) walker->BlockDead();
}

}  // namespace block_knock
