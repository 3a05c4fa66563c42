// The started behaviours that implement one entry (the frame, the physics
// step), in the order the engine calls them: creation order of their
// objects, then the order of the behaviours on each object. A pass costs
// what implements the entry, not what the scene holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace cs {

class HookList {
 public:
  // Puts a behaviour at its place in the order: at the end for the newest
  // object, which is the usual case. One added during a pass joins after it.
  void add(Behaviour& b);
  // Drops every behaviour for which `doomed(behaviour)` holds, in one pass.
  template <class Pred>
  void removeIf(Pred doomed) {
    std::erase_if(entries_, [&](const Entry& e) { return doomed(*e.behaviour); });
    std::erase_if(pending_, [&](const Entry& e) { return doomed(*e.behaviour); });
  }
  // Calls `f` on each behaviour that is switched on and whose object is in
  // play (active, not destroyed), in order.
  template <class F>
  void run(F&& f) {
    running_ = true;
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
      Behaviour& b = *entries_[i].behaviour;
      const GameObject& o = b.gameObject();
      if (o.destroyed() || !o.activeInHierarchy() || !b.enabled()) continue;
      f(b);
    }
    running_ = false;
    for (const Entry& e : pending_) insert(e);
    pending_.clear();
  }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t sequence;  // the object's creation order
    uint32_t index;     // the behaviour's place on its object
    Behaviour* behaviour;
    bool operator<(const Entry& other) const {
      return sequence != other.sequence ? sequence < other.sequence : index < other.index;
    }
  };
  void insert(const Entry& e);

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added during a pass
  bool running_ = false;
};

}  // namespace cs
