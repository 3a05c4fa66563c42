// The app's entry: a small dispatcher over the commands. `catstep` alone
// plays the game (headless demo until the window exists); `catstep sim`
// runs a scene headless for tests and replays.
#include <iostream>
#include <string>
#include <vector>

#include "app/demo_run.h"
#include "app/sim_command.h"
#include "app/tiled_kit_command.h"
#include "app/window_run.h"

namespace {

void printHelp() {
  std::cout << "usage: catstep            play the game in a window\n"
               "       catstep --scene NAME     start at a scene of the scene list\n"
               "       catstep --assets DIR     play on another assets folder (a mod, a copy)\n"
               "       catstep --verbose        also print information lines of the log\n"
               "       catstep --screenshot FILE --at SECONDS   save one frame as PNG, headless\n"
               "       catstep demo       play the demo scene headless for a few seconds\n"
               "       catstep sim ...    run a scene headless (catstep sim --help)\n"
               "       catstep tiled-kit  write the Tiled editor's object types and templates (assets/tiled/)\n";
}

}  // namespace

// Picks the command from the first argument and hands on its exit code; an unknown command gives
// 2.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // No arguments, or a first argument such as "--scene", means the window, which gets the whole
  // list. "--help" is held back here because it also starts with two dashes; "-h" has one dash and
  // passes this test anyway.
  if (args.empty() || (args.front().starts_with("--") && args.front() != "--help")) return cs::windowRun(args);
  const std::string command = args.front();
  // The command word is removed so that simCommand and tiledKitCommand see only their own options.
  // The demo takes none, so words after "demo" are ignored.
  args.erase(args.begin());
  if (command == "sim") return cs::simCommand(args);
  if (command == "demo") return cs::demoRun();
  if (command == "tiled-kit") return cs::tiledKitCommand(args);
  if (command == "--help" || command == "-h" || command == "help") {
    printHelp();
    return 0;
  }
  std::cerr << "catstep: unknown command \"" << command << "\"\n";
  printHelp();
  return 2;
}
