// The shop. For now only the menu-side coin balance, loaded from "coinsReg"
// by the shop and spent by purchases; the coin label of the menus shows it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class shopScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "shopScript";
  static void describe(cs::Describe<shopScript>& d) { d.counter("NoOfCoins", &shopScript::NoOfCoins); }

  static inline int NoOfCoins = 0;  // menu balance
};
