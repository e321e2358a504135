// The object heap: creating it inside a reservation of the VM arena, growing
// and shrinking it in place (the base never moves), and the core allocator
// that bumps heapUsed and takes a table slot.
#include "vm/memory/heap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory.h"
#include "platform/sysinfo.h"
#include "vm/memory/gc.h"
#include "vm/memory/memory_runtime.h"
#include "vm/memory/strings.h"
#include "vm/startup/errors.h"
#include "vm/startup/vm_state.h"

Heap heap;

namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;
// Largest reservation asked for: the whole arena is 2 GiB at most, and every
// size of the heap record is a 32-bit number.
constexpr uint64_t kLargestReservation = 0x80000000u;

uint64_t roundUp(uint64_t n, uint64_t to) { return (n + to - 1) / to * to; }

// Makes sure [heapBase, heapBase + bytes) is committed, committing whole
// granules up to the reservation's end.
bool commitTo(uint64_t bytes) {
  if (bytes <= heap.committedSize) return true;
  uint64_t target = roundUp(bytes, heap.granularity);
  if (target > heap.reservedSize) target = heap.reservedSize;
  if (target < bytes) return false;
  if (!platVirtualCommit(heap.heapBase + heap.committedSize, size_t(target - heap.committedSize)))
    return false;
  heap.committedSize = uint32_t(target);
  return true;
}

// Raises java/lang/OutOfMemoryError with "Used: %d, Need: %d". The numbers are
// printed in 64 bits, so a huge request reports its real size.
//
// Raising it allocates (the message, then the error from its reserve). When
// the message itself does not fit, the error is raised once more without a
// message instead of starting over: that error needs only the reserve.
void raiseOutOfMemoryText(const char* text) {
  static bool raising = false;
  if (raising) {
    memThrow("java/lang/OutOfMemoryError", nullptr);
    return;
  }
  raising = true;
  memThrow("java/lang/OutOfMemoryError", text);
  raising = false;
}

void raiseOutOfMemory(uint64_t used, uint64_t need) {
  char text[80];
  std::snprintf(text, sizeof text, "Used: %llu, Need: %llu", static_cast<unsigned long long>(used),
                static_cast<unsigned long long>(need));
  raiseOutOfMemoryText(text);
}

// The allocation for an OutOfMemoryError failed: if the exception being
// dispatched is itself one, it becomes the pending exception again.
void repostDispatchedOutOfMemory() {
  ObjHandle d = memRuntime.dispatchingException ? *memRuntime.dispatchingException : 0;
  if (d == 0 || !isHandle(d) || !memRuntime.outOfMemoryErrorClass) return;
  const uint32_t* p = handleToPointer(d);
  if (!isArrayBlock(p) && classOf(p) == memRuntime.outOfMemoryErrorClass && memRuntime.pendingException)
    *memRuntime.pendingException = d;
}

// Bytes in use by objects and the table together.
inline uint64_t occupied() { return uint64_t(heap.heapUsed) + 12ull * heap.entryCount; }

// Collections in a row that may leave less than 1/kFutileFraction of a heap
// that cannot grow free before an allocation gives up with
// OutOfMemoryError (the idea of a garbage-collection overhead limit).
constexpr uint32_t kFutileCollectionLimit = 5;
constexpr uint64_t kFutileFraction = 50;
// After a collection the heap grows until what survived is at most
// 1/kLiveFraction of it: allocation then runs at least as long as the live
// data is large before the next collection, so the collector's work per
// allocated byte stays bounded as the live data grows (with an eighth free,
// a program with a growing live set spent half its time collecting).
constexpr uint64_t kLiveFraction = 2;

// Grows the heap by at least `shortfall` bytes: by a quarter of its size
// when that is more, but never past the reservation. False when not even
// the shortfall can be had.
bool growHeapBy(uint64_t shortfall) {
  uint64_t room = heap.reservedSize > heap.heapSize ? (heap.reservedSize - heap.heapSize) / 12 * 12 : 0;
  uint64_t step = heap.heapSize / 4 > shortfall ? heap.heapSize / 4 : shortfall;
  if (step > room) step = room;
  if (step >= shortfall && step > 0 && growHeap(step)) return true;
  return growHeap(shortfall);
}

