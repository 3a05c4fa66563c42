// Health of everything the hero's shots can hurt. TakeDamage is the one entry
// for damage to an enemy: it tints the enemy red for a moment, lets a smart
// enemy turn about when hit from behind, and removes the enemy at 0 or less.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/display/sprite_display.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

class Enemy : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "Enemy";
  static void describe(cs::Describe<Enemy>& d);

  int health = 100;               // may go below 0
  bool IsBirdEnemyAStar = false;  // child of a path flyer: its death removes the parent
  bool isSmartEnemy = false;      // turns about when hit with the hero behind it
  bool isShootingEnemy = false;   // smart: read the caster's facing flag, else the troll's
  cs::TemplateRef deathEffect;

  void TakeDamage(int damage);
  void Die();
  // Red for 0.125 s of game time, then white.
  cs::Routine OnDamageFlashRed();

  void onCreate() override;

 private:
  bool heroAhead() const;
  cs::Ref<cs::SpriteDisplay> sprite_;
};
