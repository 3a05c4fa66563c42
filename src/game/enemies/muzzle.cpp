/*
 * Checks a shooter's two references at load and spawns its projectile later; fire tests both again
 * because either may be gone by then.
 */
#include "game/enemies/muzzle.h"

#include "platform/core/engine.h"
#include "platform/scenes/assets.h"

namespace muzzle {

cs::GameObject* fire(cs::Engine& engine, const cs::TemplateRef& projectile, const cs::ObjectRef& point) {
  cs::GameObject* at = point.get();
  if (!projectile || !at) return nullptr;
  return engine.instantiate(*projectile, at->position(), at->rotation());
}

cs::DataCheck check(const cs::TemplateRef& projectile, const char* projectileField, const cs::ObjectRef& point,
                    const char* pointField) {
  // The point is tested first, so when both are missing the report names pointField.
  if (!point.get()) return {pointField, "needs a muzzle point"};
  if (!projectile) return {projectileField, "needs a projectile template"};
  return {};
}

}  // namespace muzzle
