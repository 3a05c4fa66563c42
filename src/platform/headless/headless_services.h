// The services of a run without a window (catstep sim, tests, benchmarks,
// tools): rewarded videos driven by the replay, usage statistics kept
// locally, the player's options in memory. The engine core starts with no
// services; each driver installs its own.
#pragma once

namespace cs {

class Engine;

void installHeadlessServices(Engine& engine);

}  // namespace cs
