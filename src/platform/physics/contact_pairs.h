// The pairs of colliders the physics world's listener knows to be touching:
// one pair per ordered pair of colliders, however many of their fixtures
// touch. Pairs live in flat slots; each collider finds its own through a
// ring of links running through the slots, in the order they began, and the
// overlaps (pairs with a trigger) have a ring of their own. So finding a
// pair costs what the smaller of its two colliders holds, ending one costs
// nothing more, and forgetting them all when the world is dropped costs
// nothing per pair: no block is freed, no collider is visited.
//
// A collider's ring start is valid only while its fixtures are in the world
// the pairs were recorded in; clear() leaves every collider's ring start
// stale, and the world resets it when the collider is built in a new one.
// For physics/*.cpp only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace cs {

class ContactPairs {
 public:
  static constexpr uint32_t kNone = Collider::kNoPair;
  struct Pair {
    Collider* a;
    Collider* b;
    int fixtures = 1;
    bool trigger = false;
    bool fresh = true;  // began in this step: no stay yet
    bool live = true;
    uint64_t sequence = 0;  // begin order
    // Neighbours in a's ring (0) and b's ring (1), and in the overlaps' ring.
    uint32_t next[2], prev[2];
    uint32_t nextOverlap = kNone, prevOverlap = kNone;
  };

  // The pair of exactly `a` then `b`, or kNone.
  uint32_t find(const Collider& a, const Collider& b) const;
  // A new pair of one touching fixture, last in begin order.
  uint32_t begin(Collider& a, Collider& b, bool trigger);
  // Takes the pair out; its slot may be reused by the next begin.
  void end(uint32_t slot);
  Pair& at(uint32_t slot) { return slots_[slot]; }
  // True while `slot` still holds the pair that began as `sequence`.
  bool holds(uint32_t slot, uint64_t sequence) const {
    return slot < slots_.size() && slots_[slot].live && slots_[slot].sequence == sequence;
  }
  // Calls f(slot) for each pair of `c` in begin order; f must not begin or
  // end pairs.
  template <class F>
  void forEachOf(const Collider& c, F f) const {
    for (uint32_t s = c.firstPair_; s != kNone;) {
      f(s);
      s = slots_[s].next[side(s, c)];
      if (s == c.firstPair_) break;
    }
  }
  // The same for every pair with a trigger.
  template <class F>
  void forEachOverlap(F f) const {
    for (uint32_t s = firstOverlap_; s != kNone;) {
      f(s);
      s = slots_[s].nextOverlap;
      if (s == firstOverlap_) break;
    }
  }
  // Every pair goes at once, without ending (the world they touched in is gone).
  void clear();

 private:
  int side(uint32_t slot, const Collider& c) const { return slots_[slot].a == &c ? 0 : 1; }
  void link(uint32_t slot, Collider& c);
  void unlink(uint32_t slot, Collider& c);

  std::vector<Pair> slots_;
  std::vector<uint32_t> freeSlots_;
  uint32_t firstOverlap_ = kNone;
  uint64_t nextSequence_ = 0;
};

}  // namespace cs
