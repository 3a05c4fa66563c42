/*
 * Offers three independent ways to destroy the owning object: through the registered op Destroy,
 * when its particle effect reports that it has stopped, or after a delay scheduled at creation.
 */
#include "game/level/effect_cleanup.h"

#include "platform/core/engine.h"

void destroyOnEnd::describe(cs::Describe<destroyOnEnd>& d) { d.op("Destroy", &destroyOnEnd::Destroy); }

void destroyOnEnd::Destroy() { engine().destroy(gameObject()); }

void ParticleRemover::describe(cs::Describe<ParticleRemover>& d) { d.state("ps", &ParticleRemover::ps); }

void ParticleRemover::onCreate() { ps = cs::Ref<cs::ParticleEffect>(gameObject().getComponent<cs::ParticleEffect>()); }

void ParticleRemover::onFrame() {
  // Without a ParticleEffect the test fails every frame, and this component leaves the object
  // alone.
  if (cs::ParticleEffect* effect = ps.get(); effect && effect->isStopped()) engine().destroy(gameObject());
}

void _impactremmoval::describe(cs::Describe<_impactremmoval>& d) { d.field("lifetime", &_impactremmoval::lifetime); }

void _impactremmoval::onCreate() { engine().destroy(gameObject(), lifetime); }
