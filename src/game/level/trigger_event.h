// A general zone: calls one event list when the hero enters and another when
// it leaves. Level data fills the lists.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class TriggerEvent : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "TriggerEvent";
  static void describe(cs::Describe<TriggerEvent>& d);

  cs::EventList OnEnterPlayer;
  cs::EventList OnExitPlayer;

  void onTriggerBegin(cs::Collider& other) override;
  void onTriggerEnd(cs::Collider& other) override;
};
