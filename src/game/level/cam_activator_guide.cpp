/*
 * Switches between two camera rigs by priority as the hero enters and leaves a trigger zone. The
 * main rig is looked up by name at creation, while the cell rig comes from the data.
 */
#include "game/level/cam_activator_guide.h"

#include "platform/display/camera_rig.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace {
void setPriority(const cs::ObjectRef& rigObject, int priority) {
  // An unset object, or one without a CameraRig, is passed over, so either rig may be absent.
  if (cs::GameObject* o = rigObject.get())
    if (auto* rig = o->getComponent<cs::CameraRig>()) rig->priority = priority;
}
}  // namespace

void CamActivatorGuide::describe(cs::Describe<CamActivatorGuide>& d) {
  d.field("VcamMAin", &CamActivatorGuide::VcamMAin).field("VCamCell", &CamActivatorGuide::VCamCell);
}

void CamActivatorGuide::onCreate() {
  cs::GameObject* main = engine().find("Zorv vcam1");
  VcamMAin = main ? main->ref() : cs::ObjectRef();
}

void CamActivatorGuide::onTriggerBegin(cs::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  setPriority(VcamMAin, kLowered);
  if (cs::GameObject* cell = VCamCell.get()) cell->setActive(true);
  setPriority(VCamCell, kRaised);
}

void CamActivatorGuide::onTriggerEnd(cs::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // The main rig is not raised again: both now stand at 8, and switching the cell rig off below
  // takes it out of the contest.
  setPriority(VCamCell, kLowered);
  if (cs::GameObject* cell = VCamCell.get()) cell->setActive(false);
}
