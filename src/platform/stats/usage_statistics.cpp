/*
 * Counts named events in memory; an event never recorded reads as 0.
 */
#include "platform/stats/usage_statistics.h"

namespace cs {

void LocalUsageStatistics::record(std::string_view event) {
  if (!enabled_ || event.empty()) return;
  // The map's transparent comparison finds a string_view without building a string.
  auto it = counts_.find(event);
  if (it == counts_.end()) counts_.emplace(std::string(event), 1);
  else ++it->second;
}

int LocalUsageStatistics::count(std::string_view event) const {
  auto it = counts_.find(event);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace cs
