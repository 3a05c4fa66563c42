/*
 * Loads the options file into a struct that starts from defaults, and writes it back with a
 * checksum and a backup copy. Reading has two layers: readOptions judges one file and lists the
 * values it had to drop, and PlayerOptions::read decides from that verdict whether to take the
 * backup, move damage aside or forbid later saves. Damaged files are renamed before a save writes
 * in their place, and a failed rename clears writable. PlayerOptions::save does not know that
 * flag, so its callers must check it first.
 */
#include "platform/saves/player_options.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/checked_json.h"
#include "platform/base/log.h"
#include "platform/saves/save_json.h"
#include "platform/saves/settings_store.h"

namespace cs {
namespace fs = std::filesystem;

// "Up" and "W" stand under both Up and Jump, so one key can trigger two actions; code that looks
// keys up must expect several answers.
std::map<std::string, std::vector<std::string>> PlayerOptions::defaultBindings() {
  return {{"Left", {"Left", "A"}},         {"Right", {"Right", "D"}},
          {"Up", {"Up", "W"}},             {"Down", {"Down", "S"}},
          {"Jump", {"Up", "W", "Z", "K"}}, {"Fire", {"X", "J", "Left Ctrl", "Right Ctrl"}},
          {"Pause", {"Escape"}},           {"Space", {"Space"}}};
}

// Out-of-range values are pulled to the nearest limit: a volume of 1.5 becomes 1, and a touch
// opacity of 0 becomes 0.1, so the controls stay faintly visible.
void PlayerOptions::clamp() {
  masterVolume = std::clamp(masterVolume, 0.0f, 1.0f);
  musicVolume = std::clamp(musicVolume, 0.0f, 1.0f);
  effectsVolume = std::clamp(effectsVolume, 0.0f, 1.0f);
  touchSize = std::clamp(touchSize, 0.5f, 2.0f);
  touchOpacity = std::clamp(touchOpacity, 0.1f, 1.0f);
}

// Calling this also creates the data folder, as playerDataDir does so on its way.
fs::path playerOptionsFile() { return playerDataDir() / "options.json"; }

// The result follows the map's sorted order, not the order of binding: with the defaults "W" gives
// "Jump", then "Up". An unbound key gives an empty list.
std::vector<std::string> PlayerOptions::actionsFor(const std::string& key) const {
  std::vector<std::string> out;
  for (const auto& [action, keys] : bindings)
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) out.push_back(action);
  return out;
}

namespace {

using Read = SaveRead;

// Reads the options of one file. Each value of the wrong type keeps its
// default and is named in `dropped`; the rest is read.
Read readOptions(const fs::path& path, PlayerOptions& out, std::string& why, std::vector<std::string>& dropped) {
  nlohmann::json j;
  if (const Read found = readSaveDocument(path, j, why); found != Read::Good) return found;
  if (!j.is_object()) {
    why = "not an object";
    return Read::Damaged;
  }
  // The sum is taken over the parsed document written out again, so new spacing or key order in
  // the file does not break it, while a changed value does.
  if (const auto sum = j.find("checksum"); sum != j.end()) {
    if (!sum->is_string() || sum->get_ref<const std::string&>() != contentChecksum(checkedPayload(j))) {
      why = "its checksum does not match its contents";
      return Read::Damaged;
    }
  }
  // Values gather in a local copy and reach the caller only at the end, so a file that is Missing,
  // Damaged or Unreadable leaves the caller's options untouched.
  PlayerOptions o;
  const auto readBool = [&](const char* key, bool& v) {
    const auto it = j.find(key);
    // An absent entry is no damage: it keeps its default and is not named in dropped, so a file
    // with only some of the options still reads whole.
    if (it == j.end()) return;
    if (it->is_boolean()) v = it->get<bool>();
    else dropped.push_back(key);
  };
  const auto readNumber = [&](const nlohmann::json& group, const std::string& groupName, const char* key, float& v) {
    const auto it = group.find(key);
    if (it == group.end()) return;
    if (numberProblem(*it).empty()) v = it->get<float>();
    else dropped.push_back(groupName + "." + key);
  };
  // A group of the wrong type is dropped under its own name: "volume": 3 adds just "volume", and
  // all three volumes keep their defaults.
  const auto readGroup = [&](const char* key, const auto& each) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_object()) each(*it);
    else dropped.push_back(key);
  };
  readGroup("bindings", [&](const nlohmann::json& bindings) {
    for (const auto& [action, keys] : bindings.items()) {
      // One key that is not a string rejects the action's whole list, and its default keys stay.
      // An empty list is accepted and leaves the action without keys; actions the file does not
      // name keep their defaults.
      bool good = keys.is_array();
      for (const auto& k : keys) good = good && k.is_string();
      if (good) o.bindings[action] = keys.get<std::vector<std::string>>();
      else dropped.push_back("bindings." + action);
    }
  });
  readGroup("volume", [&](const nlohmann::json& v) {
    readNumber(v, "volume", "master", o.masterVolume);
    readNumber(v, "volume", "music", o.musicVolume);
    readNumber(v, "volume", "effects", o.effectsVolume);
  });
  readBool("fullscreen", o.fullscreen);
  readBool("integerScaling", o.integerScaling);
  readGroup("touchControls", [&](const nlohmann::json& t) {
    readNumber(t, "touchControls", "size", o.touchSize);
    readNumber(t, "touchControls", "opacity", o.touchOpacity);
  });
  readBool("screenShake", o.screenShake);
  readBool("flashes", o.flashes);
  // A number outside its range is corrected here without being counted as dropped: a master volume
  // of 3 reads as 1 and the file is not moved aside.
  o.clamp();
  out = std::move(o);
  return Read::Good;
}

