// A cloud that plays its "CloudOff" animation some seconds after it is set
// off; requests during a countdown are dropped.
#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/routine.h"

class CloudPlatformScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CloudPlatformScript";
  static void describe(cs::Describe<CloudPlatformScript>& d);

  float waitTime = 5;  // seconds from the request to "CloudOff"
  cs::Ref<cs::AnimationController> MyAnimator;  // the cloud's own, taken at creation

  // Starts the countdown unless one runs.
  void CloudOffFunction();
  cs::Routine CloudTime();

  cs::DataCheck checkData() const override;
  void onCreate() override;

 private:
  int count = 0;  // 1 while a countdown runs
};
