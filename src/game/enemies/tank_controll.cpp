/*
 * Passes the projectile template and the muzzle object to the shared muzzle helpers, both to check
 * the data and to fire when tankAttack is called.
 */
#include "game/enemies/tank_controll.h"

#include "game/enemies/muzzle.h"

void TankControll::describe(cs::Describe<TankControll>& d) {
  d.field("Projectile", &TankControll::Projectile).field("ShootPos", &TankControll::ShootPos).op("tankAttack", &TankControll::tankAttack);
}

cs::DataCheck TankControll::checkData() const { return muzzle::check(Projectile, "Projectile", ShootPos, "ShootPos"); }

void TankControll::tankAttack() { muzzle::fire(engine(), Projectile, ShootPos); }
