// A heart: the hero touching it gains a life (no upper limit).
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class LifeCollectScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "LifeCollectScript";
  static void describe(cs::Describe<LifeCollectScript>& d) { d.field("lifeEffect", &LifeCollectScript::lifeEffect); }

  cs::TemplateRef lifeEffect;

  void onTriggerBegin(cs::Collider& other) override;
};