std::string quotedList(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out;
}

}  // namespace

OptionsFileRead PlayerOptions::read(const fs::path& file, Log& log) {
  OptionsFileRead r;
  std::string why;
  std::vector<std::string> dropped;
  // Unless this returns Good, r.options still holds the defaults, which the cases below rely on
  // when no backup can be used.
  const Read main = readOptions(file, r.options, why, dropped);
  // With the file missing or moved aside, a backup that does not read whole
  // may be the only copy of the player's choices: it is kept aside before a
  // save writes a fresh one in its place; when it cannot be moved, nothing
  // is saved.
  const auto keepBackupAside = [&](const std::string& reason) {
    const fs::path backup = backupOf(file);
    const fs::path aside = asideNameFor(backup);
    std::error_code ec;
    fs::rename(backup, aside, ec);
    if (ec) {
      r.writable = false;
      log.error("backup copy " + backup.string() + " is damaged (" + reason + ") and could not be moved to " +
                aside.string() + ": " + ec.message() + "; options will not be saved");
      r.health.report(SaveHealth::State::Unwritable,
                      "The damaged backup of the options cannot be moved aside: changes will not be saved.");
      return;
    }
    log.error("backup copy " + backup.string() + " is damaged (" + reason + "); kept it as " + aside.string());
  };
  bool backupDamaged = false;
  // The backup is held to a stricter rule than the main file: a single dropped value refuses it
  // whole, and r.options then stays as it was. Its reason goes to backupWhy, so that why still
  // describes the main file in later messages.
  const auto fromBackup = [&](bool keepDamagedAside) {
    PlayerOptions backup;
    std::string backupWhy;
    std::vector<std::string> backupDropped;
    const Read found = readOptions(backupOf(file), backup, backupWhy, backupDropped);
    if (found == Read::Good && backupDropped.empty()) {
      r.options = std::move(backup);
      return true;
    }
    // Only an absent backup counts as undamaged here; one that is unreadable, or good but with
    // dropped values, sets the flag too.
    backupDamaged = found != Read::Missing;
    if (backupDamaged && keepDamagedAside)
      keepBackupAside(found == Read::Good ? "unreadable values of " + quotedList(backupDropped) : backupWhy);
    return false;
  };
  // Moves the damaged file aside; when it cannot be moved it stays, and is
  // never written over.
  const auto keepAside = [&](const std::string& reason) {
    const fs::path aside = asideNameFor(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
      r.writable = false;
      log.error("options file " + file.string() + " is corrupt (" + reason + ") and could not be moved to " +
                aside.string() + ": " + ec.message() + "; it is left as it is and options will not be saved");
      r.health.report(SaveHealth::State::Unwritable,
                      "The damaged options file cannot be moved aside: changes will not be saved.");
      return false;
    }
    log.error("options file " + file.string() + " is corrupt (" + reason + "); kept it as " + aside.string());
    return true;
  };

  switch (main) {
    case Read::Missing:
      // No file, yet a backup: the file was lost after a save; take it back.
      if (fromBackup(true)) {
        log.error("options file " + file.string() + " is missing; restored it from " + backupOf(file).string());
        r.health.report(SaveHealth::State::Restored, "Your options were restored from their backup copy.");
        // Writes the main file anew, and the backup again with the same contents.
        r.options.save(file, log);
      } else if (backupDamaged) {
        // If the damaged backup could not be moved, Unwritable is already reported; Repaired ranks
        // lower and does not replace it.
        r.health.report(SaveHealth::State::Repaired,
                        "The options file is missing and its backup copy is damaged: options are back to defaults.");
      }
      break;
    case Read::Unreadable: {
      // Not ours to move or overwrite: it may be fine and merely unreadable now.
      r.writable = false;
      // The backup is left where it is even when damaged, since with writable false no save will
      // replace it.
      const bool backup = fromBackup(false);
      log.error("could not read options from " + file.string() + ": " + why + "; " +
                (backup ? "playing on with its backup copy" : "playing on with default options") +
                ", and nothing will be saved over it");
      r.health.report(SaveHealth::State::Unreadable,
                      "The options file cannot be read: changes will not be saved.");
      break;
    }
    case Read::Good:
      if (dropped.empty()) break;
      // The original must be out of the way before the save, which writes the good values together
      // with defaults for the dropped ones. Without the move nothing is written, and the
      // Unwritable report outranks the Repaired one below.
      if (keepAside("unreadable values of " + quotedList(dropped) + "; the other options are kept")) {
        r.options.save(file, log);
      }
      r.health.report(SaveHealth::State::Repaired, "Some options were damaged and have been reset.");
      break;
    case Read::Damaged:
      r.options = PlayerOptions{};
      if (!keepAside(why)) {
        r.health.report(SaveHealth::State::Unreadable,
                        "The options file is damaged: changes will not be saved.");
      } else if (fromBackup(true)) {
        log.error("options restored from " + backupOf(file).string());
        r.health.report(SaveHealth::State::Restored, "The options file was damaged and restored from its backup.");
        r.options.save(file, log);
      } else {
        // Nothing is saved here: the options file stays absent until a later change writes it.
        log.error("started with default options");
        r.health.report(SaveHealth::State::Repaired, "The options file was damaged: options are back to defaults.");
      }
      break;
  }
  return r;
}

