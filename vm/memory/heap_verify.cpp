// The heap verifier: checks every invariant that allocation and collection
// must keep. Used by tests after each collection; costs a walk of the heap.
#include <cstdio>
#include <vector>

#include "platform/memory.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"

namespace {

// Formats up to two numbers into a 200-byte buffer (snprintf truncates longer text) and stores it
// in *message when one is given. It always returns false, so each check can end with `return
// fail(...)`. Narrower arguments such as positions are widened to unsigned long long to match the
// %llu conversions.
bool fail(std::string* message, const char* format, unsigned long long a = 0, unsigned long long b = 0) {
  if (message) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b);
    *message = text;
  }
  return false;
}

}  // namespace

bool verifyHeap(std::string* message) {
  if (!heap.memoryInitialised) return fail(message, "object memory is not initialised");
  // The table occupies the end of the heap at 12 bytes per entry, so 1000 entries take 12000
  // bytes.
  uint64_t tableBytes = 12ull * heap.entryCount;
  if (heap.freeCount > heap.entryCount) return fail(message, "freeCount %llu above entryCount %llu",
                                                    heap.freeCount, heap.entryCount);
  // Objects grow up from heapBase and the table sits below heapSize, so the two together must fit.
  // The sum is taken in 64 bits so it cannot wrap.
  if (uint64_t(heap.heapUsed) + tableBytes > heap.heapSize)
    return fail(message, "objects and table (%llu bytes) exceed the heap (%llu)",
                uint64_t(heap.heapUsed) + tableBytes, heap.heapSize);

  if (heap.heapSize > heap.reservedSize || heap.heapSize > heap.committedSize)
    return fail(message, "heap size %llu beyond what is reserved or committed (%llu)", heap.heapSize,
                heap.committedSize);

  // Together with the range check below, `seen` makes the order column a permutation of the slots:
  // no slot may be named twice.
  std::vector<bool> seen(heap.entryCount, false);
  // The first `occupied` positions of the order column list live slots, and the remaining
  // positions list free ones.
  uint32_t occupied = heap.entryCount - heap.freeCount;
  // `expected` tracks where the next live object must start. For example, if the first object is
  // 16 bytes, the second must begin at heapBase + 16, so live objects are packed without gaps.
  uint64_t expected = platAddressWord(heap.heapBase);
  uint32_t previousFree = 0;
  for (uint32_t pos = 0; pos < heap.entryCount; pos++) {
    TableEntry* at = tableEntry(pos);
    // The collector's mark bit must be clear between collections.
    if (at->orderMark & ORDER_MARK_BIT) return fail(message, "mark bit left set on slot %llu", pos);
    uint32_t slot = at->orderMark & ORDER_MASK;
    if (slot >= heap.entryCount) return fail(message, "order column %llu names slot %llu", pos, slot);
    if (seen[slot]) return fail(message, "slot %llu appears twice in the order column (position %llu)", slot, pos);
    seen[slot] = true;
    TableEntry* e = tableEntry(slot);
    if (pos < occupied) {
      if (e->storage != expected)
        return fail(message, "live slot %llu not packed in address order (position %llu)", slot, pos);
      expected += objectStorageSize(static_cast<uint32_t*>(platWordAddress(e->storage)));
    } else {
      if (e->storage != 0) return fail(message, "free position %llu holds occupied slot %llu", pos, slot);
      // Free slots after the first must rise strictly in slot number. The comparison starts only
      // at the second free position, so the initial 0 in previousFree never rejects slot 0.
      if (pos > occupied && slot <= previousFree)
        return fail(message, "free slots out of order at position %llu (slot %llu)", pos, slot);
      previousFree = slot;
    }
  }
  // After the walk, `expected` is the end of the last live object, which must match heapBase +
  // heapUsed.
  if (expected != platAddressWord(heap.heapBase) + uint64_t(heap.heapUsed))
    return fail(message, "objects end at %llu, heapUsed says %llu", expected - platAddressWord(heap.heapBase),
                heap.heapUsed);

  // Every byte between the last object and the table must be zero.
  const uint8_t* gap = heap.heapBase + heap.heapUsed;
  const uint8_t* gapEnd = heap.heapBase + heap.heapSize - tableBytes;
  for (const uint8_t* b = gap; b < gapEnd; b++)
    if (*b) return fail(message, "free gap byte at offset %llu is not zero", uint64_t(b - heap.heapBase));

  // Every word that looks like a handle must name a live object.
  for (uint32_t pos = 0; pos < occupied; pos++) {
    uint32_t slot = orderAt(pos);
    const uint32_t* p = handleToPointer(slot + HANDLE_BASE);
    if (isArrayBlock(p)) {
      if (int32_t(p[2]) < 0) return fail(message, "array in slot %llu has a negative length", slot);
      // Only arrays of references (TYPE_OBJECT or TYPE_ARRAY) hold handles, so primitive arrays
      // are skipped. Elements start at word 4, and a 0 element is null and allowed.
      if (p[1] != TYPE_OBJECT && p[1] != TYPE_ARRAY) continue;
      for (uint32_t i = 0; i < p[2]; i++)
        if (p[4 + i] != 0 && !isHandle(p[4 + i]))
          return fail(message, "reference array in slot %llu holds dead handle %llu", slot, p[4 + i]);
      continue;
    }
    const ClassRec* cls = classOf(p);
    // Word 0 holds the class, so fields are words 1 to instanceWords. Only a value inside
    // [HANDLE_BASE, HANDLE_BASE + entryCount) is treated as a handle; an int field outside that
    // range passes.
    for (uint32_t i = 1; i <= cls->instanceWords; i++) {
      uint32_t v = p[i];
      if (v >= HANDLE_BASE && v - HANDLE_BASE < heap.entryCount && !isHandle(v))
        return fail(message, "instance in slot %llu holds dead handle %llu", slot, v);
    }
  }
  // Every check passed, and *message is left untouched.
  return true;
}
