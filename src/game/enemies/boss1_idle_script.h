// Attached to the boss's idle animation state: leaving idle clears a
// pending attack request, so one request starts at most one attack.
#pragma once

#include "platform/animation/state_behaviour.h"

class Boss1IdleScript : public cs::StateBehaviour {
 public:
  void onStateExit(cs::Animator& animator) override;
};
