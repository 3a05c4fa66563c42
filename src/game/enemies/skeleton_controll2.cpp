/*
 * Adds a repeating turn check to the patrol walk. InFront and NotInFront record a flag, and
 * Inrange makes a half turn when it is false. Inrange then schedules itself again by its
 * registered name.
 */
#include "game/enemies/skeleton_controll2.h"

#include "platform/core/game_object.h"

namespace {
constexpr float kCheckPeriod = 1;
}  // namespace

void SkeletonControll2::describe(cs::Describe<SkeletonControll2>& d) {
  describeWalk(d);
  d.field("Animator", &SkeletonControll2::Animator)
      .field("inFront", &SkeletonControll2::inFront)
      .op("InFront", &SkeletonControll2::InFront)
      .op("NotInFront", &SkeletonControll2::NotInFront)
      .op("Inrange", &SkeletonControll2::Inrange);
}

void SkeletonControll2::onCreate() {
  // The base looks up rb; without this call the walker would still turn but never be driven
  // forward.
  PatrolWalker::onCreate();
  Animator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
}

void SkeletonControll2::InFront() { inFront = true; }
void SkeletonControll2::NotInFront() { inFront = false; }

void SkeletonControll2::Inrange() {
  if (!inFront) gameObject().halfTurn();
  invoke("Inrange", kCheckPeriod);
  if (Animator) Animator->setBool("Walking", true);
}
