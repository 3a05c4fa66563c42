/*
 * Breaks the block whenever block_knock accepts a contact as a knock, or when the registered op
 * BlockEnd is called directly; both take the same path.
 */
#include "game/level/block_script.h"

#include "game/level/block_knock.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"

void BlockScript::describe(cs::Describe<BlockScript>& d) {
  d.field("MainBlock", &BlockScript::MainBlock)
      .field("BlowEffect", &BlockScript::BlowEffect)
      .field("enemyLayer", &BlockScript::enemyLayer)
      .op("BlockEnd", &BlockScript::BlockEnd);
}

void BlockScript::onContactBegin(const cs::Collision& collision) {
  if (block_knock::isKnock(collision)) BlockEnd();
}

void BlockScript::BlockEnd() {
  block_knock::killWalkers(engine(), gameObject().position().xy(), kKillRadius, enemyLayer);
  // Once MainBlock no longer resolves, a further call still runs the kill above but spawns no
  // second effect.
  cs::GameObject* body = MainBlock.get();
  if (!body) return;
  // Spawned before the destroy because the effect takes its place and rotation from the body.
  if (BlowEffect) engine().instantiate(*BlowEffect, body->position(), body->rotation());
  engine().destroy(*body);
}
