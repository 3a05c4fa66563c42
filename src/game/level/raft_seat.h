// Lets the stick steer a flying raft only while the hero rides it: the raft's
// FlyingRevidiControll runs while the hero is its child (the Catcher's ride).
// An empty raft drifts back to where it was placed, so a hero who fell off can
// always board it again.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

class RaftSeat : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "RaftSeat";
  static void describe(cs::Describe<RaftSeat>& d);

  float homeSpeed = 2;  // world units per second, an empty raft's drift home

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onPhysicsStep() override;

  bool ridden() const;

 private:
  cs::Vec2 home;
};
