// Registers the engine's own component types (bodies, colliders, animation,
// sound, particles) under their class names.
#pragma once

namespace cs {
class TypeRegistry;
void registerPlatformTypes(TypeRegistry& types);
}  // namespace cs
