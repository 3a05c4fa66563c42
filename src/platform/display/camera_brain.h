// The camera brain: picks the live camera rig and moves the main camera.
//
// Each frame, after the frame entries and animators, every rig on an active
// object updates where it wants the camera (its follow target plus offset,
// kept inside the dead zone, smoothed per axis with `damping` as smooth
// time). The live rig is the one with the highest priority; on a tie the
// most recently activated (or created) wins. The main camera takes the live
// rig's position (its own z kept) and orthographic size. When the live rig
// changes, the camera blends linearly from where it was to the new rig over
// the new rig's blendTime. Without any rig the camera is left alone.
#pragma once

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/base/math.h"

namespace cs {

class Engine;
class CameraRig;

// An engine system: late in each frame, after the UI tweens.
class CameraBrain : public EngineSystem {
 public:
  explicit CameraBrain(Engine& engine) : engine_(engine) {}

  SystemPhases phases() const override { return phaseSet(SystemPhase::LateFrame, SystemPhase::SceneCleared); }
  void lateFrame(double gameDelta, double /*realDelta*/) override { update(static_cast<float>(gameDelta)); }
  // A live rig that went with the old scene is forgotten at once, so live()
  // never hands out a freed rig.
  void sceneCleared() override;

  void update(float dt);

  // The rig driving the camera after the last update (null: none).
  CameraRig* live() const { return live_; }
  bool blending() const { return blendLeft_ > 0; }

 private:
  Engine& engine_;
  CameraRig* live_ = nullptr;
  ObjectRef liveObject_;  // guards `live_` against a destroyed object
  Vec2 blendFrom_;
  float blendFromSize_ = 5;
  float blendDuration_ = 0, blendLeft_ = 0;
  bool driven_ = false;  // a rig moved the camera last frame
};

}  // namespace cs
