/*
 * Launches missiles on a timer. onCreate schedules RangedAttack by name, so that string and the
 * name registered in describe have to stay the same. Each call collects the colliders around
 * RangePt and uses just their number, not which they are.
 */
#include "game/enemies/ranged_enemy.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/scenes/assets.h"

void RangedEnemy::describe(cs::Describe<RangedEnemy>& d) {
  d.field("RangePt", &RangedEnemy::RangePt)
      .field("DetectRange", &RangedEnemy::DetectRange)
      .field("attackFrequency", &RangedEnemy::attackFrequency)
      .field("Target", &RangedEnemy::Target)
      .field("Missile", &RangedEnemy::Missile)
      .op("RangedAttack", &RangedEnemy::RangedAttack);
}

cs::DataCheck RangedEnemy::checkData() const {
  if (!RangePt.get()) return {"RangePt", "needs the centre of its detection circle"};
  if (!Missile) return {"Missile", "needs a missile template"};
  // A rhythm of 0 would launch every frame.
  if (!(attackFrequency > 0)) return {"attackFrequency", "must be more than 0 seconds"};
  return {};
}

// The first attack comes at once, not after a period.
void RangedEnemy::onCreate() { invokeRepeating("RangedAttack", 0, attackFrequency); }

void RangedEnemy::RangedAttack() {
  cs::GameObject* centre = RangePt.get();
  if (!centre || !Missile) return;
  // Two target colliders in the circle give two missiles from the same spot with the same
  // rotation; an empty circle gives none, and the timer runs on.
  const auto targets = engine().physics().overlapCircle(centre->position().xy(), DetectRange, Target);
  for (size_t i = 0; i < targets.size(); ++i)
    engine().instantiate(*Missile, gameObject().position(), gameObject().rotation());
}
