// The memory arena: allocation, marks, releases and running out.
#include "platform/memory_arena.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quilbo {
namespace {

TEST(MemoryArenaTest, BlocksAreAlignedZeroFilledAndInsideTheArena) {
  MemoryArena arena(1000);
  const size_t sizes[] = {1, 7, 8, 13, 100, 0, 3};
  uint8_t* previousEnd = nullptr;
  for (size_t size : sizes) {
    uint8_t* block = arena.allocate(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u) << size;
    if (previousEnd) {
      EXPECT_GE(block, previousEnd);  // no overlap with the one before
    }
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], 0);
    std::memset(block, 0xAB, size);
    previousEnd = block + size;
  }
}

TEST(MemoryArenaTest, ReleaseToAMarkFreesEverythingAfterIt) {
  MemoryArena arena(4096);
  arena.allocate(100);
  MemoryArena::Mark startup = arena.mark();
  size_t freeAtMark = arena.maxAvail();
  uint8_t* first = arena.allocate(1000);
  std::memset(first, 0xCD, 1000);
  MemoryArena::Mark inner = arena.mark();
  arena.allocate(500);
  arena.release(inner);
  EXPECT_EQ(arena.used(), inner.used);
  arena.release(startup);
  EXPECT_EQ(arena.maxAvail(), freeAtMark);
  // The same memory comes back, cleared.
  uint8_t* again = arena.allocate(1000);
  EXPECT_EQ(again, first);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(again[i], 0);
  // A mark above what is in use changes nothing.
  arena.release(MemoryArena::Mark{4000, 4000});
  EXPECT_EQ(arena.used(), startup.used + 1000);
}

TEST(MemoryArenaTest, MaxAvailIsExactlyTheLargestBlock) {
  // Leaving exactly n bytes free must let a block of n bytes be had, even when the block before
  // ends off an 8-byte boundary.
  for (size_t first : {0, 3, 8, 13}) {
    SCOPED_TRACE(first);
    MemoryArena arena(1000);
    arena.allocate(first);
    EXPECT_EQ(arena.maxAvail(), 1000 - first);
    EXPECT_EQ(arena.allocate(1001 - first), nullptr);
    uint8_t* last = arena.allocate(1000 - first);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(last) % 8, 0u);
    std::memset(last, 1, 1000 - first);  // all of it is usable memory
    EXPECT_EQ(arena.maxAvail(), 0u);
    EXPECT_EQ(arena.allocate(1), nullptr);
  }
}

TEST(MemoryArenaTest, OutOfMemoryCallsTheHandler) {
  MemoryArena arena(64);
  int calls = 0;
  arena.setOutOfMemoryHandler([&] { ++calls; });
  EXPECT_NE(arena.allocate(64), nullptr);
  EXPECT_EQ(calls, 0);
  // A handler that comes back (the real one never does) still gets no block.
  EXPECT_EQ(arena.allocate(1), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(arena.allocate(SIZE_MAX), nullptr);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(arena.used(), 64u);
}

}  // namespace
}  // namespace quilbo
