#include "game/game_types.h"

#include "platform/platform_types.h"
#include "platform/reflect.h"

namespace cs {

void registerGameTypes(TypeRegistry& types) {
  registerPlatformTypes(types);
}

}  // namespace cs
