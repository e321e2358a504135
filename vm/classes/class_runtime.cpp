// Stand-ins for the services class loading borrows from other subsystems,
// used while an entry of classRuntime is null.
#include "vm/classes/class_runtime.h"

#include <cstdio>
#include <cstring>

#include "vm/classes/class_memory.h"

ClassRuntime classRuntime = {};
ClassThrowRecord lastThrow = {};
uint16_t lastVmErrorCode = 0;
char lastVmErrorDetail[128] = {};

// Without a throwByName entry the throw is only recorded. A later throw overwrites an earlier
// pending one, null names and messages are stored as empty strings, and snprintf cuts them to 95
// and 511 characters.
void classThrow(const char* cls, const char* msg) {
  if (classRuntime.throwByName) {
    classRuntime.throwByName(cls, msg);
    return;
  }
  lastThrow.pending = true;
  std::snprintf(lastThrow.cls, sizeof lastThrow.cls, "%s", cls ? cls : "");
  std::snprintf(lastThrow.msg, sizeof lastThrow.msg, "%s", msg ? msg : "");
}

bool classExceptionPending() {
  if (classRuntime.exceptionPending) return classRuntime.exceptionPending();
  return lastThrow.pending;
}

void classClearException() {
  if (classRuntime.clearException) {
    classRuntime.clearException();
    return;
  }
  lastThrow.pending = false;
}

void classRecordVmError(uint16_t code, const ClassRec* cls, const char* a, uint32_t aLength, const char* b,
                        uint32_t bLength) {
  if (classRuntime.recordVmError) {
    classRuntime.recordVmError(code, cls, a, aLength, b, bLength);
    return;
  }
  if (lastVmErrorCode != 0) return;  // the first error wins
  lastVmErrorCode = code;
  uint32_t n = 0;
  for (uint32_t i = 0; a && i < aLength && n < sizeof lastVmErrorDetail - 1; i++) lastVmErrorDetail[n++] = a[i];
  for (uint32_t i = 0; b && i < bLength && n < sizeof lastVmErrorDetail - 1; i++) lastVmErrorDetail[n++] = b[i];
  lastVmErrorDetail[n] = 0;
}

void classRuntimeResetRecords() {
  lastThrow = {};
  lastVmErrorCode = 0;
  lastVmErrorDetail[0] = 0;
}

namespace {
// Header of a loader-heap block: the next block of the same class. Sixteen
// bytes keep the block itself 8-byte aligned.
struct LoaderBlock {
  LoaderBlock* next;
  uint64_t unused;
};
void** activeList = nullptr;
}  // namespace

void* classAllocFor(bool withLoader, uint32_t size) {
  if (withLoader && classRuntime.heapAlloc) {
    // The caller's memory follows a 16-byte header. The memset also zeroes that header, so next
    // stays null when no active list is set.
    uint32_t total = size + uint32_t(sizeof(LoaderBlock));
    auto* b = static_cast<LoaderBlock*>(classRuntime.heapAlloc(total));
    if (!b) return nullptr;
    std::memset(b, 0, total);
    if (activeList) {
      b->next = static_cast<LoaderBlock*>(*activeList);
      *activeList = b;
    }
    return b + 1;
  }
  return classAlloc(size);
}

// Returning the previous list lets a caller restore it afterwards, so allocation lists can nest.
void** classSetAllocationList(void** list) {
  void** previous = activeList;
  activeList = list;
  return previous;
}

// Takes a header address as stored in the list, not a pointer returned by classAllocFor. next is
// read before the block is freed; with no heapFree entry the walk frees nothing.
void classFreeAllocations(void* head) {
  auto* b = static_cast<LoaderBlock*>(head);
  while (b) {
    LoaderBlock* next = b->next;
    if (classRuntime.heapFree) classRuntime.heapFree(b);
    b = next;
  }
}
