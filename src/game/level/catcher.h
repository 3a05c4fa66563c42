// Carries the hero on a platform: the hero becomes the platform's child when
// it lands on top, and leaves it when any contact with the platform ends.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class Catcher : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "Catcher";
  static void describe(cs::Describe<Catcher>&) {}

  void onContactBegin(const cs::Collision& c) override;
  void onContactEnd(const cs::Collision& c) override;
};
