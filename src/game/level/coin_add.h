// Grants coins once, when its object is created, through the coin display.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class coinAdd : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "coinAdd";
  static void describe(cs::Describe<coinAdd>& d) { d.field("CoinsAdd", &coinAdd::CoinsAdd); }

  int CoinsAdd = 10;

  void onCreate() override;
};
