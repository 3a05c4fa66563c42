// The player's options file (playerDataDir()/"options.json"): key bindings,
// volumes, fullscreen, integer scaling and the on-screen controls' size and
// opacity. Read at start and applied; written whole and safely (temp file,
// flush, rename). A file that cannot be read is kept aside as
// "options.json.corrupt" and reported, and the defaults are used.
//
//   {"bindings": {"Jump": ["Up", "W", "Z", "K"], ...},
//    "volume": {"master": 1, "music": 0.8, "effects": 1},
//    "fullscreen": false, "integerScaling": false,
//    "touchControls": {"size": 1, "opacity": 0.6},
//    "screenShake": true, "flashes": true}
//
// Key names are the keyboard's own names ("Left", "A", "Left Ctrl",
// "Space", "Escape"). Actions: "Left", "Right", "Up", "Down" (the axes
// "Horizontal" and "Vertical"), and buttons "Jump", "Fire", "Pause"; any
// other action name is a key of that name for the game ("Space").
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cs {

class Log;

struct PlayerOptions {
  std::map<std::string, std::vector<std::string>> bindings = defaultBindings();
  float masterVolume = 1, musicVolume = 0.8f, effectsVolume = 1;
  bool fullscreen = false;
  bool integerScaling = false;
  float touchSize = 1, touchOpacity = 0.6f;
  // Comfort switches: screen shake and flashing effects (off for players
  // who find them hard to bear).
  bool screenShake = true;
  bool flashes = true;

  // Brings every value into its range (volumes 0..1, touch size 0.5..2,
  // opacity 0.1..1).
  void clamp();

  static std::map<std::string, std::vector<std::string>> defaultBindings();
  // Reads `file`; missing: defaults (not an error). Unknown entries are
  // ignored, missing ones keep their defaults.
  static PlayerOptions load(const std::filesystem::path& file, Log& log);
  bool save(const std::filesystem::path& file, Log& log) const;
  // The actions a key name is bound to.
  std::vector<std::string> actionsFor(const std::string& key) const;
};

std::filesystem::path playerOptionsFile();

}  // namespace cs
