// The breakable block: one square knock from below breaks it, killing small
// walkers within 2.6 units and leaving an effect where its body was.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class BlockScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "BlockScript";
  static void describe(cs::Describe<BlockScript>& d);

  static constexpr float kKillRadius = 2.6f;

  cs::ObjectRef MainBlock;  // destroyed when the block breaks
  cs::TemplateRef BlowEffect;
  cs::LayerMask enemyLayer;

  void BlockEnd();

  void onContactBegin(const cs::Collision& collision) override;
};
