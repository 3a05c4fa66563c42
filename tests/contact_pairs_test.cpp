// The physics world's book of touching collider pairs, against a plain
// list of the same pairs: rings broken by an end in the middle, at the
// front or at the back of a collider's list would lose a pair (its end
// event never sent) or end it twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/contact_pairs.h"

namespace cs::test {
namespace {

struct Known {
  Collider* a;
  Collider* b;
  bool trigger;
  uint32_t slot;
};

// Random begins and ends over a few colliders, one of which (the ground)
// is in most pairs; after every change each pair is found where it is and
// nowhere else, and every collider lists its own in the order they began.
TEST(ContactPairs, FindsEveryPairAndListsThemInBeginOrderThroughAnyEnds) {
  constexpr int kColliders = 6, kChanges = 2000;
  std::vector<BoxCollider> colliders(kColliders);
  ContactPairs pairs;
  std::vector<Known> known;  // in begin order
  std::mt19937 random(7);
  for (int change = 0; change < kChanges; ++change) {
    const bool begin = known.empty() || random() % 3 != 0;
    if (begin) {
      // Mostly with the ground (0), as every walker of a level touches it.
      Collider* a = &colliders[random() % 4 == 0 ? random() % kColliders : 0];
      Collider* b = &colliders[random() % kColliders];
      if (a == b || pairs.find(*a, *b) != ContactPairs::kNone) continue;
      if (random() % 2) std::swap(a, b);
      if (pairs.find(*a, *b) != ContactPairs::kNone) continue;
      const bool trigger = random() % 2;
      known.push_back({a, b, trigger, pairs.begin(*a, *b, trigger)});
    } else {
      const size_t k = random() % known.size();
      pairs.end(known[k].slot);
      known.erase(known.begin() + static_cast<long>(k));
    }
    for (Collider& a : colliders)
      for (Collider& b : colliders) {
        if (&a == &b) continue;
        const auto it = std::find_if(known.begin(), known.end(), [&](const Known& p) { return p.a == &a && p.b == &b; });
        ASSERT_EQ(pairs.find(a, b), it == known.end() ? ContactPairs::kNone : it->slot) << "change " << change;
      }
    for (Collider& c : colliders) {
      std::vector<uint32_t> listed, expected;
      pairs.forEachOf(c, [&](uint32_t s) { listed.push_back(s); });
      for (const Known& p : known)
        if (p.a == &c || p.b == &c) expected.push_back(p.slot);
      ASSERT_EQ(listed, expected) << "change " << change;
    }
    std::vector<uint32_t> overlaps, expected;
    pairs.forEachOverlap([&](uint32_t s) { overlaps.push_back(s); });
    for (const Known& p : known)
      if (p.trigger) expected.push_back(p.slot);
    ASSERT_EQ(overlaps, expected) << "change " << change;
  }
}

}  // namespace
}  // namespace cs::test
