/*
 * Gives hazards one shared way to hurt the hero, with the protection check built into hurt().
 */
#include "game/level/hero_damage.h"

#include "game/player/player_death_script.h"
#include "platform/animation/animation_controller.h"
#include "platform/core/game_object.h"

namespace hero_damage {

bool isProtected(const cs::GameObject& hero) {
  // A hero without a PlayerDeathScript counts as unprotected.
  const auto* death = hero.getComponent<PlayerDeathScript>();
  return death && death->NoDamage;
}

void hurt(cs::GameObject& hero) {
  if (isProtected(hero)) return;
  if (auto* animator = hero.getComponent<cs::AnimationController>()) animator->setBool("damaged", true);
}

}  // namespace hero_damage
