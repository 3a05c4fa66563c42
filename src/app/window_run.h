// `catstep` with no command: the game in a window, from the first scene of
// the scene list (or --scene NAME), falling back to "Demo" when that fails.
// With --screenshot FILE --at SECONDS it instead plays headless to that game
// time and saves one frame as a PNG (no display needed).
#pragma once

#include <string>
#include <vector>

namespace cs {
int windowRun(const std::vector<std::string>& args);
}  // namespace cs
