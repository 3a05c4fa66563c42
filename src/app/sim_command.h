// `catstep sim`: the headless runner's command line.
#pragma once

#include <string>
#include <vector>

namespace cs {
// Runs `catstep sim ARGS...` (args exclude "catstep sim"); returns the exit code.
int simCommand(const std::vector<std::string>& args);
void printSimHelp();
}  // namespace cs
