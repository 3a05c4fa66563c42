/*
 * Spawns the bullet template at the muzzle's position and rotation on each Shoot, with no
 * cooldown, and does nothing when either reference is missing.
 */
#include "game/player/simple_weapon.h"

#include "platform/scenes/assets.h"
#include "platform/core/engine.h"

void SimpleWeapon::describe(cs::Describe<SimpleWeapon>& d) {
  d.field("firePoint", &SimpleWeapon::firePoint)
      .field("bulletTemplate", &SimpleWeapon::bulletTemplate)
      .op("Shoot", &SimpleWeapon::Shoot);
}

void SimpleWeapon::Shoot() {
  cs::GameObject* point = firePoint.get();
  if (!bulletTemplate || !point) return;
  engine().instantiate(*bulletTemplate, point->position(), point->rotation());
}
