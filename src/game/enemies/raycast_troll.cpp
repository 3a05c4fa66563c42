/*
 * Detects the hero by ray and leaves the blow itself to animation events. While the attack ray
 * hits, each frame sets the attack flag, switches the walker off and stops the body. The animation
 * then calls AttackEvent for the strike and EndAttackEvent to clear the flag. isPlayerinRange
 * joins the two halves: onFrame writes it and EndAttackEvent reads it to decide whether walking
 * resumes.
 */
#include "game/enemies/raycast_troll.h"

#include "game/enemies/rakshas_walk.h"
#include "game/level/hero_damage.h"
#include "game/player/player_death_script.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

void RayCast_Troll::describe(cs::Describe<RayCast_Troll>& d) {
  d.field("trollControll", &RayCast_Troll::trollControll)
      .field("player", &RayCast_Troll::player)
      .field("DetectDistance", &RayCast_Troll::DetectDistance)
      .field("attackPos", &RayCast_Troll::attackPos)
      .field("detectPos", &RayCast_Troll::detectPos)
      .field("attackRange", &RayCast_Troll::attackRange)
      .field("AttackSound", &RayCast_Troll::AttackSound)
      .field("isPlayerinRange", &RayCast_Troll::isPlayerinRange)
      .field("isplayerInfrot", &RayCast_Troll::isplayerInfrot)
      .op("AttackSoundPlay", &RayCast_Troll::AttackSoundPlay)
      .op("AttackEvent", &RayCast_Troll::AttackEvent)
      .op("EndAttackEvent", &RayCast_Troll::EndAttackEvent);
}

cs::DataCheck RayCast_Troll::checkData() const {
  if (!detectPos.get()) return {"detectPos", "needs the point its rays start from"};
  if (!attackPos.get()) return {"attackPos", "needs the centre of its hit circle"};
  return {};
}

void RayCast_Troll::onFrame() {
  cs::GameObject* eye = detectPos.get();
  if (!eye) return;
  cs::PhysicsWorld& physics = engine().physics();
  const cs::Vec2 from = eye->position().xy();
  const cs::Vec2 ahead = eye->right();
  // With DetectDistance 3, a hero 20 units ahead leaves this false but is still found by the sight
  // ray below.
  isPlayerinRange = physics.rayHits(from, ahead, DetectDistance, player);
  if (isPlayerinRange) {
    if (cs::AnimationController* anim = trollControll.get()) anim->setBool("TrollAttacking", true);
    // The walker sets the velocity itself while it walks, so it has to be off or it would undo the
    // stop below.
    if (auto* walker = gameObject().getComponent<Rakshas_walk>()) walker->setEnabled(false);
    if (auto* body = gameObject().getComponent<cs::RigidBody>()) body->setVelocity({0, 0});
  }
  // Otherwise an attack under way plays on.
  isplayerInfrot = physics.rayHits(from, ahead, kSightDistance, player);
}

void RayCast_Troll::AttackSoundPlay() {
  if (cs::SoundSource* s = AttackSound.get()) s->Play();
}

// The strike lands on whoever is in the circle now, in the ray or not.
void RayCast_Troll::AttackEvent() {
  cs::GameObject* centre = attackPos.get();
  if (!centre) return;
  for (cs::Collider* c : engine().physics().overlapCircle(centre->position().xy(), attackRange, player)) {
    cs::GameObject& hit = c->gameObject();
    // The mask may also match objects that are not the hero itself; those without a
    // PlayerDeathScript are passed over.
    if (hit.getComponent<PlayerDeathScript>()) hero_damage::hurt(hit);
  }
}

void RayCast_Troll::EndAttackEvent() {
  // If the hero is still in the ray, the next frame sets the flag again, which is how attacks
  // repeat.
  if (cs::AnimationController* anim = trollControll.get()) anim->setBool("TrollAttacking", false);
  // The walker takes on this component's own enabled state, so a troll that has been switched off
  // does not walk away when its attack ends.
  if (!isPlayerinRange)
    if (auto* walker = gameObject().getComponent<Rakshas_walk>()) walker->setEnabled(enabled());
}
