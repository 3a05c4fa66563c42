/*
 * Takes hits off an enemy's health and carries out what follows: the colour flash, a possible half
 * turn, and removal. The turn depends on a facing flag that another component on the same object
 * keeps up to date; the flash runs as a routine beside the rest.
 */
#include "game/player/enemy.h"

#include "game/enemies/enemy_shooting_straight.h"
#include "game/enemies/raycast_troll.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/saves/live_options.h"

namespace {
constexpr double kFlashSeconds = 0.125;
}  // namespace

void Enemy::describe(cs::Describe<Enemy>& d) {
  d.field("health", &Enemy::health)
      .field("IsBirdEnemyAStar", &Enemy::IsBirdEnemyAStar)
      .field("isSmartEnemy", &Enemy::isSmartEnemy)
      .field("isShootingEnemy", &Enemy::isShootingEnemy)
      .field("deathEffect", &Enemy::deathEffect)
      .op("TakeDamage", &Enemy::TakeDamage)
      .op("Die", &Enemy::Die);
}

void Enemy::onCreate() { sprite_ = cs::Ref<cs::SpriteDisplay>(gameObject().getComponent<cs::SpriteDisplay>()); }

// With the default 100 health and hits of 40, health goes 60, 20, -20, and the third hit kills.
void Enemy::TakeDamage(int damage) {
  health -= damage;
  startRoutine(OnDamageFlashRed());
  // The turn comes before the death test, so a killing hit turns too.
  if (isSmartEnemy && !heroAhead()) gameObject().halfTurn();
  if (health <= 0) Die();
}

// A missing component reads as hero not ahead, so a smart enemy without it turns at every hit.
bool Enemy::heroAhead() const {
  if (isShootingEnemy) {
    const auto* caster = gameObject().getComponent<EnemyShootingStraight>();
    return caster && caster->IsEneemyInfront;
  }
  const auto* troll = gameObject().getComponent<RayCast_Troll>();
  return troll && troll->isplayerInfrot;
}

cs::Routine Enemy::OnDamageFlashRed() {
  // Players who switched flashes off see no red blink.
  const cs::LiveOptions* options = engine().services().options;
  if (options && !options->get().flashes) co_return;
  if (cs::SpriteDisplay* s = sprite_.get()) s->setColor(cs::Color::red());
  co_await cs::WaitSeconds{kFlashSeconds};
  // The reference is resolved again because the sprite may be gone after the wait.
  if (cs::SpriteDisplay* s = sprite_.get()) s->setColor(cs::Color::white());
}

void Enemy::Die() {
  // The death effect stands upright whatever the enemy's own turn.
  if (deathEffect) engine().instantiate(*deathEffect, gameObject().position(), cs::Rotation::identity());
  // With no parent, only the enemy itself is removed.
  if (IsBirdEnemyAStar && gameObject().parent()) engine().destroy(*gameObject().parent());
  engine().destroy(gameObject());
}
