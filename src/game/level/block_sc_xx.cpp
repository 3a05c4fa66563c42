/*
 * Bounces a block when the hero knocks it. The knock raises isMoving, starts the animation and
 * sound and schedules OnEndBlockUp, which lowers the flag again; in between, further knocks are
 * ignored and onFrame kills walkers within size of the block's position.
 */
#include "game/level/block_sc_xx.h"

#include "game/level/block_knock.h"
#include "platform/core/engine.h"

void BlockScXX::describe(cs::Describe<BlockScXX>& d) {
  d.field("enemyLayer", &BlockScXX::enemyLayer)
      .field("size", &BlockScXX::size)
      .state("myanimator", &BlockScXX::myanimator)
      .state("BlockAudioSource", &BlockScXX::BlockAudioSource)
      .state("isMoving", &BlockScXX::isMoving)
      .op("OnEndBlockUp", &BlockScXX::OnEndBlockUp);
}

void BlockScXX::onCreate() {
  myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
  BlockAudioSource = cs::Ref<cs::SoundSource>(gameObject().getComponent<cs::SoundSource>());
  isMoving = false;
}

void BlockScXX::onContactBegin(const cs::Collision& collision) {
  if (isMoving || !block_knock::isKnock(collision)) return;
  if (myanimator) myanimator->setBool("BlockUp", true);
  isMoving = true;
  if (BlockAudioSource) BlockAudioSource->Play();
  // The timer ends the bounce even when there is no animator, so such a block also becomes ready
  // again.
  invoke("OnEndBlockUp", kBounceSeconds);
}

void BlockScXX::OnEndBlockUp() {
  if (myanimator) myanimator->setBool("BlockUp", false);
  isMoving = false;
}

void BlockScXX::onFrame() {
  // The circle is searched anew each frame, so a walker that arrives mid-bounce dies too.
  if (isMoving) block_knock::killWalkers(engine(), gameObject().position().xy(), size, enemyLayer);
}
