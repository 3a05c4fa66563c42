/*
 * Keeps the owned systems sorted by order and derives from them the raw pointer lists that the
 * phases walk. Placing a system rebuilds those lists whole, and clearing empties them before the
 * first system is destroyed.
 */
#include "platform/core/engine_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace cs {

size_t SystemRegistry::takeKey() {
  static size_t next = 0;
  return next++;
}

void SystemRegistry::fail(const char* what) {
  std::fprintf(stderr, "engine systems: %s\n", what);
  std::abort();
}

void SystemRegistry::place(size_t key, void* typed, std::unique_ptr<EngineSystem> system, int order) {
  if (key < typed_.size() && typed_[key]) fail("one system type registered twice");
  if (typed_.size() <= key) typed_.resize(key + 1, nullptr);
  typed_[key] = typed;
  // Landing behind equal orders keeps registration order: 5 added to 1, 5, 9 goes in at index 2.
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), order,
                                   [](int o, const Entry& e) { return o < e.order; });
  entries_.insert(at, Entry{std::move(system), order, key});
  for (auto& list : byPhase_) list.clear();
  for (const Entry& e : entries_) {
    const SystemPhases mine = e.system->phases();
    for (size_t p = 0; p < kSystemPhaseCount; ++p)
      if (mine & phaseBit(static_cast<SystemPhase>(p))) byPhase_[p].push_back(e.system.get());
  }
}

void SystemRegistry::clear() {
  for (auto& list : byPhase_) list.clear();
  while (!entries_.empty()) {
    // Nulled first, so a lookup made while this system is being destroyed finds null.
    typed_[entries_.back().key] = nullptr;
    entries_.pop_back();
  }
}

}  // namespace cs
