#include "game/level/check_pt_instantaniate.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace {
// The message reaches the zone itself and every active object beneath it.
void broadcast(cs::GameObject& o, std::string_view operation) {
  for (const auto& c : o.components())
    if (const cs::OpInfo* op = c->type().op(operation)) op->call(*c, cs::json());
  const std::vector<cs::GameObject*> kids = o.children();
  for (cs::GameObject* kid : kids)
    if (kid->activeInHierarchy()) broadcast(*kid, operation);
}
}  // namespace

void CheckPtInstantaniate::describe(cs::Describe<CheckPtInstantaniate>& d) {
  d.state("count", &CheckPtInstantaniate::count);
}

void CheckPtInstantaniate::onCreate() { count = 0; }

void CheckPtInstantaniate::onTriggerBegin(cs::Collider& other) {
  if (count != 0 || !other.gameObject().compareTag("Player")) return;
  broadcast(gameObject(), "InstantaniateEnemy");
  count = 1;
}
