// The damage protocol seen from a hazard: the hero is hurt by setting its
// animation bool "damaged", and only while it is not protected.
#pragma once

namespace cs {
class GameObject;
}

namespace hero_damage {
// True when the hero's PlayerDeathScript.NoDamage holds.
bool isProtected(const cs::GameObject& hero);
// Sets "damaged" on the hero's animation controller unless protected.
void hurt(cs::GameObject& hero);
}  // namespace hero_damage
