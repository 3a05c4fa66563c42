// The player's persistent key-value store (options, best times, unlocks):
// 32-bit ints and floats by name. Every change goes to disk at once and
// atomically, so a crash or power cut leaves either the old or the new store,
// never a torn one. Each save carries a checksum and is copied to
// "<file>.bak"; progress is never lost to a damaged or unreadable file:
//   - damaged (not JSON, wrong shape, checksum wrong): kept aside as
//     "<file>.corrupt[.N]", and the backup copy is used if it is good;
//     a backup that is not good, when the store is missing or damaged, is
//     kept aside too ("<file>.bak.corrupt[.N]") before a fresh one is saved;
//   - one value of the wrong type: that key alone is dropped (the file is
//     kept aside), the rest is kept;
//   - unreadable (permissions, a folder in its place): left alone and never
//     written over; the game runs on without saving and says so.
// A file without a checksum (written by hand) loads as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/data.h"
#include "platform/saves/save_file.h"

namespace cs {

class SettingsStore {
 public:
  // Memory only: nothing is read or written.
  explicit SettingsStore(Log& log);
  // Backed by `file`: loads it if present (see above); every fault is
  // reported at error level and in health().
  SettingsStore(std::filesystem::path file, Log& log);

  // A key holds one type; reading it as the other converts the stored value
  // (float to int truncates toward zero, saturating at the int range).
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0) const;

  // Setting a key replaces its value and type, then saves the whole store.
  // A failed save is logged at error level; the value stays in memory and
  // nothing is thrown.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);

  bool hasKey(std::string_view key) const;

  // Every key written, sorted by key, with its value: {"key": value, ...}.
  void write(DataSlot out) const;

  // Empty for a memory-only store.
  const std::filesystem::path& file() const { return file_; }
  // What became of the saved file at load and at the last save, for the
  // player (title screen, console).
  const SaveHealth& health() const { return health_; }

 private:
  using Value = std::variant<int, float>;
  using Values = std::map<std::string, Value, std::less<>>;
  using Read = SaveRead;

  void load();
  Read read(const std::filesystem::path& path, Values& out, std::string& why, std::vector<std::string>& dropped) const;
  std::string keepAside(std::string_view reason);
  void keepBackupAside(std::string_view reason);
  void save();
  void set(std::string_view key, Value value);

  std::filesystem::path file_;
  Log& log_;
  Values values_;
  bool writable_ = true;  // false when the file could not be read: never written over
  bool backupWritable_ = true;  // false when a damaged backup could not be moved aside
  bool unsaved_ = false;  // the last save failed: the next set writes whatever it sets
  SaveHealth health_;
};

// Where the player's data lives: $CATSTEP_DATA_DIR if set, else
// $XDG_DATA_HOME/catstep, else $HOME/.local/share/catstep. The folder is
// created if missing.
std::filesystem::path playerDataDir();

}  // namespace cs
