// The app's entry: a small dispatcher over the commands. `catstep` alone
// plays the game (headless demo until the window exists); `catstep sim`
// runs a scene headless for tests and replays.
#include <iostream>
#include <string>
#include <vector>

#include "app/demo_run.h"
#include "app/sim_command.h"

namespace {

void printHelp() {
  std::cout << "usage: catstep            play the game (for now: a headless demo run)\n"
               "       catstep sim ...    run a scene headless (catstep sim --help)\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return cs::demoRun();
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "sim") return cs::simCommand(args);
  if (command == "--help" || command == "-h" || command == "help") {
    printHelp();
    return 0;
  }
  std::cerr << "catstep: unknown command \"" << command << "\"\n";
  printHelp();
  return 2;
}
