// `catstep` with no arguments, until the window arrives: plays the demo scene
// headless for a few seconds and tells what happened.
#pragma once

namespace cs {
int demoRun();
}  // namespace cs
