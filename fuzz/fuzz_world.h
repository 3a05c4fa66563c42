// Shared set-up of the fuzz targets: the real engine on the game's assets
// (built once per process), and the same checked parse every loader uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/game_types.h"
#include "platform/headless/headless_services.h"
#include "platform/base/checked_json.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/saves/settings_store.h"
#include "platform/scenes/assets.h"
#include "platform/scenes/standard_systems.h"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::optional<nlohmann::json> parse(const uint8_t* data, size_t size) {
  std::string problem;
  return cs::parseCheckedJson(text(data, size), problem);
}

struct World {
  cs::Log log;
  cs::SettingsStore store{log};
  cs::TypeRegistry types;
  std::unique_ptr<cs::Assets> assets;
  std::unique_ptr<cs::Engine> engine;

  World() {
    cs::registerGameTypes(types);
    assets = std::make_unique<cs::Assets>(CATSTEP_ASSETS, log);
    engine = std::make_unique<cs::Engine>(types, *assets, store, log);
    cs::installStandardSystems(*engine);
    cs::installHeadlessServices(*engine);
  }
  // A few frames, so whatever was loaded meets physics and the behaviours.
  void play(int frames = 3) {
    for (int i = 0; i < frames; ++i) engine->tick(1.0 / 60.0);
    log.clear();
  }
  static World& get() {
    static World world;
    return world;
  }
};

// A private folder for targets that read files.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "catstep_fuzz_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

inline std::filesystem::path writeScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path p = scratch() / name;
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return p;
}

}  // namespace fuzz
