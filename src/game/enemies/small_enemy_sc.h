// The small walker the hero can stomp: walks along its right direction while
// it stands on ground or a block, turns at walls and ledges, and gives up
// for good ("idle") when asked to turn twice within 0.2 s.
#pragma once

#include <optional>

#include "platform/animation/animation_controller.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/media/sound_source.h"

class SmallEnemySc : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SmallEnemySc";
  static void describe(cs::Describe<SmallEnemySc>& d);

  static constexpr float kRayLength = 0.2f;
  static constexpr double kTurnGuard = 0.2;

  cs::Ref<cs::AnimationController> myanimator;  // reads "dying", sets "idle"
  float speed = 0;
  cs::TemplateRef BlockdeathEffect;
  cs::ObjectRef GroundCheck;  // start of the ledge ray, near the front foot
  cs::ObjectRef WallCheck;    // start of the wall ray
  cs::LayerMask ground;
  bool OnBlock = false;
  bool stopTurning = false;
  cs::Ref<cs::SoundSource> dieaudio;

  void OnTurn();
  void jumpSound();
  void jumpDeath();
  void BlockDead();

  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onContactBegin(const cs::Collision& collision) override;

 private:
  bool dying() const;
  bool standing() const { return Onground || OnBlock; }
  cs::Ref<cs::RigidBody> rb;
  cs::AnimatorParam dyingParam_;  // "dying", read every physics step
  bool Onground = false;
  float TurnTime = -1;  // level time of the last half-turn
  std::optional<cs::Moment> turnedAt_;  // the same, exact
};
