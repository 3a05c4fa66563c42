// Moves the camera object after the hero: smoothed per axis, looking 6.5
// units ahead to the right, optionally kept inside a box.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class CameraFollow : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CameraFollow";
  static void describe(cs::Describe<CameraFollow>& d);

  // Always to the right, whatever the hero's facing.
  static constexpr float kLookAhead = 6.5f;

  float smoothTimeX = 0;
  float smoothTimeY = 0;
  bool bounds = false;
  cs::Vec3 mincameraPos;
  cs::Vec3 maxCameraPos;
  cs::ObjectRef player;  // the object tagged "Player", found at start
  cs::Vec2 velocity;     // smoothing state per axis

  void onStart() override;
  void onPhysicsStep() override;
};
