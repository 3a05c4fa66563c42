// Writing and reading the player's files safely: a whole new file or none
// (temporary sibling created exclusively and never through a link, flushed,
// renamed over), a content checksum that catches damage which still parses,
// and what the player is told about the saves' health.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cs {

// What reading a save file found.
enum class SaveRead { Missing, Good, Damaged, Unreadable };

// Writes `data` to `file` atomically through "<file>.tmp". A stale or
// planted "<file>.tmp" (a symlink too) is removed, never followed. False
// with `error` when the file could not be written; `file` is then as it was.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& data, std::string& error);

// 16 hex digits (FNV-1a, 64 bits) of `text`.
std::string contentChecksum(std::string_view text);

// "<file>.bak": the last good copy, written after each save.
std::filesystem::path backupOf(const std::filesystem::path& file);
// The first free "<file>.corrupt", "<file>.corrupt.1", ...: where a damaged
// file is kept for the player instead of being deleted.
std::filesystem::path asideNameFor(const std::filesystem::path& file);

// How the player's saved files fared, for the title screen and the console.
struct SaveHealth {
  enum class State { Fine, Repaired, Restored, Unreadable, Unwritable };
  State state = State::Fine;
  std::string message;  // one line for the player; empty when Fine

  bool fine() const { return state == State::Fine; }
  // Keeps the worse of the two reports.
  void report(State s, std::string text) {
    if (static_cast<int>(s) >= static_cast<int>(state)) {
      state = s;
      message = std::move(text);
    }
  }
};

// Tells the player on the console ("catstep: MESSAGE (FILE)" on stderr)
// when a saved file is in trouble; nothing when it is fine.
void tellOnConsole(const SaveHealth& health, const std::filesystem::path& file);

}  // namespace cs
