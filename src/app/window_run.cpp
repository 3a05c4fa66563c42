/*
 * Starts the real game from the command line, either in a window or, with --screenshot, without
 * one to save a single picture. Both ways share the same set-up: options, log, types, settings
 * store, assets, engine, systems and services, then the scene list and the first scene. They part
 * at the end, where the screenshot way ticks the engine itself and the other hands it to
 * runGameWindow. Wrong options or an unusable assets folder give 2, a scene or picture that fails
 * gives 1.
 */
#include "app/window_run.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>

#include "game/game_types.h"
#include "platform/sdl/window_services.h"
#include "platform/ads/local_ads_service.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/core/reflect.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/window.h"
#include "platform/core/services.h"
#include "platform/saves/settings_store.h"
#include "platform/scenes/standard_systems.h"

namespace cs {

int windowRun(const std::vector<std::string>& args) {
  std::string scene, shotFile;
  std::string assetsRoot = CATSTEP_ASSETS;
  double shotAt = 0;
  bool verbose = false;
  WindowOptions window;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but stands last matches no branch below and is reported as
    // unknown.
    const bool hasValue = i + 1 < args.size();
    if (a == "--scene" && hasValue) scene = args[++i];
    else if (a == "--assets" && hasValue) assetsRoot = args[++i];
    else if (a == "--screenshot" && hasValue) shotFile = args[++i];
    else if (a == "--at" && hasValue) shotAt = std::atof(args[++i].c_str());
    else if (a == "--quit-after" && hasValue) window.quitAfter = std::atof(args[++i].c_str());
    else if (a == "--frame-rate-log") window.logFrameRate = true;
    else if (a == "--verbose") verbose = true;
    else {
      std::cerr << "catstep: unknown option " << a
                << " (options: --scene NAME, --assets DIR, --screenshot FILE --at SECONDS, --frame-rate-log, --verbose)\n";
      return 2;
    }
  }

  std::string why;
  if (!assetsFolderUsable(assetsRoot, why)) {
    std::cerr << "catstep: --assets " << why << "\n";
    return 2;
  }
  Log log;
  // Warnings and errors show in the terminal; information lines ("flat" on
  // every air jump) only with --verbose (or the --frame-rate-log asked for).
  log.setEcho(true);
  log.setEchoInfo(verbose || window.logFrameRate);
  TypeRegistry types;
  registerGameTypes(types);
  // Screenshots never touch the player's save.
  SettingsStore store = shotFile.empty() ? SettingsStore(playerDataDir() / "settings.json", log) : SettingsStore(log);
  tellOnConsole(store.health(), store.file());
  Assets assets(assetsRoot, log);
  // A played game draws fresh random numbers each start (the grown-ups' sum
  // must not be the same every time); screenshots stay reproducible.
  EngineConfig config;
  // random_device gives 32 bits a call, so two calls fill the upper and lower halves of the seed.
  // The cast comes before the shift because a 32-bit number cannot be shifted by 32.
  if (shotFile.empty()) config.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  // Declared after the objects it is built on, so it is destroyed before them.
  Engine engine(types, assets, store, log, config);
  installStandardSystems(engine);
  // In the game, rewarded videos come from the local stand-in (no network).
  installWindowServices(engine);
  std::string error;
  // The list must be loaded before byIndex and byName can find an entry in it.
  if (!engine.scenes().loadList(error)) {
    std::cerr << "catstep: " << error << "\n";
    return 1;
  }
  const SceneEntry* entry = scene.empty() ? engine.scenes().byIndex(0) : engine.scenes().byName(scene);
  if (!entry) {
    std::cerr << "catstep: no scene \"" << scene << "\" in the scene list\n";
    return 1;
  }
  if (!engine.scenes().loadNow(*entry, error)) {
    // Only a start without --scene falls back to "Demo". A scene asked for by name ends with 1, so
    // nobody gets another scene than the one they named.
    const SceneEntry* demo = scene.empty() ? engine.scenes().byName("Demo") : nullptr;
    std::cerr << "catstep: " << error << (demo ? "; playing the \"Demo\" scene instead" : "") << "\n";
    if (!demo || !engine.scenes().loadNow(*demo, error)) return 1;
  }

  // Ticks in fixed steps until game time reaches the mark: --at 0.5 takes 30 ticks at normal
  // speed, and --at 0 saves the scene as loaded.
  if (!shotFile.empty()) {
    while (engine.time().time() + 1e-9 < shotAt) engine.tick(1.0 / 60);
    if (!renderToPng(engine, shotFile, 1280, 720, error)) {
      std::cerr << "catstep: " << error << "\n";
      return 1;
    }
    std::printf("catstep: saved %s at %.2f s\n", shotFile.c_str(), engine.time().time());
    return 0;
  }
  return runGameWindow(engine, window);
}

}  // namespace cs
