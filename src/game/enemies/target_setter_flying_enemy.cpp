/*
 * Looks up the object tagged "Player" at creation and hands it to the PathAgent beside this
 * component, which does not repeat the lookup later.
 */
#include "game/enemies/target_setter_flying_enemy.h"

#include "platform/core/engine.h"
#include "platform/navigation/path_agent.h"

cs::DataCheck TargetSetterFlyingEnemy::checkData() const {
  if (!gameObject().getComponent<cs::PathAgent>()) return {"", "the flyer has no PathAgent to aim"};
  return {};
}

void TargetSetterFlyingEnemy::onCreate() {
  if (auto* agent = gameObject().getComponent<cs::PathAgent>()) agent->setDestination(engine().findWithTag("Player"));
}
