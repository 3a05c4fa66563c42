// The patrol walker of the larger enemies; attackers switch it off while
// they strike.
#pragma once

#include "game/enemies/patrol_walker.h"

class Rakshas_walk : public PatrolWalker {
 public:
  static constexpr const char* kTypeName = "Rakshas_walk";
  static void describe(cs::Describe<Rakshas_walk>& d) { describeWalk(d); }
};
