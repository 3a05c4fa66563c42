#include "platform/saves/settings_store.h"

#include "platform/base/checked_json.h"
#include "platform/core/data_json.h"
#include "platform/saves/save_json.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace cs {
namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;

// JSON has no infinities or NaN, so those floats are written as strings.
// Finite floats are written as numbers: a float widens to double exactly and
// the shortest double text reads back to the same double, so the bits survive.
nlohmann::json encodeFloat(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return static_cast<double>(v);
}

bool decodeFloat(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    const double d = j.get<double>();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

bool decodeInt(const nlohmann::json& j, int& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  // A whole number written with a fraction part ("coinsReg": 1234.0) is
  // still that number.
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

int floatToInt(float v) {
  if (std::isnan(v)) return 0;
  // 2^31 as a float; anything at or past it saturates.
  constexpr float kLimit = 2147483648.0f;
  if (v >= kLimit) return std::numeric_limits<int>::max();
  if (v < -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

SettingsStore::SettingsStore(Log& log) : log_(log) {}

SettingsStore::SettingsStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
  load();
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return floatToInt(std::get<float>(it->second));
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return static_cast<float>(std::get<int>(it->second));
}

void SettingsStore::setInt(std::string_view key, int value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::write(DataSlot slot) const {
  json& out = DataAccess::of(slot);
  out = json::object();
  for (const auto& entry : values_) {
    std::visit([&](auto v) { out[entry.first] = v; }, entry.second);
  }
}

void SettingsStore::set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Writing the same value again changes nothing on disk: no write (two
    // synced files each time). After a failed save every set writes again.
    if (it->second == value && !unsaved_) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  save();
}

namespace {

// "a", "b": the keys a log line names.
std::string quotedKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "\"" : ", \"") + k + "\"";
  return out;
}

}  // namespace

SettingsStore::Read SettingsStore::read(const fs::path& path, Values& out, std::string& why,
                                        std::vector<std::string>& dropped) const {
  nlohmann::json doc;
  if (const Read found = readSaveDocument(path, doc, why); found != Read::Good) return found;
  why = "unexpected contents";
  if (!doc.is_object()) return Read::Damaged;
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "version" && it.key() != "ints" && it.key() != "floats" && it.key() != "checksum")
      return Read::Damaged;
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) return Read::Damaged;
  const auto ints = doc.find("ints");
  const auto floats = doc.find("floats");
  if (ints == doc.end() || !ints->is_object() || floats == doc.end() || !floats->is_object()) return Read::Damaged;
  // Damage that still parses (a flipped digit) shows in the checksum. A file
  // without one was written by hand and is taken as it is.
  if (const auto sum = doc.find("checksum"); sum != doc.end()) {
    if (!sum->is_string() || sum->get_ref<const std::string&>() != contentChecksum(checkedPayload(doc))) {
      why = "its checksum does not match its contents";
      return Read::Damaged;
    }
  }
  Values values;
  for (const auto& item : ints->items()) {
    int v = 0;
    if (decodeInt(item.value(), v)) values.emplace(item.key(), v);
    else dropped.push_back(item.key());
  }
  for (const auto& item : floats->items()) {
    float v = 0;
    if (!decodeFloat(item.value(), v)) {
      dropped.push_back(item.key());
    } else if (!values.emplace(item.key(), v).second) {
      // One key, two types: neither can be trusted.
      values.erase(item.key());
      dropped.push_back(item.key());
    }
  }
  out = std::move(values);
  return Read::Good;
}

