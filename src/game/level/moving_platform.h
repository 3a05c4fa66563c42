// A platform that travels from point to point at a constant speed: round a
// closed loop of its points, or once to the second point and no further.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class MovingPlatform : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "MovingPlatform";
  static void describe(cs::Describe<MovingPlatform>& d);

  std::vector<cs::ObjectRef> Points;  // the path, in order; at least two
  float speed = 0;                    // world units per second
  bool Looping = true;
  cs::Vec3 nextPos;                   // where the platform is heading

  // Back to where the platform stood at creation, still heading for nextPos.
  void ResetPosition();

  cs::DataCheck checkData() const override;
  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  int i = 0;  // index of the frame's scan; holds nothing between frames
  cs::Vec3 startPos;
};
