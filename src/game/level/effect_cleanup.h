// Effects that remove themselves: by an animation event at the end of their
// animation, once their particles are done, or after a fixed lifetime.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/media/particle_effect.h"
#include "platform/core/reflect.h"

class destroyOnEnd : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "destroyOnEnd";
  static void describe(cs::Describe<destroyOnEnd>& d);
  void Destroy();
};

class ParticleRemover : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "ParticleRemover";
  static void describe(cs::Describe<ParticleRemover>& d);
  void onCreate() override;
  void onFrame() override;

 private:
  cs::Ref<cs::ParticleEffect> ps;
};

class _impactremmoval : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "_impactremmoval";
  static void describe(cs::Describe<_impactremmoval>& d);
  float lifetime = 1;  // seconds of game time
  void onCreate() override;
};
