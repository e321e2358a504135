// The arena heap: blocks below 4 GiB, even addresses, zeroed, reused after
// being freed, neighbours merged, empty chunks returned.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/memory.h"
#include "vm/memory/arena_heap.h"

// Sizes run from 1 byte to 3 MiB. Each block must lie inside the arena, be 8-aligned and read as
// zero. After all are freed, nothing is counted as in use.
TEST(ArenaHeap, BlocksAreZeroedEvenAndInsideTheArena) {
  ASSERT_TRUE(platArenaInit());
  std::vector<uint8_t*> blocks;
  for (uint32_t size : {1u, 7u, 8u, 100u, 4096u, 3u << 20}) {
    auto* p = static_cast<uint8_t*>(arenaHeapAlloc(size));
    ASSERT_NE(p, nullptr) << size;
    EXPECT_TRUE(platInArena(p));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    for (uint32_t i = 0; i < size; i++) ASSERT_EQ(p[i], 0) << size;
    std::memset(p, 0xEE, size);
    blocks.push_back(p);
  }
  for (uint8_t* p : blocks) arenaHeapFree(p);
  EXPECT_EQ(arenaHeapInUse(), 0u);
  arenaHeapRelease();
}

// a, b and c are adjacent 200-byte blocks, and keep stops their chunk from emptying and being
// returned. A 150-byte request takes b's hole. After all three are freed, a 600-byte request
// starts at a, and writing byte 599 touches the merged block's end.
TEST(ArenaHeap, FreedBlocksAreReusedAndMerged) {
  ASSERT_TRUE(platArenaInit());
  void* a = arenaHeapAlloc(200);
  void* b = arenaHeapAlloc(200);
  void* c = arenaHeapAlloc(200);
  void* keep = arenaHeapAlloc(16);  // holds the chunk
  arenaHeapFree(b);
  EXPECT_EQ(arenaHeapAlloc(150), b) << "first fit takes the hole";
  arenaHeapFree(b);
  arenaHeapFree(a);
  arenaHeapFree(c);
  void* big = arenaHeapAlloc(600);
  EXPECT_EQ(big, a) << "three neighbours merged into one block";
  static_cast<uint8_t*>(big)[599] = 1;
  arenaHeapFree(big);
  arenaHeapFree(keep);
  // Freeing null is accepted and changes nothing.
  arenaHeapFree(nullptr);
  EXPECT_EQ(arenaHeapInUse(), 0u);
  arenaHeapRelease();
}
