// A patrol walker that, once level data calls Inrange, checks every second
// whether the hero is in front and turns toward it if not.
#pragma once

#include "game/enemies/patrol_walker.h"
#include "platform/animation/animation_controller.h"

class SkeletonControll2 : public PatrolWalker {
 public:
  static constexpr const char* kTypeName = "SkeletonControll2";
  static void describe(cs::Describe<SkeletonControll2>& d);

  cs::Ref<cs::AnimationController> Animator;  // its own, looked up at creation
  bool inFront = false;

  void InFront();
  void NotInFront();
  // Each call starts a further once-a-second chain; chains never stop.
  void Inrange();

  void onCreate() override;
};
