// The player's options file (playerDataDir()/"options.json"): key bindings,
// volumes, fullscreen, integer scaling and the on-screen controls' size and
// opacity. Read at start and applied; kept as safely as the settings store
// (settings_store.h): written whole through an exclusive temporary file, with
// a checksum and a last good copy "options.json.bak";
//   - damaged (not JSON, not an object, checksum wrong): kept aside as
//     "options.json.corrupt[.N]", and the backup copy is used if it is good
//     (one that is not is kept aside too, as "options.json.bak.corrupt[.N]");
//   - one value of the wrong type: that option alone takes its default (the
//     file is kept aside), the rest is kept;
//   - unreadable (permissions, a folder in its place): left alone and never
//     written over; the game runs on without saving options and says so.
// A file without a checksum (written by hand) loads as it is.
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

#include "platform/saves/save_file.h"

namespace cs {

class Log;
struct OptionsFileRead;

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
  // ignored, missing ones keep their defaults. Every fault is logged at
  // error level and reported in the result's health (see above).
  static OptionsFileRead read(const std::filesystem::path& file, Log& log);
  static PlayerOptions load(const std::filesystem::path& file, Log& log);
  // Writes the file, then its backup copy; false (logged, with `error`) when
  // the file could not be written: it is then as it was.
  bool save(const std::filesystem::path& file, Log& log, std::string* error = nullptr) const;
  // The actions a key name is bound to.
  std::vector<std::string> actionsFor(const std::string& key) const;
};

struct OptionsFileRead {
  PlayerOptions options;
  SaveHealth health;
  bool writable = true;  // false: the file could not be read or moved, so it is never written over
};

std::filesystem::path playerOptionsFile();

}  // namespace cs
