// What the three blocks share: the knock test (the hero's upper side meets
// the block's underside squarely) and the kill of small walkers around a
// knocked block.
#pragma once

#include "platform/base/math.h"
#include "platform/core/reflect.h"

namespace cs {
class Engine;
struct Collision;
}  // namespace cs

namespace block_knock {
// The other object is tagged "Player" and the first contact point's normal,
// as reported to the block, points straight up: exactly 1.0.
bool isKnock(const cs::Collision& collision);
// Every collider on `layers` within `radius` of `centre` whose object is a
// small walker dies by the block; other colliders are skipped.
void killWalkers(cs::Engine& engine, cs::Vec2 centre, float radius, cs::LayerMask layers);
}  // namespace block_knock
