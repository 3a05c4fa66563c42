// Measures, in game time, how long its button was last held.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

class bottonDuration : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "bottonDuration";
  static void describe(cs::Describe<bottonDuration>& d);

  static float DurationOfBottton;
  float ptdownTime = 0;
  float ptupTime = 0;

  void ptDownFn();
  void ptUpFn();

 private:
  cs::Moment downAt_;
};
