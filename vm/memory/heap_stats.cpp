// Heap statistics read straight from the heap record and the object table.
#include "vm/memory/heap_stats.h"

#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"

int32_t getUsedMemory(bool collectFirst) {
  if (collectFirst) collectGarbage();
  return int32_t(heap.heapUsed + 12u * heap.entryCount);
}

int32_t countObjects(bool collectFirst) {
  if (collectFirst) collectGarbage();
  return int32_t(heap.entryCount - heap.freeCount);
}

ObjHandle getReferencedObjects() {
  collectGarbage();
  uint32_t live = heap.entryCount - heap.freeCount;
  ObjHandle result = memRuntime.objectClass ? newObjectArray(memRuntime.objectClass, int32_t(live))
                                            : newArray(TYPE_OBJECT, int32_t(live));
  if (!result) return 0;
  // The new array sits last in address order; list everything before it.
  uint32_t* elements = handleToPointer(result) + 4;
  uint32_t occupied = heap.entryCount - heap.freeCount, n = 0;
  for (uint32_t pos = 0; pos < occupied && n < live; pos++) {
    ObjHandle h = orderAt(pos) + HANDLE_BASE;
    if (h != result) elements[n++] = h;
  }
  return result;
}
