// A zone outside the play area: enemies, coins and hearts entering it are
// removed; everything else passes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class DestroyEnemyOffSreen : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "DestroyEnemyOffSreen";
  static void describe(cs::Describe<DestroyEnemyOffSreen>&) {}

  void onTriggerBegin(cs::Collider& other) override;
};
