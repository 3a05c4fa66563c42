// The physics library's own bodies and fixtures behind the opaque handles
// that RigidBody and Collider hold. For physics/*.cpp only: no header the
// game includes names the physics library.
#pragma once

#include <box2d/box2d.h>

#include "platform/physics/native_handles.h"

namespace cs {

// A handle is the library's pointer, stored under an opaque type; the round
// trip through reinterpret_cast gives back the same pointer.
inline b2Body* native(NativeBody* b) { return reinterpret_cast<b2Body*>(b); }
inline NativeBody* opaque(b2Body* b) { return reinterpret_cast<NativeBody*>(b); }
inline b2Fixture* native(NativeFixture* f) { return reinterpret_cast<b2Fixture*>(f); }
inline NativeFixture* opaque(b2Fixture* f) { return reinterpret_cast<NativeFixture*>(f); }

}  // namespace cs
