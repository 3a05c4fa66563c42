// An engine on the game's real assets with a memory-only store, for the
// benchmarks. `extraTypes` registers benchmark-only behaviours.
#pragma once

#include <functional>
#include <memory>

#include "game/game_types.h"
#include "platform/headless/headless_services.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/core/reflect.h"
#include "platform/saves/settings_store.h"
#include "platform/scenes/standard_systems.h"

// Builds a ready engine in its constructor: the game's types are registered first, then any extra
// ones, then the engine is made from them, and the standard systems and headless services go in
// last.
struct BenchWorld {
  // Declaration order matters: the store is built with the log, and destruction runs backwards, so
  // the engine goes before everything it was given.
  cs::Log log;
  cs::SettingsStore store{log};
  cs::TypeRegistry types;
  std::unique_ptr<cs::Assets> assets;
  std::unique_ptr<cs::Engine> engine;

  explicit BenchWorld(cs::EngineConfig config = {}, const std::function<void(cs::TypeRegistry&)>& extraTypes = {}) {
    cs::registerGameTypes(types);
    if (extraTypes) extraTypes(types);
    assets = std::make_unique<cs::Assets>(CATSTEP_ASSETS, log);
    engine = std::make_unique<cs::Engine>(types, *assets, store, log, config);
    cs::installStandardSystems(*engine);
    cs::installHeadlessServices(*engine);
  }
};
