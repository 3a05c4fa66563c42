/*
 * Fires the spawn points in the zone's object tree on the hero's first entry. spawnBeneath walks
 * the tree depth first, and count turns away later entries.
 */
#include "game/level/check_pt_instantaniate.h"

#include "game/level/child_instantantor.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace {
// The zone itself and every active object beneath it spawn their enemies.
void spawnBeneath(cs::GameObject& o) {
  for (ChildInstantantor* spawner : o.getComponents<ChildInstantantor>()) spawner->InstantaniateEnemy();
  // A copy of the list, so the loop does not depend on the hierarchy staying unchanged while
  // spawners run.
  const std::vector<cs::GameObject*> kids = o.children();
  // An inactive child cuts off its whole subtree, not just itself.
  for (cs::GameObject* kid : kids)
    if (kid->activeInHierarchy()) spawnBeneath(*kid);
}
}  // namespace

void CheckPtInstantaniate::describe(cs::Describe<CheckPtInstantaniate>& d) {
  d.state("count", &CheckPtInstantaniate::count);
}

void CheckPtInstantaniate::onCreate() { count = 0; }

void CheckPtInstantaniate::onTriggerBegin(cs::Collider& other) {
  if (count != 0 || !other.gameObject().compareTag("Player")) return;
  spawnBeneath(gameObject());
  count = 1;
}
