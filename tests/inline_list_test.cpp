// An object's short lists kept inline: growing from the inline places onto
// the heap, and again on the heap, must keep every value in order (a lost or
// reordered behaviour would miss its contact events or get them out of
// attach order), and clearing must leave a list that fills again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/inline_list.h"

namespace cs::test {
namespace {

TEST(InlineList, KeepsEveryValueInOrderAcrossGrowthAndClear) {
  InlineList<int*, 2> list;
  std::vector<int> values(9);
  for (int round = 0; round < 2; ++round) {
    for (size_t n = 0; n < values.size(); ++n) {
      list.push_back(&values[n]);
      ASSERT_EQ(list.size(), n + 1);
      size_t k = 0;
      for (int* v : list) ASSERT_EQ(v, &values[k++]) << "after " << n + 1;
      ASSERT_EQ(k, n + 1);
    }
    list.clear();
    EXPECT_TRUE(list.empty());
  }
}

}  // namespace
}  // namespace cs::test