// After a collection made for an allocation of `need` bytes: when the
// allocation fits but leaves little free, gives the heap headroom while it
// can grow (an allocation that does not fit grows the heap by its own rule);
// and counts the collections that could neither grow the heap nor free a
// useful part of it.
void noteCollectionYield(uint64_t need) {
  uint64_t wanted = (occupied() + need) * kLiveFraction;
  if (occupied() + need <= heap.heapSize && wanted > heap.heapSize) growHeapBy(wanted - heap.heapSize);
  uint64_t free = heap.heapSize > occupied() ? heap.heapSize - occupied() : 0;
  bool atLimit = uint64_t(heap.heapSize) + heap.heapSize / 8 > heap.reservedSize;
  if (atLimit && free < need + heap.heapSize / kFutileFraction)
    heap.futileCollections++;
  else
    heap.futileCollections = 0;
}

}  // namespace

bool initMemory(uint32_t interpreterStackBytes, uint32_t nativeStackBytes, uint64_t heapBytes,
                uint64_t reservationBytes) {
  if (heap.memoryInitialised) teardownMemory();
  heap = Heap();
  heap.interpreterStackSize = interpreterStackBytes;
  if (heapBytes < 1024) heapBytes = 1024;
  if (reservationBytes < 1024) reservationBytes = 1024;

  uint64_t minSize = heapBytes / 12 * 12 + 12;
  if (reservationBytes < minSize) reservationBytes = minSize;
  bool ok = platArenaInit() && minSize < kLargestReservation;
  if (ok) {
    heap.granularity = platAllocationGranularity();
    uint64_t g = heap.granularity;
    uint64_t request = roundUp(reservationBytes, g);
    if (request > kLargestReservation) request = kLargestReservation;
    void* base = nullptr;
    // Ask for less and less until the system agrees: a megabyte at a time,
    // then a granule at a time below 2 MB.
    while (request >= g) {
      base = platVirtualReserve(size_t(request));
      if (base) break;
      uint64_t step = request >= 2 * kMegabyte ? roundUp(kMegabyte, g) : g;
      if (request < step + g) break;
      request -= step;
    }
    ok = base != nullptr;
    if (ok) {
      heap.heapBase = static_cast<uint8_t*>(base);
      heap.reservedSize = uint32_t(request);
      heap.minHeapSize = uint32_t(minSize);
      uint64_t size = roundUp(minSize, g);
      if (size > heap.reservedSize) size = heap.reservedSize;
      ok = commitTo(size);
      heap.heapSize = uint32_t(size);  // fresh pages read as zero: the block starts zeroed
      heap.tableTop = heap.heapBase + heap.heapSize;
      if (!ok) platVirtualRelease(base);
    }
  }
  if (ok) {
    heap.nativeStackCapacity = nativeStackBytes / 4;
    if (heap.nativeStackCapacity) {
      heap.nativeStack = static_cast<uint32_t*>(std::calloc(heap.nativeStackCapacity, 4));
      ok = heap.nativeStack != nullptr;
      if (!ok) platVirtualRelease(heap.heapBase);
    }
  }
  if (!ok) {
    heap = Heap();
    recordVmError(VM_ERR_NO_MEMORY, nullptr, nullptr, 0, nullptr, 0);
    return false;
  }
  const char* stress = std::getenv("ZUB_GC_STRESS");
  heap.gcStress = stress && std::strcmp(stress, "1") == 0;
  heap.memoryInitialised = true;
  return true;
}

uint64_t scaledHeapReservation(uint64_t physicalBytes, uint64_t arenaBytes) {
  constexpr uint64_t kSmallest = 4 * kMegabyte;
  constexpr uint64_t kUnknownMachine = 256 * kMegabyte;  // when the memory size cannot be read
  uint64_t size = physicalBytes ? physicalBytes / 4 : kUnknownMachine;
  uint64_t cap = arenaBytes / 2;
  if (size > cap) size = cap;
  if (size < kSmallest) size = kSmallest;
  return size / kMegabyte * kMegabyte;
}

uint64_t defaultHeapReservation() {
  PlatMemoryStatus m;
  if (!platMemoryStatus(&m)) m.totalPhysical = 0;
  return scaledHeapReservation(m.totalPhysical, platArenaSize());
}

void teardownMemory() {
  if (heap.heapBase) platVirtualRelease(heap.heapBase);
  std::free(heap.nativeStack);
  releaseGlobalRefs();
  releaseDescriptors();
  releaseStringBuffers();
  releaseCollectorState();
  heap = Heap();
}

void setOomInstanceSize(uint32_t bytes) { heap.oomInstanceSize = bytes; }

