// The coin label of the menus: shows the shop's balance every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class CoinsTextUpdateScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CoinsTextUpdateScript";
  static void describe(cs::Describe<CoinsTextUpdateScript>& d);

  void onStart() override;
  void onFrame() override;

 private:
  cs::Ref<cs::Text> CoinText;  // the label on this object
};
