// Opaque handles to what the physics library built for a body or a
// collider. Only physics/*.cpp look inside (box2d_native.h).
#pragma once

namespace cs {
struct NativeBody;
struct NativeFixture;
}  // namespace cs
