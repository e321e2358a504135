// The VM arena: ranges below 4 GiB, committed on demand, reused after release.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory.h"

// Reserves a 100000-byte range, checks where it lies, commits and decommits part of it, then
// releases it and reserves again.
TEST(Arena, RangesLieBelowFourGiBAndCommitZeroed) {
  ASSERT_TRUE(platArenaInit());
  auto* p = static_cast<uint8_t*>(platVirtualReserve(100000));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(platInArena(p));
  // The whole range, not just its start, must end below 4 GiB.
  EXPECT_LT(reinterpret_cast<uintptr_t>(p) + 100000, uintptr_t(1) << 32);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % platAllocationGranularity(), 0u);
  ASSERT_TRUE(platVirtualCommit(p, 5000));
  EXPECT_EQ(p[4999], 0);
  std::memset(p, 0xAB, 5000);
  // Decommits more than the 5000 committed bytes, so it also covers the page those bytes end in.
  ASSERT_TRUE(platVirtualDecommit(p, 8192));
  ASSERT_TRUE(platVirtualCommit(p, 5000));
  EXPECT_EQ(p[0], 0) << "decommitted pages come back zeroed";
  // A pointer in the arena turns into a word and back unchanged.
  EXPECT_EQ(platWordAddress(platAddressWord(p)), p);
  platVirtualRelease(p);
  void* q = platVirtualReserve(100000);
  EXPECT_EQ(q, p) << "a released range is reused first fit";
  platVirtualRelease(q);
}

TEST(Arena, RefusesWhatDoesNotFit) {
  ASSERT_TRUE(platArenaInit());
  // A zero-size request and an 8 GiB one, which cannot lie below 4 GiB, both give null.
  EXPECT_EQ(platVirtualReserve(0), nullptr);
  EXPECT_EQ(platVirtualReserve(size_t(8) << 30), nullptr);
}
