/*
 * Loads the player's options and carries each edit through clamping, counting and saving; the
 * listener is called last, even when the save fails or is skipped, so it sees the clamped values
 * whatever the disk does.
 */
#include "platform/saves/live_options.h"

namespace cs {

std::shared_ptr<LiveOptions> LiveOptions::open(Log& log, std::filesystem::path file) {
  OptionsFileRead read = PlayerOptions::read(file, log);
  auto live = std::make_shared<LiveOptions>(log, std::move(file), std::move(read.options));
  live->writable_ = read.writable;
  live->health_ = std::move(read.health);
  return live;
}

void LiveOptions::change(const std::function<void(PlayerOptions&)>& edit) {
  edit(options_);
  options_.clamp();
  ++changes_;
  std::string error;
  if (!file_.empty() && writable_ && !options_.save(file_, log_, &error))
    health_.report(SaveHealth::State::Unwritable, "Options cannot be saved to disk.");
  if (listener_) listener_(options_);
}

}  // namespace cs
