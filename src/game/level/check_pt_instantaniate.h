// A one-shot spawner: the hero's first entry into the zone makes every spawn
// point on or beneath it clone its template; later entries do nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class CheckPtInstantaniate : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CheckPtInstantaniate";
  static void describe(cs::Describe<CheckPtInstantaniate>& d);

  void onCreate() override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  int count = 0;  // times the spawn fired: 0 or 1
};
