/*
 * Turns the command line of `catstep sim` into SimOptions and runs one scene with them, or prints
 * the scene list. All arguments are read first, then the game types are registered, the replay
 * file is loaded and an optional screenshot hook is set, and only then does runSim start. The hook
 * reports back through two flags that are read after the run. Exit codes are 0 for success, 1 for
 * a failed run, list, replay file or picture, and 2 for a wrong command line.
 */
#include "app/sim_command.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "game/game_types.h"
#include "platform/ads/replay_ads_service.h"
#include "platform/headless/runner.h"
#include "platform/core/reflect.h"
#include "platform/core/engine.h"
#include "platform/scenes/assets.h"
#include "platform/sdl/offscreen.h"

namespace cs {

namespace {

// Returns the exit code as well as printing, so a caller can write `return usageError(...)`.
int usageError(const std::string& message) {
  std::cerr << "catstep sim: " << message << " (see catstep sim --help)\n";
  return 2;
}

// True only when the whole text is a number. For "2.5s" std::stod uses 3 of 4 characters, so the
// answer is false, though out already holds 2.5; callers must not use out after a false. Text with
// no number, or one out of range, makes std::stod throw, which also ends as false.
bool parseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// from_chars reads an unsigned number without spaces or sign, so "-1" fails instead of wrapping to
// a huge seed. "12x" stops at the x and fails the end test, and a number too big for 64 bits comes
// back with an error code.
bool parseSeed(const std::string& s, uint64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

void printSimHelp() {
  std::cout <<
      "usage: catstep sim SCENE [options]\n"
      "       catstep sim --list\n"
      "\n"
      "Plays SCENE (a scene file, or a name from assets/scenes.json) without a window\n"
      "at 60 frames per second of simulated real time, as fast as the machine allows.\n"
      "\n"
      "  --list           print the scene list: index and name, one scene a line\n"
      "  --input FILE     replay timed input events (JSON, see docs/data-formats.md)\n"
      "  --seconds S      real seconds to play (default 10)\n"
      "  --seed N         seed of the game's random numbers (default 1)\n"
      "  --assets DIR     play on another assets folder (a mod, a damaged copy); every\n"
      "                   path its data names stays inside DIR\n"
      "  --save-dir DIR   keep the settings store in DIR/settings.json; by default each\n"
      "                   run uses a fresh temporary folder, so the player's real save\n"
      "                   is never touched\n"
      "  --dump FILE      write the game's state after the last frame as JSON\n"
      "  --trace FILE     write one JSON line a frame: real and game time, time scale,\n"
      "                   the shared counters, the store keys changed in that frame and\n"
      "                   every object's state\n"
      "  --watch PATH     trace only objects at PATH or beneath it (repeatable)\n"
      "  --screenshot FILE  save the frame at --at SECONDS (default: the last) as PNG\n"
      "  --at S           game time of the screenshot\n"
      "  --verbose        also print every log line to stderr as it happens (the dump\n"
      "                   holds them all anyway)\n"
      "  --help           this text\n";
}

int simCommand(const std::vector<std::string>& args) {
  SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.echoLog = false;
  options.adsHook = replayAdsHook();  // replay "ads" events drive the headless service
  std::string inputFile;
  bool list = false;
  std::string shotFile;
  // Below zero means that --at was not given. The option itself refuses negative numbers, so the
  // two cannot be confused.
  double shotAt = -1;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it, so the loop does not read it again as an
    // option. It takes whatever comes next: in "--dump --trace", the dump file is named "--trace".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      printSimHelp();
      return 0;
    } else if (a == "--verbose") {
      options.echoLog = true;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--input") {
      if (!value(inputFile)) return usageError("--input needs a file");
    } else if (a == "--seconds") {
      // The tests run left to right: v is parsed only if there was a value, and the range is
      // checked only if parsing worked.
      if (!value(v) || !parseDouble(v, options.seconds) || options.seconds < 0)
        return usageError("--seconds needs a number of seconds, zero or more");
    } else if (a == "--seed") {
      if (!value(v) || !parseSeed(v, options.seed)) return usageError("--seed needs a whole number, zero or more");
    } else if (a == "--assets") {
      if (!value(v)) return usageError("--assets needs a folder");
      // Checked while reading the options, so an unusable folder counts as a usage error and ends
      // with 2 before the run starts.
      if (std::string why; !assetsFolderUsable(v, why)) return usageError("--assets " + why);
      options.assetsRoot = v;
    } else if (a == "--save-dir") {
      if (!value(options.saveDir)) return usageError("--save-dir needs a folder");
    } else if (a == "--dump") {
      if (!value(options.dumpFile)) return usageError("--dump needs a file");
    } else if (a == "--trace") {
      if (!value(options.traceFile)) return usageError("--trace needs a file");
    } else if (a == "--watch") {
      if (!value(v)) return usageError("--watch needs an object path");
      options.watch.push_back(v);
    } else if (a == "--screenshot") {
      if (!value(shotFile)) return usageError("--screenshot needs a file");
    } else if (a == "--at") {
      if (!value(v) || !parseDouble(v, shotAt) || shotAt < 0) return usageError("--at needs a number of seconds");
    } else if (a.starts_with("-")) {
      // Has to come after the known options, since it catches whatever else starts with a dash. A
      // scene name therefore cannot start with one.
      return usageError("unknown option " + a);
    } else if (options.scene.empty()) {
      options.scene = a;
    } else {
      return usageError("one scene only (got \"" + options.scene + "\" and \"" + a + "\")");
    }
  }

