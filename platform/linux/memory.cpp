// The VM arena: one PROT_NONE reservation below 4 GiB from which every range
// whose address a 32-bit word may hold is carved. Ranges are handed out first
// fit at the 64 KiB granularity and committed with mprotect.
#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cassert>
#include <map>
#include <mutex>

namespace {

constexpr uint32_t kGranularity = 64 * 1024;

struct Arena {
  std::mutex lock;
  uint8_t* base = nullptr;
  size_t size = 0;
  std::map<size_t, size_t> freeRanges;  // offset -> length, coalesced
  std::map<size_t, size_t> usedRanges;  // offset -> length
};

// Never destroyed: the arena outlives every static destructor.
Arena& arena() {
  static Arena* a = new Arena;
  return *a;
}

size_t roundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

bool reserveArena(Arena& a) {
  // Candidate places: each must lie wholly below 4 GiB.
  static const struct { uintptr_t addr; size_t size; } candidates[] = {
      {0x40000000u, 0x80000000u}, {0x20000000u, 0x80000000u}, {0x40000000u, 0x40000000u},
      {0x80000000u, 0x40000000u}, {0x10000000u, 0x40000000u}, {0x40000000u, 0x20000000u},
      {0x90000000u, 0x20000000u}, {0x08000000u, 0x10000000u},
  };
  for (const auto& c : candidates) {
    void* p = mmap(reinterpret_cast<void*>(c.addr), c.size, PROT_NONE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (p == MAP_FAILED) continue;
    if (reinterpret_cast<uintptr_t>(p) != c.addr) {  // old kernels ignore the flag
      munmap(p, c.size);
      continue;
    }
    a.base = static_cast<uint8_t*>(p);
    a.size = c.size;
    a.freeRanges[0] = c.size;
    return true;
  }
  return false;
}

}  // namespace

bool platArenaInit() {
  Arena& a = arena();
  std::lock_guard<std::mutex> g(a.lock);
  return a.base != nullptr || reserveArena(a);
}

bool platInArena(const void* p) {
  Arena& a = arena();
  auto b = static_cast<const uint8_t*>(p);
  return a.base && b >= a.base && b < a.base + a.size;
}

size_t platArenaSize() { return platArenaInit() ? arena().size : 0; }

uint32_t platAllocationGranularity() { return kGranularity; }

uint32_t platPageSize() {
  static const uint32_t page = uint32_t(sysconf(_SC_PAGESIZE));
  return page;
}

void* platVirtualReserve(size_t size) {
  if (size == 0 || !platArenaInit()) return nullptr;
  Arena& a = arena();
  std::lock_guard<std::mutex> g(a.lock);
  if (size > a.size) return nullptr;
  size = roundUp(size, kGranularity);
  for (auto it = a.freeRanges.begin(); it != a.freeRanges.end(); ++it) {
    if (it->second < size) continue;
    size_t off = it->first, len = it->second;
    a.freeRanges.erase(it);
    if (len > size) a.freeRanges[off + size] = len - size;
    a.usedRanges[off] = size;
    return a.base + off;
  }
  return nullptr;
}

bool platVirtualCommit(void* p, size_t size) {
  if (!platInArena(p) || size == 0) return size == 0;
  uintptr_t start = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(platPageSize() - 1);
  size_t len = roundUp(reinterpret_cast<uintptr_t>(p) + size - start, platPageSize());
  return mprotect(reinterpret_cast<void*>(start), len, PROT_READ | PROT_WRITE) == 0;
}

bool platVirtualDecommit(void* p, size_t size) {
  if (!platInArena(p) || size == 0) return size == 0;
  uintptr_t start = roundUp(reinterpret_cast<uintptr_t>(p), platPageSize());
  uintptr_t end = (reinterpret_cast<uintptr_t>(p) + size) & ~uintptr_t(platPageSize() - 1);
  if (end <= start) return true;
  // Replacing the pages drops their contents and their memory at once.
  void* r = mmap(reinterpret_cast<void*>(start), end - start, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
  return r != MAP_FAILED;
}

void platVirtualRelease(void* p) {
  if (!platInArena(p)) return;
  Arena& a = arena();
  std::lock_guard<std::mutex> g(a.lock);
  size_t off = static_cast<uint8_t*>(p) - a.base;
  auto used = a.usedRanges.find(off);
  if (used == a.usedRanges.end()) return;
  size_t len = used->second;
  a.usedRanges.erase(used);
  mmap(a.base + off, len, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
  // Put the range back and merge it with its free neighbours.
  auto next = a.freeRanges.lower_bound(off);
  if (next != a.freeRanges.end() && next->first == off + len) {
    len += next->second;
    next = a.freeRanges.erase(next);
  }
  if (next != a.freeRanges.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == off) {
      prev->second += len;
      return;
    }
  }
  a.freeRanges[off] = len;
}

