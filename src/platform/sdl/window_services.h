// The services of the windowed game: rewarded videos from the local
// stand-in (no network), usage statistics kept locally, and the player's
// options in memory until the window installs the saved ones.
#pragma once

namespace cs {

class Engine;

void installWindowServices(Engine& engine);

}  // namespace cs
