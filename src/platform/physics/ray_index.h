// The world's solid shapes sorted into columns along x, for the many short
// ray casts the game makes each step (every walker's ledge and wall feelers,
// the hero's ground probe). Box2D's own tree of a level is loose: a
// quarter-unit ray descends through many overlapping boxes before it reaches
// the two or three shapes it could hit. Here it looks at the shapes of the
// columns it crosses, nothing else.
//
// Fixed shapes are sorted when the world's make-up changes; moving ones are
// sorted when theirs does, and only have their boxes read again after a
// step. The nearest hit is the same as Box2D's own cast finds:
// each shape's hit is computed by the shape itself, and only shapes whose box
// the ray misses are passed over. For physics/*.cpp only.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cs {

class RayIndex {
 public:
  struct Entry {
    b2Fixture* fixture;
    int32 child;
    b2AABB box;
    // The fixture's own, as they were when sorted (a change of either
    // re-sorts), so that a ray can pass over a shape without touching it.
    uint16 category;
    bool askOwner;  // its category bit alone does not say: the test must ask
    uintptr_t userData;
  };

  // Taken anew: cleared, each body's shapes added, then sorted. Triggers
  // are left out unless rays hit them; a disabled body has no shapes in the
  // world.
  void clear() { entries_.clear(); }
  // `askOwnerBit`: the bit of a fixture's user data that marks it askOwner.
  void add(b2Body& body, bool withTriggers, uintptr_t askOwnerBit);
  void sortIntoColumns();
  // The same shapes, moved: each box is read again from its fixture and the
  // columns redone only if there are several. Only while no shape was added,
  // removed or changed since the last sort.
  void refreshBoxes();

  // Calls `test(entry, input)` for each shape on the `wanted` category bits
  // (or askOwner) whose box the ray, clipped to the nearest hit so far,
  // crosses; `test` returns the new clip (the hit's fraction) or the input's
  // own, or kStop to end the cast at once. Returns the final clip (kStop if
  // stopped).
  static constexpr float kStop = -1;
  template <class Test>
  float cast(b2RayCastInput input, uint16 wanted, Test&& test);

 private:
  int column(float x) const {
    const float t = (x - minX_) * invWidth_;
    if (!(t > 0)) return 0;  // NaN too
    if (t >= static_cast<float>(columns_ - 1)) return columns_ - 1;
    return static_cast<int>(t);
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> start_;  // per column, into items_; one more at the end
  std::vector<uint32_t> items_;  // entry indices, column after column
  // Beside each item, its entry's category bits, and kAsksOwner if it is
  // askOwner: most shapes a ray's columns hold are on layers it does not
  // want, and are passed over on these alone.
  static constexpr uint32_t kAsksOwner = 1u << 16;
  std::vector<uint32_t> itemCategories_;
  std::vector<uint32_t> seen_;   // per entry: the last cast that looked at it
  std::vector<uint32_t> fill_;   // sorting's own, kept
  uint32_t castCount_ = 0;
  float minX_ = 0, maxX_ = 0, invWidth_ = 1;
  int columns_ = 0;
};

template <class Test>
float RayIndex::cast(b2RayCastInput input, uint16 wanted, Test&& test) {
  if (entries_.empty()) return input.maxFraction;
  const b2Vec2 d = input.p2 - input.p1;
  // The clipped ray's box, taken again after each hit.
  b2AABB ray;
  const auto clipRay = [&] {
    const b2Vec2 end = input.p1 + input.maxFraction * d;
    ray.lowerBound = b2Min(input.p1, end);
    ray.upperBound = b2Max(input.p1, end);
  };
  clipRay();
  const float xa = ray.lowerBound.x, xb = ray.upperBound.x;
  if (!(xb >= minX_ && xa <= maxX_)) return input.maxFraction;
  // Walk the columns in the ray's direction: once a hit is found, columns
  // past it are left unvisited.
  const int first = column(d.x >= 0 ? xa : xb), last = column(d.x >= 0 ? xb : xa);
  const int stepBy = first <= last ? 1 : -1;
  // A shape in several columns is looked at once: stamped, unless the ray
  // stays in one column (most do).
  const bool oneColumn = first == last;
  const uint32_t passing = wanted | kAsksOwner;
  if (!oneColumn && ++castCount_ == 0) {  // wrapped: forget every stamp
    std::fill(seen_.begin(), seen_.end(), 0);
    castCount_ = 1;
  }
  for (int c = first;; c += stepBy) {
    for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
      if (!(itemCategories_[k] & passing)) continue;
      const uint32_t i = items_[k];
      const Entry& e = entries_[i];
      if (e.box.upperBound.x < ray.lowerBound.x || e.box.lowerBound.x > ray.upperBound.x ||
          e.box.upperBound.y < ray.lowerBound.y || e.box.lowerBound.y > ray.upperBound.y)
        continue;
      if (!oneColumn) {
        if (seen_[i] == castCount_) continue;
        seen_[i] = castCount_;
      }
      const float clip = test(e, input);
      if (clip == kStop) return kStop;
      if (clip != input.maxFraction) {
        input.maxFraction = clip;
        clipRay();
      }
    }
    if (c == last) break;
    // The next column's near edge lies past the nearest hit: nothing there is nearer.
    // (With room for the rounding of a shape's column.)
    const float reach = input.p1.x + input.maxFraction * d.x;
    const float edge = minX_ + static_cast<float>(stepBy > 0 ? c + 1 : c) / invWidth_;
    const float room = 0.01f / invWidth_ + 1e-6f * std::abs(edge);
    if (stepBy > 0 ? edge - room > reach : edge + room < reach) break;
  }
  return input.maxFraction;
}

}  // namespace cs
