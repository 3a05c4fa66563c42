// Patrol walking shared by Rakshas_walk and SkeletonControll2: walk while on
// ground, turn at ledges (ray 0.1 down) and walls (ray 1 along the wall
// point's right direction), with no turn guard.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"

class PatrolWalker : public cs::Behaviour {
 public:
  static constexpr float kLedgeRay = 0.1f;
  static constexpr float kWallRay = 1;

  cs::ObjectRef groundCheck;
  cs::ObjectRef wallCheck;
  float speed = 0;
  bool ifLeftie = false;  // the picture faces left: walks against its right direction
  bool onground = false;  // one bit, set and cleared by ground and block contacts
  cs::LayerMask ground;

  void onCreate() override;
  void onPhysicsStep() override;
  void onContactBegin(const cs::Collision& collision) override;
  void onContactEnd(const cs::Collision& collision) override;

 protected:
  template <class T>
  static void describeWalk(cs::Describe<T>& d) {
    d.field("groundCheck", &T::groundCheck)
        .field("wallCheck", &T::wallCheck)
        .field("speed", &T::speed)
        .field("ifLeftie", &T::ifLeftie)
        .field("onground", &T::onground)
        .field("ground", &T::ground)
        .state("rb", &T::rb);
  }
  cs::Ref<cs::RigidBody> rb;
};
