/*
 * Keeps behaviours sorted by their object's sequence, then by their place on it.
 */
#include "platform/core/hook_list.h"

namespace cs {

void HookList::add(Behaviour& b) {
  const auto& own = b.gameObject().behaviours();
  const auto at = std::find(own.begin(), own.end(), &b);
  const Entry e{b.gameObject().sequence(), static_cast<uint32_t>(at - own.begin()), &b};
  // Inserting now could shift entries under the index that run() is walking.
  if (running_) pending_.push_back(e);
  else insert(e);
}

void HookList::insert(const Entry& e) {
  if (entries_.empty() || entries_.back() < e) {
    entries_.push_back(e);
    return;
  }
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e), e);
}

}  // namespace cs