  // Both listScenes and runSim need the filled registry, so this comes before the two ways part.
  TypeRegistry types;
  registerGameTypes(types);

  // Handled after the loop, so --assets counts whether it stands before or after --list.
  if (list) {
    if (!options.scene.empty()) return usageError("--list takes no scene");
    std::vector<std::string> lines;
    std::string error;
    if (!listScenes(types, options.assetsRoot, lines, error)) {
      std::cerr << "catstep sim: " << error << "\n";
      return 1;
    }
    for (const std::string& l : lines) std::cout << l << "\n";
    return 0;
  }
  if (options.scene.empty()) return usageError("no scene given");
  if (!inputFile.empty()) {
    std::string error;
    if (!loadReplayFile(inputFile, options.events, error)) {
      std::cerr << "catstep sim: " << error << "\n";
      return 1;
    }
  }

  // One frame as a picture: the first frame at or past --at (game time), else
  // the last one (real time: a paused or finished level freezes game time).
  bool shotTaken = false, shotFailed = false;
  if (!shotFile.empty()) {
    const bool atLast = shotAt < 0;
    // The last frame is aimed at from half a frame before the end, so rounding cannot miss it.
    // With 10 seconds the mark is about 9.992: a frame at 9.983 is too early and the one at 10.000
    // is taken.
    const double at = atLast ? options.seconds - 0.5 / 60 : shotAt;
    // The flags and the file name are captured by reference, which holds because runSim is called
    // before this function returns. at and atLast end with this block, so they are copied.
    options.afterFrame = [&, at, atLast](Engine& engine) {
      const double now = atLast ? engine.time().realTime() : engine.time().time();
      // The tiny allowance keeps a clock summed from sixtieths of a second from falling just short
      // of the mark and taking the picture a frame late.
      if (shotTaken || now + 1e-9 < at) return;
      // Set before rendering, so a picture that cannot be saved is tried once and not again on
      // each later frame.
      shotTaken = true;
      std::string error;
      if (!renderToPng(engine, shotFile, 1280, 720, error)) {
        std::cerr << "catstep sim: " << error << "\n";
        shotFailed = true;
      }
    };
  }
  options.keepDump = false;  // only a --dump file asks for it
  SimResult result = runSim(types, options);
  if (!result.ok) {
    std::cerr << "catstep sim: " << result.error << "\n";
    return 1;
  }
  // Reached when game time never got to the mark, for example --at 12 in a run of 10 seconds at
  // normal speed, or a game that stayed paused.
  if (!shotFile.empty() && !shotTaken) {
    std::cerr << "catstep sim: the run ended before --at; no screenshot\n";
    return 1;
  }
  // A failed picture does not stop the run; it only changes the exit code here.
  return shotFailed ? 1 : 0;
}

}  // namespace cs
