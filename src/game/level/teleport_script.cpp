/*
 * Looks the hero up by tag once, at creation, and keeps a reference that GoToCell1 later resolves
 * together with the destination.
 */
#include "game/level/teleport_script.h"

#include "platform/core/engine.h"

void TeleportScript::describe(cs::Describe<TeleportScript>& d) {
  d.field("Cell1", &TeleportScript::Cell1).state("Player", &TeleportScript::Player).op("GoToCell1", &TeleportScript::GoToCell1);
}

cs::DataCheck TeleportScript::checkData() const {
  if (!Cell1.get()) return {"Cell1", "is not set"};
  if (!engine().findWithTag("Player")) return {"Player", "no object tagged \"Player\" in the scene"};
  return {};
}

void TeleportScript::onCreate() {
  cs::GameObject* hero = engine().findWithTag("Player");
  Player = hero ? hero->ref() : cs::ObjectRef();
}

void TeleportScript::GoToCell1() {
  cs::GameObject* hero = Player.get();
  cs::GameObject* cell = Cell1.get();
  // Either object may have gone since creation, in which case the request does nothing.
  if (!hero || !cell) return;
  // Takes the cell's whole position, depth included.
  hero->setPosition(cell->position());
}
