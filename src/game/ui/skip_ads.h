// A minimal skip handler: shows game over and hides the offer, nothing else.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class SkipAds : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SkipAds";
  static void describe(cs::Describe<SkipAds>& d);

  cs::ObjectRef GameOverCanvas;
  cs::ObjectRef AdsCanvas;

  void SkipAdds();
};
