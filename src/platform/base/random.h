// The game's random numbers. A small generator of our own (splitmix64 to
// seed, xoshiro128** to draw) so that a seed gives the same sequence with
// every compiler and standard library: replays and tests depend on it.
#pragma once

#include <cstdint>

namespace cs {

class Random {
 public:
  explicit Random(uint64_t seed = 1);
  void reseed(uint64_t seed);

  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the
  // range is empty (maxExclusive <= minInclusive).
  int range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive], both ends reachable.
  float range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends reachable.
  float value();

 private:
  uint32_t next();

  uint32_t state_[4];
};

}  // namespace cs