// Drops the health and the writable flag, so a caller that means to save to the same file
// afterwards needs read instead.
PlayerOptions PlayerOptions::load(const fs::path& file, Log& log) { return read(file, log).options; }

bool PlayerOptions::save(const fs::path& file, Log& log, std::string* errorOut) const {
  nlohmann::json j = {
      {"bindings", bindings},
      {"volume", {{"master", masterVolume}, {"music", musicVolume}, {"effects", effectsVolume}}},
      {"fullscreen", fullscreen},
      {"integerScaling", integerScaling},
      {"touchControls", {{"size", touchSize}, {"opacity", touchOpacity}}},
      {"screenShake", screenShake},
      {"flashes", flashes}};
  // Added last, over a text that leaves out the checksum itself; readOptions computes the same
  // text, so both sides must go on using checkedPayload.
  j["checksum"] = contentChecksum(checkedPayload(j));
  // Indented for people to read, which the checksum ignores. With the replace handler, bytes that
  // are not valid UTF-8 become a replacement character; the default handler would throw in the
  // middle of a save.
  const std::string data = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, creating the temporary file
  // fails next and reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::string error;
  if (!writeFileAtomically(file, data, error)) {
    log.error("could not save options to " + file.string() + ": " + error);
    if (errorOut) *errorOut = error;
    return false;
  }
  // The backup is touched only after the main file succeeded, so both are not being rewritten at
  // once. Its own failure is logged but does not fail the save.
  if (!writeFileAtomically(backupOf(file), data, error))
    log.error("could not save the backup copy of options to " + backupOf(file).string() + ": " + error);
  return true;
}

}  // namespace cs
