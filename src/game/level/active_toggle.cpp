/*
 * Sets one target object active or inactive on request. Each call sets a fixed state rather than
 * flipping it, so repeating a call changes nothing more, and both do nothing while Target is
 * unset.
 */
#include "game/level/active_toggle.h"

#include "platform/core/game_object.h"

void ActiveToggle::describe(cs::Describe<ActiveToggle>& d) {
  d.field("Target", &ActiveToggle::Target).op("SwitchOn", &ActiveToggle::SwitchOn).op("SwitchOff", &ActiveToggle::SwitchOff);
}

cs::DataCheck ActiveToggle::checkData() const {
  if (!Target.get()) return {"Target", "is not set"};
  if (Target.get() == &gameObject()) return {"Target", "cannot be the toggle's own object (it could not switch it back on)"};
  return {};
}

void ActiveToggle::SwitchOn() {
  if (cs::GameObject* t = Target.get()) t->setActive(true);
}

void ActiveToggle::SwitchOff() {
  if (cs::GameObject* t = Target.get()) t->setActive(false);
}
