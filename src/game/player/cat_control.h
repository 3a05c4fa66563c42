// The hero's movement: smoothed horizontal speed from the "Horizontal" stick,
// a first jump (with a short grace time after walking off a ledge), one air
// jump whose strength depends on the vertical speed at the press, doubled
// gravity while falling, and the hero's animation bools.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

class CatControl : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CatControl";
  static void describe(cs::Describe<CatControl>& d);

  // Design values.
  float moveSpeed = 8;       // horizontal speed at full stick, units/s
  float jumpForce1 = 16;     // vertical speed of the first jump
  float jumpForce2 = 14;     // air jump while falling faster than 25
  float jumpForceUp2 = 5;    // added by an air jump while rising at 15 or more
  float jumpForceFlat = 12;  // air jump near the top of the arc
  cs::LayerMask ground;      // what the ground probes stand on
  cs::ObjectRef downpointLeft;
  cs::ObjectRef downointRight;
  float m_MovementSmoothing = 0.05f;  // smooth time of speed changes, seconds
  int NoOfJumps = 0;                  // jumps used since last on ground: 0, 1 or 2

  // Run-time state.
  cs::Ref<cs::RigidBody> rb;
  cs::Ref<cs::AnimationController> myanimator;
  cs::Ref<cs::SoundSource> Jumpsound;
  float dirX = 0;  // this frame's stick value; 0 while damaged
  float gravityScaleValue = 1;
  bool facingRight = true;
  bool allowJump = false;  // a first jump is allowed now
  cs::Vec3 m_Velocity;     // carried state of the speed smoothing

  // The hero stands on ground: recomputed every frame by the probes.
  static bool onground;

  // The jump button.
  void JumpUp();
  // Ends the ledge grace time unless the hero found ground again.
  void AllowJumpFalse();
  // Turns the hero (and its probes and muzzle) about.
  void flip();

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onContactBegin(const cs::Collision& collision) override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  // An animation bool by name, looked up on its first use (read and set
  // every frame).
  struct AnimBool {
    explicit AnimBool(const char* n) : name(n) {}
    const char* name;
    cs::AnimatorParam param;
    bool looked = false;
  };
  AnimBool damaged_{"damaged"}, jumping_{"jumping"}, walking_{"walking"}, idle_{"idle"}, doublejump_{"doublejump"};
  const cs::AnimatorParam* param(AnimBool& b);
  bool animBool(AnimBool& b);
  void setAnimBool(AnimBool& b, bool value);
  bool probe(const cs::ObjectRef& point);
  void restoreJumps();
  void playJumpSound();
};
