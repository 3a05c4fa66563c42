// A spawn point under a one-shot spawner: clones its template where it is.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class ChildInstantantor : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ChildInstantantor";
  static void describe(cs::Describe<ChildInstantantor>& d);

  cs::TemplateRef ToBeInstantaiate;

  void InstantaniateEnemy();
};
