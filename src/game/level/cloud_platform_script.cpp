/*
 * Runs a delayed animation trigger as a routine: CloudOffFunction raises count and starts
 * CloudTime, which waits, fires the trigger and lowers count again.
 */
#include "game/level/cloud_platform_script.h"

#include "platform/core/game_object.h"

void CloudPlatformScript::describe(cs::Describe<CloudPlatformScript>& d) {
  d.field("waitTime", &CloudPlatformScript::waitTime)
      .field("MyAnimator", &CloudPlatformScript::MyAnimator)
      .state("count", &CloudPlatformScript::count)
      .op("CloudOffFunction", &CloudPlatformScript::CloudOffFunction);
}

cs::DataCheck CloudPlatformScript::checkData() const {
  if (!gameObject().getComponent<cs::AnimationController>()) return {"MyAnimator", "the cloud has no AnimationController"};
  return {};
}

void CloudPlatformScript::onCreate() {
  count = 0;
  MyAnimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
}

void CloudPlatformScript::CloudOffFunction() {
  if (count != 0) return;
  // Raised before the routine starts, so a second request in the same frame is already dropped.
  count = 1;
  startRoutine(CloudTime());
}

cs::Routine CloudPlatformScript::CloudTime() {
  co_await cs::WaitSeconds{waitTime};
  if (cs::AnimationController* a = MyAnimator.get()) a->setTrigger("CloudOff");
  // Lowered even when the animator is gone; otherwise later requests would all be refused.
  count = 0;
}
