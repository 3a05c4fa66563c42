#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace cs {
namespace {

// The upper bound of an int range is exclusive, and every value below it,
// both ends included, actually comes up.
TEST(Random, IntRangeCoversAllButTheTop) {
  Random rng(7);
  std::vector<int> seen(20, 0);
  for (int i = 0; i < 20000; ++i) {
    const int v = rng.range(0, 20);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 20);
    ++seen[v];
  }
  for (int v = 0; v < 20; ++v) EXPECT_GT(seen[v], 0) << "never drew " << v;
}

// Empty and extreme ranges: no overflow, no division by zero.
TEST(Random, IntRangeEdges) {
  Random rng(3);
  EXPECT_EQ(rng.range(5, 5), 5);
  EXPECT_EQ(rng.range(5, -3), 5);
  EXPECT_EQ(rng.range(-4, -3), -4);
  for (int i = 0; i < 1000; ++i) {
    const int v = rng.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

// Real draws stay within both ends, whichever way round and however small.
TEST(Random, RealsStayInRange) {
  struct Case { float lo, hi; };
  Random rng(11);
  for (const Case c : {Case{0, 1}, Case{-3.5f, 2.25f}, Case{1e-7f, 2e-7f}, Case{-1e30f, 1e30f},
                       Case{4, 4}}) {
    for (int i = 0; i < 5000; ++i) {
      const float v = rng.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      const float u = rng.value();
      ASSERT_GE(u, 0.0f);
      ASSERT_LE(u, 1.0f);
    }
  }
}

// Same seed, same sequence, and the sequence itself is fixed: replays and
// seeded levels must not change with the compiler or standard library.
TEST(Random, SeedFixesTheSequence) {
  Random a(42), b(1);
  b.reseed(42);
  const std::vector<int> expected = {413, 969, 3, 539, 650, 594, 684, 522};
  for (int want : expected) {
    EXPECT_EQ(a.range(0, 1000), want);
    EXPECT_EQ(b.range(0, 1000), want);
  }
  Random c(43);
  bool differs = false;
  Random d(42);
  for (int i = 0; i < 8; ++i) differs |= c.range(0, 1000) != d.range(0, 1000);
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace cs
