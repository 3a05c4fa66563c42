// The spell caster's sight. For now only its facing flag, which Enemy reads.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class EnemyShootingStraight : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "EnemyShootingStraight";
  static void describe(cs::Describe<EnemyShootingStraight>& d) {
    d.field("IsEneemyInfront", &EnemyShootingStraight::IsEneemyInfront);
  }
  // The last sight ray found the hero ahead.
  bool IsEneemyInfront = false;
};
