/*
 * Keeps the book of collider pairs in contact, as slots linked by index into rings. Each live pair
 * is in two rings, one per collider, entered through that collider's firstPair_; trigger pairs are
 * also in a ring of overlaps. begin fills a slot and links it, end unlinks it and frees it for
 * reuse.
 */
#include "platform/physics/contact_pairs.h"

namespace cs {

// The order counts: a pair begun as (a, b) is not found as (b, a).
uint32_t ContactPairs::find(const Collider& a, const Collider& b) const {
  // The pair is in both rings: walking them side by side stops at the end
  // of the shorter (the ground touches every walker, a walker two things).
  const uint32_t startA = a.firstPair_, startB = b.firstPair_;
  if (startA == kNone || startB == kNone) return kNone;
  uint32_t sa = startA, sb = startB;
  for (;;) {
    const Pair& pa = slots_[sa];
    if (pa.a == &a && pa.b == &b) return sa;
    const Pair& pb = slots_[sb];
    if (pb.a == &a && pb.b == &b) return sb;
    // A collider may be either end of a pair, so the link to follow is chosen anew at each slot.
    sa = pa.next[pa.a == &a ? 0 : 1];
    sb = pb.next[pb.a == &b ? 0 : 1];
    if (sa == startA || sb == startB) return kNone;
  }
}

uint32_t ContactPairs::begin(Collider& a, Collider& b, bool trigger) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Pair& p = slots_[slot];
  // A reused slot still holds its former pair's links; the ends must be set before link, which
  // looks up the collider's side.
  p = Pair{};
  p.a = &a;
  p.b = &b;
  p.trigger = trigger;
  p.sequence = nextSequence_++;
  link(slot, a);
  link(slot, b);
  if (trigger) {
    if (firstOverlap_ == kNone) {
      p.nextOverlap = p.prevOverlap = firstOverlap_ = slot;
    } else {
      // The ring is closed, so the first overlap's prev is the last one, and new overlaps join at
      // the end without a walk.
      const uint32_t last = slots_[firstOverlap_].prevOverlap;
      p.prevOverlap = last;
      p.nextOverlap = firstOverlap_;
      slots_[last].nextOverlap = slot;
      slots_[firstOverlap_].prevOverlap = slot;
    }
  }
  return slot;
}

// The slot must be live: ended twice, it would be on the free list twice and go to two pairs.
void ContactPairs::end(uint32_t slot) {
  Pair& p = slots_[slot];
  unlink(slot, *p.a);
  unlink(slot, *p.b);
  if (p.trigger) {
    if (p.nextOverlap == slot) {
      firstOverlap_ = kNone;
    } else {
      slots_[p.prevOverlap].nextOverlap = p.nextOverlap;
      slots_[p.nextOverlap].prevOverlap = p.prevOverlap;
      if (firstOverlap_ == slot) firstOverlap_ = p.nextOverlap;
    }
  }
  p.live = false;
  freeSlots_.push_back(slot);
}

// The colliders' firstPair_ is not reset here, so it must not be used afterwards until it is set
// to kNone. Sequence numbers run on.
void ContactPairs::clear() {
  slots_.clear();
  freeSlots_.clear();
  firstOverlap_ = kNone;
}

// Last in c's ring, that is just before its first.
void ContactPairs::link(uint32_t slot, Collider& c) {
  Pair& p = slots_[slot];
  const int s = side(slot, c);
  if (c.firstPair_ == kNone) {
    p.next[s] = p.prev[s] = c.firstPair_ = slot;
    return;
  }
  // With slots 3 and 5 in the ring, adding 8 gives 3, 5, 8 and back to 3.
  const uint32_t first = c.firstPair_;
  const uint32_t last = slots_[first].prev[side(first, c)];
  p.prev[s] = last;
  p.next[s] = first;
  slots_[last].next[side(last, c)] = slot;
  slots_[first].prev[side(first, c)] = slot;
}

void ContactPairs::unlink(uint32_t slot, Collider& c) {
  Pair& p = slots_[slot];
  const int s = side(slot, c);
  if (p.next[s] == slot) {
    c.firstPair_ = kNone;
    return;
  }
  const uint32_t before = p.prev[s], after = p.next[s];
  slots_[before].next[side(before, c)] = after;
  slots_[after].prev[side(after, c)] = before;
  // The next oldest pair becomes the entry, so the ring keeps its order.
  if (c.firstPair_ == slot) c.firstPair_ = after;
}

}  // namespace cs
