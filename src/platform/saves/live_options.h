// The player's options while the game runs: the one copy the window applies
// and the options screens change. A change is saved to the options file at
// once (when there is one) and then handed to the listener, which applies it
// live (volumes, fullscreen, scaling, touch controls). Headless engines keep
// their options in memory unless a run gives them a file.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/saves/player_options.h"

namespace cs {

class Log;

class LiveOptions {
 public:
  // `file` empty: memory only.
  LiveOptions(Log& log, std::filesystem::path file = {}, PlayerOptions initial = {})
      : log_(log), file_(std::move(file)), options_(std::move(initial)) {}
  // The options read from `file` (see player_options.h for what a damaged
  // or unreadable file gives).
  static std::shared_ptr<LiveOptions> open(Log& log, std::filesystem::path file);

  const PlayerOptions& get() const { return options_; }
  // Edits the options, saves them, then tells the listener.
  void change(const std::function<void(PlayerOptions&)>& edit);
  void setListener(std::function<void(const PlayerOptions&)> listener) { listener_ = std::move(listener); }
  const std::filesystem::path& file() const { return file_; }
  int changes() const { return changes_; }
  // What became of the options file at load and at the last save, for the
  // player (title screen, console).
  const SaveHealth& health() const { return health_; }

 private:
  Log& log_;
  std::filesystem::path file_;
  PlayerOptions options_;
  std::function<void(const PlayerOptions&)> listener_;
  int changes_ = 0;
  bool writable_ = true;  // false when the file could not be read: never written over
  SaveHealth health_;
};

}  // namespace cs
