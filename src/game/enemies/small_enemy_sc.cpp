#include "game/enemies/small_enemy_sc.h"

#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace {
// After jumpDeath the walker lingers this long.
constexpr float kDeathDelay = 1;
}  // namespace

void SmallEnemySc::describe(cs::Describe<SmallEnemySc>& d) {
  d.field("myanimator", &SmallEnemySc::myanimator)
      .field("speed", &SmallEnemySc::speed)
      .field("BlockdeathEffect", &SmallEnemySc::BlockdeathEffect)
      .field("GroundCheck", &SmallEnemySc::GroundCheck)
      .field("WallCheck", &SmallEnemySc::WallCheck)
      .field("ground", &SmallEnemySc::ground)
      .field("OnBlock", &SmallEnemySc::OnBlock)
      .field("stopTurning", &SmallEnemySc::stopTurning)
      .field("dieaudio", &SmallEnemySc::dieaudio)
      .state("rb", &SmallEnemySc::rb)
      .state("Onground", &SmallEnemySc::Onground)
      .state("TurnTime", &SmallEnemySc::TurnTime)
      .op("OnTurn", &SmallEnemySc::OnTurn)
      .op("jumpSound", &SmallEnemySc::jumpSound)
      .op("jumpDeath", &SmallEnemySc::jumpDeath)
      .op("BlockDead", &SmallEnemySc::BlockDead);
}

void SmallEnemySc::onCreate() {
  OnBlock = false;
  stopTurning = false;
  Onground = false;
  TurnTime = -1;
  turnedAt_.reset();
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  if (cs::AnimationController* a = myanimator.get()) dyingParam_ = a->findBool("dying");
}

bool SmallEnemySc::dying() const {
  const cs::AnimationController* a = myanimator.get();
  return a && a->getBool(dyingParam_);
}

void SmallEnemySc::onPhysicsStep() {
  cs::RigidBody* body = rb.get();
  // Facing is read once: nothing turns the walker before the wall ray.
  const cs::Vec2 facing = gameObject().right();
  if (body && standing() && !dying() && !stopTurning) body->setVelocity(facing * speed);
  // The rays run on while dying or stopped.
  cs::PhysicsWorld& physics = engine().physics();
  if (cs::GameObject* wall = WallCheck.get())
    if (physics.rayHits(wall->position().xy(), facing, kRayLength, ground) && standing()) OnTurn();
  // Read after a turn above: the ledge ray starts where the point is now.
  if (cs::GameObject* foot = GroundCheck.get())
    if (!physics.rayHits(foot->position().xy(), {0, -1}, kRayLength, ground) && standing()) OnTurn();
}

void SmallEnemySc::OnTurn() {
  const cs::Clock& clock = engine().time();
  // Exact moments: two requests ten physics steps apart are 0.2 s apart.
  if ((!turnedAt_ || clock.secondsSince(*turnedAt_) >= kTurnGuard) && !stopTurning) {
    turnedAt_ = clock.now();
    TurnTime = static_cast<float>(clock.levelTime());
    gameObject().halfTurn();
    return;
  }
  // Caught between two turns: stand still for good.
  stopTurning = true;
  if (myanimator) myanimator->setBool("idle", true);
}

void SmallEnemySc::onFrame() {
  cs::RigidBody* body = rb.get();
  if (body && dying()) body->setVelocity({0, body->velocity().y});
}

void SmallEnemySc::onContactBegin(const cs::Collision& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->compareTag("ground")) {
    Onground = true;
    OnBlock = false;
  } else if (collision.gameObject->compareTag("block")) {
    OnBlock = true;
    Onground = false;
  }
}

void SmallEnemySc::jumpSound() {
  if (dieaudio) dieaudio->Play();
}

void SmallEnemySc::jumpDeath() {
  if (cs::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  engine().destroy(gameObject(), kDeathDelay);
}

void SmallEnemySc::BlockDead() {
  // A walker with several colliders in the kill circle dies once.
  if (gameObject().destroyed()) return;
  if (BlockdeathEffect) engine().instantiate(*BlockdeathEffect, gameObject().position(), gameObject().rotation());
  engine().destroy(gameObject());
}