void SettingsStore::load() {
  std::string why;
  std::vector<std::string> dropped;
  const Read main = read(file_, values_, why, dropped);
  if (main == Read::Missing) {
    // No store, yet a backup: the store was lost after a save; take it back.
    Values backup;
    std::vector<std::string> backupDropped;
    const Read fromBackup = read(backupOf(file_), backup, why, backupDropped);
    if (fromBackup == Read::Good) {
      values_ = std::move(backup);
      log_.error("settings file " + file_.string() + " is missing; restored it from " + backupOf(file_).string());
      health_.report(SaveHealth::State::Restored, "Saved progress was restored from its backup copy.");
      if (!backupDropped.empty()) keepBackupAside("unreadable values of " + quotedKeys(backupDropped));
      save();
    } else if (fromBackup != Read::Missing) {
      keepBackupAside(why);
      health_.report(SaveHealth::State::Repaired,
                     "The save file is missing and its backup copy is damaged: starting afresh.");
    }
    return;  // first run: nothing saved yet
  }
  if (main == Read::Unreadable) {
    // Not ours to move or overwrite: it may be fine and merely unreadable now.
    writable_ = false;
    Values backup;
    std::vector<std::string> ignored;
    const bool fromBackup = read(backupOf(file_), backup, why, ignored) == Read::Good;
    if (fromBackup) values_ = std::move(backup);
    log_.error("could not read settings from " + file_.string() + ": " + why + "; " +
               (fromBackup ? "playing on with its backup copy" : "playing on with empty settings") +
               ", and nothing will be saved over it");
    health_.report(SaveHealth::State::Unreadable,
                   "The save file cannot be read: progress will not be saved.");
    return;
  }
  if (main == Read::Good && dropped.empty()) return;
  if (main == Read::Good) {
    const std::string aside = keepAside("unreadable values of " + quotedKeys(dropped) + "; the other keys are kept");
    health_.report(SaveHealth::State::Repaired, "Some saved values were damaged and have been reset.");
    if (!values_.empty() && !aside.empty()) save();
    return;
  }
  // Damaged: kept aside; the backup, when good, takes its place.
  values_.clear();
  const std::string aside = keepAside(why);
  Values backup;
  std::vector<std::string> backupDropped;
  const Read fromBackup = read(backupOf(file_), backup, why, backupDropped);
  if (fromBackup == Read::Good && backupDropped.empty()) {
    values_ = std::move(backup);
    log_.error("settings restored from " + backupOf(file_).string());
    health_.report(SaveHealth::State::Restored, "The save file was damaged; progress was restored from its backup.");
    if (!aside.empty()) save();
  } else {
    if (fromBackup != Read::Missing && writable_)
      keepBackupAside(fromBackup == Read::Good ? "unreadable values of " + quotedKeys(backupDropped) : why);
    health_.report(SaveHealth::State::Repaired, "The save file was damaged and had no good copy: starting afresh.");
  }
}

// Returns where the file went ("" when it could not be moved: then it stays
// and is not written over).
std::string SettingsStore::keepAside(std::string_view reason) {
  const fs::path aside = asideNameFor(file_);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec) {
    writable_ = false;
    log_.error("settings file " + file_.string() + " is corrupt (" + std::string(reason) +
               ") and could not be moved to " + aside.string() + ": " + ec.message() +
               "; it is left as it is and nothing will be saved over it");
    // Whatever the caller restores, none of it reaches the disk: say so.
    health_.report(SaveHealth::State::Unwritable,
                   "The damaged save file cannot be moved aside: progress will not be saved.");
    return "";
  }
  log_.error("settings file " + file_.string() + " is corrupt (" + std::string(reason) + "); kept it as " +
             aside.string() + (values_.empty() ? " and started with empty settings" : ""));
  return aside.string();
}

// A backup that did not read whole may be the only copy of some progress
// (the store itself is gone or damaged): it is kept aside as
// "<file>.bak.corrupt[.N]" before a save writes a fresh copy in its place.
void SettingsStore::keepBackupAside(std::string_view reason) {
  const fs::path backup = backupOf(file_);
  const fs::path aside = asideNameFor(backup);
  std::error_code ec;
  fs::rename(backup, aside, ec);
  if (ec) {
    backupWritable_ = false;
    log_.error("backup copy " + backup.string() + " is damaged (" + std::string(reason) + ") and could not be moved to " +
               aside.string() + ": " + ec.message() + "; no backup will be saved over it");
    return;
  }
  log_.error("backup copy " + backup.string() + " is damaged (" + std::string(reason) + "); kept it as " +
             aside.string());
}

// The store, then its backup copy, each written whole (see save_file.h).
void SettingsStore::save() {
  if (file_.empty() || !writable_) return;

  nlohmann::json ints = nlohmann::json::object();
  nlohmann::json floats = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else floats[key] = encodeFloat(std::get<float>(value));
  }
  nlohmann::json doc = {{"version", kFormatVersion}, {"ints", ints}, {"floats", floats}};
  doc["checksum"] = contentChecksum(checkedPayload(doc));
  const std::string data = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::string error;
  if (!writeFileAtomically(file_, data, error)) {
    unsaved_ = true;
    log_.error("could not save settings to " + file_.string() + ": " + error);
    health_.report(SaveHealth::State::Unwritable, "Progress cannot be saved to disk.");
    return;
  }
  unsaved_ = false;
  if (backupWritable_ && !writeFileAtomically(backupOf(file_), data, error))
    log_.error("could not save the backup copy of settings to " + backupOf(file_).string() + ": " + error);
}

fs::path playerDataDir() {
  const auto env = [](const char* name) -> const char* {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
  };
  fs::path dir;
  if (const char* d = env("CATSTEP_DATA_DIR")) dir = d;
  else if (const char* x = env("XDG_DATA_HOME")) dir = fs::path(x) / "catstep";
  else if (const char* h = env("HOME")) dir = fs::path(h) / ".local" / "share" / "catstep";
  else dir = fs::path(".") / "catstep";  // no home at all: keep data beside the game
  std::error_code ec;
  fs::create_directories(dir, ec);  // a failure surfaces when the store tries to save
  return dir;
}

}  // namespace cs
