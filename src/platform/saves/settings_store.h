// The player's persistent key-value store (options, best times, unlocks):
// 32-bit ints and floats by name. Every change goes to disk at once and
// atomically, so a crash or power cut leaves either the old or the new store,
// never a torn one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace cs {

class SettingsStore {
 public:
  // Memory only: nothing is read or written.
  explicit SettingsStore(Log& log);
  // Backed by `file`: loads it if present. A file that cannot be understood is
  // moved aside to "<file>.corrupt" (or ".corrupt.1", ".corrupt.2", ...),
  // reported at error level, and the store starts empty.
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
  nlohmann::json toJson() const;

  // Empty for a memory-only store.
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float>;

  void load();
  bool readFrom(const nlohmann::json& doc);
  void keepAside(std::string_view reason);
  void save();
  void set(std::string_view key, Value value);

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, Value, std::less<>> values_;
};

// Where the player's data lives: $CATSTEP_DATA_DIR if set, else
// $XDG_DATA_HOME/catstep, else $HOME/.local/share/catstep. The folder is
// created if missing.
std::filesystem::path playerDataDir();

}  // namespace cs
