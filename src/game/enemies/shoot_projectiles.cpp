/*
 * Hands both the load check and the shot to muzzle; Shoot ignores the returned clone, so a shot
 * that cannot be made passes silently.
 */
#include "game/enemies/shoot_projectiles.h"

#include "game/enemies/muzzle.h"

void ShootProjectiles::describe(cs::Describe<ShootProjectiles>& d) {
  d.field("Projectile", &ShootProjectiles::Projectile).field("ShootPos", &ShootProjectiles::ShootPos).op("Shoot", &ShootProjectiles::Shoot);
}

cs::DataCheck ShootProjectiles::checkData() const { return muzzle::check(Projectile, "Projectile", ShootPos, "ShootPos"); }

void ShootProjectiles::Shoot() { muzzle::fire(engine(), Projectile, ShootPos); }
