#include "game/level/catcher.h"

#include "platform/core/game_object.h"

void Catcher::onContactBegin(const cs::Collision& c) {
  if (!c.gameObject || !c.gameObject->compareTag("Player") || c.contacts.empty()) return;
  // The normal points into the catcher: downward when the hero is on top.
  if (c.contacts.front().normal.y < 0) c.gameObject->setParent(&gameObject(), true);
}

void Catcher::onContactEnd(const cs::Collision& c) {
  // Whichever side the contact was on and whichever platform carries the hero.
  if (c.gameObject && c.gameObject->compareTag("Player")) c.gameObject->setParent(nullptr, true);
}
