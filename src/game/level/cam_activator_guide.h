// A zone that hands the view to a second camera rig while the hero is inside:
// the main rig "Zorv vcam1" drops to priority 8, the second one is switched
// on at 10; on leaving the second one drops to 8 and is switched off.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class CamActivatorGuide : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CamActivatorGuide";
  static void describe(cs::Describe<CamActivatorGuide>& d);

  static constexpr int kLowered = 8;
  static constexpr int kRaised = 10;

  cs::ObjectRef VcamMAin;  // replaced at creation by "Zorv vcam1"
  cs::ObjectRef VCamCell;

  void onCreate() override;
  void onTriggerBegin(cs::Collider& other) override;
  void onTriggerEnd(cs::Collider& other) override;
};
