/*
 * Turns accepted knocks into a bounce, a spawned object and a count, with isMoving and count as
 * the shared state. A knock sets isMoving and schedules OnEndBlockUp, which clears it; in between,
 * further knocks are ignored and onFrame kills walkers nearby. The knock that brings count to
 * allowedCount also swaps the picture and starts the routine that makes the body static.
 */
#include "game/level/surprise_block_script.h"

#include "game/level/block_knock.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"

namespace {
// A coin block accepts 3 to 9 knocks.
constexpr int kCoinKnocksMin = 3;
constexpr int kCoinKnocksEnd = 10;  // excluded
}  // namespace

void SurpriseBlockScript::describe(cs::Describe<SurpriseBlockScript>& d) {
  d.field("Surprise", &SurpriseBlockScript::Surprise)
      .field("Blank", &SurpriseBlockScript::Blank)
      .field("enemyLayer", &SurpriseBlockScript::enemyLayer)
      .field("allowedCount", &SurpriseBlockScript::allowedCount)
      .field("instantaniatePos", &SurpriseBlockScript::instantaniatePos)
      .field("isCoins", &SurpriseBlockScript::isCoins)
      .state("rb", &SurpriseBlockScript::rb)
      .state("spriteR", &SurpriseBlockScript::spriteR)
      .state("myanimator", &SurpriseBlockScript::myanimator)
      .state("count", &SurpriseBlockScript::count)
      .state("isMoving", &SurpriseBlockScript::isMoving)
      .op("OnEndBlockUp", &SurpriseBlockScript::OnEndBlockUp);
}

void SurpriseBlockScript::onCreate() {
  // Replaces whatever allowedCount the level data gave; the upper bound is excluded, so 9 is the
  // highest draw.
  if (isCoins) allowedCount = engine().random().range(kCoinKnocksMin, kCoinKnocksEnd);
  myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  spriteR = cs::Ref<cs::SpriteDisplay>(gameObject().getComponent<cs::SpriteDisplay>());
  isMoving = false;
}

void SurpriseBlockScript::onContactBegin(const cs::Collision& collision) {
  if (isMoving || count >= allowedCount || !block_knock::isKnock(collision)) return;
  if (myanimator) myanimator->setBool("BlockUp", true);
  isMoving = true;
  // The string matches the op name registered in describe, so the two must be renamed together.
  // Until the call comes, isMoving blocks new knocks.
  invoke("OnEndBlockUp", kBounceSeconds);
  // A knock with no surprise or no spawn point still bounces the block and uses up one of its
  // knocks.
  if (cs::GameObject* at = instantaniatePos.get(); at && Surprise)
    engine().instantiate(*Surprise, at->position(), at->rotation());
  ++count;
  if (count == allowedCount) {
    if (cs::SpriteDisplay* sprite = spriteR.get()) {
      // The empty face stays whatever the bounce animation shows.
      sprite->followAnimation = false;
      sprite->frame = Blank;
    }
    // The 0.5 s delay outlasts the 0.3336 s bounce, so the body is still movable while the block
    // bounces.
    startRoutine(StaticRb());
  }
}

void SurpriseBlockScript::OnEndBlockUp() {
  if (myanimator) myanimator->setBool("BlockUp", false);
  isMoving = false;
}

cs::Routine SurpriseBlockScript::StaticRb() {
  co_await cs::WaitSeconds{kStaticDelay};
  if (cs::RigidBody* body = rb.get()) body->setType(cs::BodyType::Static);
}

void SurpriseBlockScript::onFrame() {
  if (isMoving) block_knock::killWalkers(engine(), gameObject().position().xy(), kKillRadius, enemyLayer);
}
