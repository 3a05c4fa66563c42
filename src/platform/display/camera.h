// The scene's camera: an orthographic view centred on its object. The first
// active camera of the scene is the main one; what it sees decides the
// sprites' visibility, in the window and headless alike.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  static void describe(Describe<Camera>& d);

  float orthographicSize = 5;  // half the view height in world units
  float aspect = 16.0f / 9.0f;
  Color background{0.45f, 0.7f, 0.95f, 1};

  // The view rectangle (min, max) in world units.
  std::pair<Vec2, Vec2> view() const;
  // The scene's main camera, or null.
  static Camera* main(Engine& engine);

  void attached() override;
  void detached() override;
};

}  // namespace cs
