// The troll's sight. For now only its facing flag, which Enemy reads.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class RayCast_Troll : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "RayCast_Troll";
  static void describe(cs::Describe<RayCast_Troll>& d) { d.field("isplayerInfrot", &RayCast_Troll::isplayerInfrot); }
  // The last sight ray found the hero ahead.
  bool isplayerInfrot = false;
};
