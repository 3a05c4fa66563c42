// The surprise block: each square knock from below bounces it and releases
// its surprise, up to `allowedCount` knocks (3 to 9 drawn at creation for a
// coin block); then it shows its empty face and turns into static scenery.
#pragma once

#include <string>

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/display/sprite_display.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

class SurpriseBlockScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SurpriseBlockScript";
  static void describe(cs::Describe<SurpriseBlockScript>& d);

  static constexpr float kBounceSeconds = 0.3336f;
  static constexpr float kKillRadius = 2.6f;
  static constexpr double kStaticDelay = 0.5;

  cs::TemplateRef Surprise;
  std::string Blank;  // frame of the empty face, in the display's sheet
  cs::LayerMask enemyLayer;
  int allowedCount = 1;
  cs::ObjectRef instantaniatePos;
  bool isCoins = false;

  void OnEndBlockUp();
  // Half a second after the last knock the block stops moving for good.
  cs::Routine StaticRb();

  void onCreate() override;
  void onFrame() override;
  void onContactBegin(const cs::Collision& collision) override;

 private:
  cs::Ref<cs::RigidBody> rb;
  cs::Ref<cs::SpriteDisplay> spriteR;
  cs::Ref<cs::AnimationController> myanimator;
  int count = 0;
  bool isMoving = false;
};
