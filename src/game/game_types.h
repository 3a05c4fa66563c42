// The one list of the game's behaviours, by class name.
#pragma once

namespace cs {
class TypeRegistry;
// Registers the engine's component types and every behaviour of the game.
void registerGameTypes(TypeRegistry& types);
}  // namespace cs
