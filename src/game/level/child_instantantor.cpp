/*
 * Clones the template at this object's position and rotation on each call. No count is kept, so
 * limiting repeats is up to the caller.
 */
#include "game/level/child_instantantor.h"

#include "platform/scenes/assets.h"
#include "platform/core/engine.h"

void ChildInstantantor::describe(cs::Describe<ChildInstantantor>& d) {
  d.field("ToBeInstantaiate", &ChildInstantantor::ToBeInstantaiate)
      .op("InstantaniateEnemy", &ChildInstantantor::InstantaniateEnemy);
}

void ChildInstantantor::InstantaniateEnemy() {
  if (ToBeInstantaiate) engine().instantiate(*ToBeInstantaiate, gameObject().position(), gameObject().rotation());
}
