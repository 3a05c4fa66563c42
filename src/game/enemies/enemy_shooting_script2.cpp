/*
 * Leaves both the data check and the shot to the muzzle helpers and keeps no timer, so each Shoot
 * call is one fire request.
 */
#include "game/enemies/enemy_shooting_script2.h"

#include "game/enemies/muzzle.h"

void EnemyShootingScript2::describe(cs::Describe<EnemyShootingScript2>& d) {
  d.field("Projectile", &EnemyShootingScript2::Projectile).field("ShotPos", &EnemyShootingScript2::ShotPos).op("Shoot", &EnemyShootingScript2::Shoot);
}

cs::DataCheck EnemyShootingScript2::checkData() const { return muzzle::check(Projectile, "Projectile", ShotPos, "ShotPos"); }

void EnemyShootingScript2::Shoot() { muzzle::fire(engine(), Projectile, ShotPos); }