bool growHeap(uint64_t d) {
  d = d == 0 ? 12 : roundUp(d, 12);
  uint64_t oldSize = heap.heapSize, newSize = oldSize + d;
  if (newSize > heap.reservedSize || !commitTo(newSize)) return false;
  uint64_t tableBytes = 12ull * heap.entryCount;
  uint64_t oldLow = oldSize - tableBytes, newLow = newSize - tableBytes;
  std::memmove(heap.heapBase + newLow, heap.heapBase + oldLow, size_t(tableBytes));
  // What the table left behind joins the free gap and must read as zero;
  // memory above the old size is zero already.
  uint64_t zeroEnd = newLow < oldSize ? newLow : oldSize;
  std::memset(heap.heapBase + oldLow, 0, size_t(zeroEnd - oldLow));
  heap.heapSize = uint32_t(newSize);
  heap.tableTop = heap.heapBase + heap.heapSize;
  return true;
}

bool setHeapSize(uint64_t t) {
  if (t >= heap.heapSize) return growHeap(t - heap.heapSize);
  t = roundUp(t, 12);
  uint64_t oldSize = heap.heapSize;
  if (t >= oldSize) return true;
  uint64_t tableBytes = 12ull * heap.entryCount;
  if (t < occupied()) return false;
  std::memmove(heap.heapBase + t - tableBytes, heap.heapBase + oldSize - tableBytes, size_t(tableBytes));
  // Above the new top: zero what stays committed, give whole granules back.
  uint64_t keep = roundUp(t, heap.granularity);
  if (keep > heap.committedSize) keep = heap.committedSize;
  if (heap.committedSize > keep &&
      platVirtualDecommit(heap.heapBase + keep, size_t(heap.committedSize - keep)))
    heap.committedSize = uint32_t(keep);
  // Whatever stays committed above the new top must read as zero when the
  // heap grows into it again.
  uint64_t zeroEnd = heap.committedSize < oldSize ? heap.committedSize : oldSize;
  if (zeroEnd > t) std::memset(heap.heapBase + t, 0, size_t(zeroEnd - t));
  heap.heapSize = uint32_t(t);
  heap.tableTop = heap.heapBase + heap.heapSize;
  return true;
}

ObjHandle allocStorage(int64_t size, bool forOutOfMemoryError) {
  if (size <= 0 || !heap.memoryInitialised) return 0;
  const uint64_t bytes = (uint64_t(size) + 3) & ~uint64_t(3);
  if (heap.gcStress && !heap.gcRunning) collectGarbage();

  if (heap.freeCount == 0 && heap.entryCount >= MAX_TABLE_ENTRIES && !forOutOfMemoryError) {
    raiseOutOfMemory(heap.heapSize, uint64_t(heap.heapSize) + bytes);
    return 0;
  }
  uint64_t reserve = forOutOfMemoryError ? 0 : uint64_t(heap.oomInstanceSize) + 12;
  // Storage plus a new table entry when no slot is free. Taken afresh after
  // a collection: finalizers that ran in it may have used up the free slots.
  auto need = [bytes] { return bytes + (heap.freeCount == 0 ? 12 : 0); };

  if (occupied() + need() + reserve > heap.heapSize) {
    // A request that cannot fit even in the whole reservation fails without
    // collecting: nothing a collection frees could make room for it.
    bool hopeless = 12ull * heap.entryCount + need() + reserve > heap.reservedSize;
    if (!hopeless && !forOutOfMemoryError && heap.futileCollections >= kFutileCollectionLimit) {
      // The heap is full of live objects: the last collections each left
      // almost nothing free, so give up now instead of collecting at every
      // allocation. The next shortage collects again.
      raiseOutOfMemoryText("GC overhead limit exceeded");
      heap.futileCollections = 0;
      return 0;
    }
    if (!hopeless) {
      collectGarbage();
      noteCollectionYield(need() + reserve);
    }
    while (occupied() + need() + reserve > heap.heapSize) {
      uint64_t shortfall = occupied() + need() + reserve - heap.heapSize;
      if (!growHeapBy(shortfall)) {
        if (forOutOfMemoryError)
          repostDispatchedOutOfMemory();
        else
          raiseOutOfMemory(heap.heapSize, uint64_t(heap.heapSize) + shortfall);
        return 0;
      }
    }
  }

  uint32_t slot;
  if (heap.freeCount > 0) {
    slot = orderAt(heap.entryCount - heap.freeCount);
    heap.freeCount--;
  } else {
    slot = heap.entryCount;
    TableEntry* e = tableEntry(slot);
    e->orderMark = slot;  // new entries come from the zero gap
    heap.entryCount++;
  }
  TableEntry* e = tableEntry(slot);
  e->storage = platAddressWord(heap.heapBase + heap.heapUsed);
  e->work = 0;
  heap.heapUsed += uint32_t(bytes);
  return slot + HANDLE_BASE;
}

void* nativeAlloc(size_t bytes) {
  if (bytes == 0) bytes = 1;
  void* p = std::malloc(bytes);
  if (p) return p;
  collectGarbage();
  return std::malloc(bytes);
}
