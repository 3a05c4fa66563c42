// The one way a shooter fires: clone its projectile at a muzzle point's
// position with the muzzle's rotation, as a free scene object. The shooter
// keeps no reference to what it fired.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflect.h"

namespace muzzle {
// The clone, or null when the template or the point is gone.
cs::GameObject* fire(cs::Engine& engine, const cs::TemplateRef& projectile, const cs::ObjectRef& point);
// The load-time check of a shooter: both its muzzle point and its
// projectile must be named in level data.
cs::DataCheck check(const cs::TemplateRef& projectile, const char* projectileField, const cs::ObjectRef& point,
                    const char* pointField);
}  // namespace muzzle
