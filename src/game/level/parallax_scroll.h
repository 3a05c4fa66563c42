// A background of equal tiles (this object's children, left to right) that
// follows a fraction of the camera's horizontal movement and recycles its end
// tiles around the camera so that it never ends.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class ParallaxScroll : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ParallaxScroll";
  static void describe(cs::Describe<ParallaxScroll>& d);

  float backgroundSize = 0;  // width of one tile
  float parallxSpeed = 0;    // 0: fixed in the world, 1: moves with the camera
  cs::ObjectRef VCam;        // the camera object that drives the scrolling

  void onStart() override;
  void onFrame() override;

 private:
  void ScrollLeft();
  void ScrollRight();
  float tileX(int index) const;

  float viewZone = 17;  // distance from an end tile at which tiles recycle
  cs::ObjectRef cameraTransform;
  std::vector<cs::ObjectRef> layers;
  int leftIndex = 0;
  int rightIndex = 0;
  float lastCameraX = 0;
};
