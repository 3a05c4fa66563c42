// A virtual camera rig: follows a target with damping and a dead zone. The
// active rig (its object active) with the highest priority drives the main
// camera; a change of rig blends over `blendTime` seconds.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

class CameraRig : public Component {
 public:
  static constexpr const char* kTypeName = "CameraRig";
  static void describe(Describe<CameraRig>& d);

  int priority = 10;
  ObjectRef follow;          // target; none: the rig's own position
  Vec2 offset;               // added to the target's position
  Vec2 damping{0.3f, 0.3f};  // smooth time per axis, seconds
  Vec2 deadZone{0, 0};       // size of the region the target moves in freely
  float orthographicSize = 5;
  float blendTime = 0.5f;

  // Where the rig wants the camera this frame (updated by the camera brain).
  Vec2 desired() const { return desired_; }
  void setDesired(Vec2 p) { desired_ = p; }
  Vec2& velocity() { return velocity_; }
  bool placed = false;
  // Activation stamp: larger = activated (or created) more recently.
  uint64_t activation() const { return activation_; }
  void attached() override;
  void detached() override;
  void activeChanged(bool activeInHierarchy) override;

 private:
  Vec2 desired_, velocity_;
  uint64_t activation_ = 0;
};

}  // namespace cs
