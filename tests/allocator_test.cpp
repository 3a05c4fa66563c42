// The programs allocate through mimalloc (see CMakeLists.txt): leaving a big
// scene and loading the next rest on it. A build that links the library but
// still allocates through glibc (a linker that drops it, a changed link
// order) would lose that without a word; this catches it.
#ifdef CATSTEP_MIMALLOC
#include <gtest/gtest.h>
#include <mimalloc.h>

#include <cstdlib>
#include <memory>
#include <string>

TEST(Allocator, NewAndMallocComeFromMimalloc) {
  auto object = std::make_unique<std::string>(64, 'x');
  void* block = std::malloc(48);
  EXPECT_TRUE(mi_is_in_heap_region(object.get()));
  EXPECT_TRUE(mi_is_in_heap_region(object->data()));
  EXPECT_TRUE(mi_is_in_heap_region(block));
  std::free(block);
}
#endif
