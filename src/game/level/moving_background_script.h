// A decorative object (cloud, far layer) that drifts left at a constant speed
// and goes back to its start point whenever no camera sees it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/display/sprite_display.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"

class MovingBackgroundScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "MovingBackgroundScript";
  static void describe(cs::Describe<MovingBackgroundScript>& d);

  float MoveBackSpeed = 0;  // units per second, leftward
  cs::ObjectRef StartPos;

  void onStart() override;
  void onFrame() override;

 private:
  cs::Ref<cs::RigidBody> rb;
  cs::Ref<cs::SpriteDisplay> SpriteRenderer;
};
