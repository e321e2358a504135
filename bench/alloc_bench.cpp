// Object-memory benchmark (not a test): small-object allocation throughput,
// and the pause of one full collection with 100 000 and 1 000 000 live
// objects interleaved with as many dead ones, so compaction has to move
// every survivor. Prints one line per measurement.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/memory.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

ClassRec* makeClass(uint16_t words) {
  static uint8_t* memory = static_cast<uint8_t*>(platVirtualReserve(65536));
  static size_t used = 0;
  if (used == 0) platVirtualCommit(memory, 65536);
  auto* c = reinterpret_cast<ClassRec*>(memory + used);
  used += (sizeof(ClassRec) + 15) & ~size_t(15);
  std::memset(c, 0, sizeof(ClassRec));
  c->accessFlags = ACC_PUBLIC;
  c->instanceWords = words;
  return c;
}

void allocationThroughput(ClassRec* node) {
  initMemory(10000, 100, 32000, 64u << 20);
  // Keep one object in 64 alive through a ring of roots, drop the rest.
  static uint32_t ring[1024];
  std::memset(ring, 0, sizeof ring);
  addRootScanner([](RootVisitFn visit) {
    for (uint32_t v : ring) visit(v);
  });
  const int count = 5000000;
  auto start = Clock::now();
  uint32_t passes = heap.collections;
  for (int i = 0; i < count; i++) {
    ObjHandle h = newObject(node);
    if ((i & 63) == 0) ring[(i >> 6) & 1023] = h;
  }
  double s = secondsSince(start);
  std::printf("allocation: %d objects of 16 bytes in %.3f s = %.1f M objects/s (%u collections, heap %u KiB)\n",
              count, s, count / s / 1e6, heap.collections - passes, heap.heapSize / 1024);
  teardownMemory();
  resetMemoryRuntime();
}

void collectionPause(ClassRec* node, int live) {
  // The initial heap holds everything, so no collection runs while building.
  uint64_t bytes = uint64_t(live) * 2 * (16 + 12) + (1u << 20);
  initMemory(10000, 100, bytes, 512u << 20);
  // A linked list of survivors (a deep graph for the mark stack) with a dead
  // object after each survivor, so compaction moves every survivor.
  ObjHandle head = newObject(node);
  addGlobalRef(head);
  ObjHandle tail = head;
  for (int i = 1; i < live; i++) {
    newObject(node);  // dies
    ObjHandle h = newObject(node);
    handleToPointer(tail)[1] = h;
    tail = h;
  }
  uint32_t occupied = heap.entryCount - heap.freeCount, passes = heap.collections;
  auto start = Clock::now();
  collectGarbage();
  double s = secondsSince(start);
  std::printf("collection: %d live of %u objects in %.1f ms (%u pass); %u survive\n", live, occupied, s * 1000,
              heap.collections - passes, heap.entryCount - heap.freeCount);
  teardownMemory();
  resetMemoryRuntime();
}

}  // namespace

int main() {
  if (!platArenaInit()) {
    std::fprintf(stderr, "alloc_bench: no arena\n");
    return 1;
  }
  ClassRec* node = makeClass(3);
  allocationThroughput(node);
  collectionPause(node, 100000);
  collectionPause(node, 1000000);
  return 0;
}
