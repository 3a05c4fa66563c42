// Sends the hero to a fixed point when level data asks, keeping its facing
// and its velocity.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class TeleportScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "TeleportScript";
  static void describe(cs::Describe<TeleportScript>& d);

  cs::ObjectRef Cell1;  // where the hero is sent

  void GoToCell1();

  cs::DataCheck checkData() const override;
  void onCreate() override;

 private:
  cs::ObjectRef Player;  // the hero, found by its tag at creation
};
