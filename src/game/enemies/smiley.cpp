/*
 * Casts a ray from the wallCheck object every physics step and half-turns its own object on a hit;
 * without a wallCheck it does nothing.
 */
#include "game/enemies/smiley.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

void Smiley::describe(cs::Describe<Smiley>& d) { d.field("wallCheck", &Smiley::wallCheck).field("ground", &Smiley::ground); }

void Smiley::onPhysicsStep() {
  if (cs::GameObject* wall = wallCheck.get())
    if (engine().physics().rayHits(wall->position().xy(), wall->right(), 1, ground)) gameObject().halfTurn();
}
