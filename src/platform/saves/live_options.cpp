#include "platform/saves/live_options.h"

namespace cs {

void LiveOptions::change(const std::function<void(PlayerOptions&)>& edit) {
  edit(options_);
  options_.clamp();
  ++changes_;
  if (!file_.empty()) options_.save(file_, log_);
  if (listener_) listener_(options_);
}

}  // namespace cs
