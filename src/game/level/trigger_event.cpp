/*
 * Forwards the start and end of a trigger overlap to the matching event list, ignoring objects not
 * tagged Player; it keeps no record of who is inside.
 */
#include "game/level/trigger_event.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void TriggerEvent::describe(cs::Describe<TriggerEvent>& d) {
  d.field("OnEnterPlayer", &TriggerEvent::OnEnterPlayer).field("OnExitPlayer", &TriggerEvent::OnExitPlayer);
}

void TriggerEvent::onTriggerBegin(cs::Collider& other) {
  if (other.gameObject().compareTag("Player")) OnEnterPlayer.invoke();
}

void TriggerEvent::onTriggerEnd(cs::Collider& other) {
  if (other.gameObject().compareTag("Player")) OnExitPlayer.invoke();
}
