// Class memory: reserve a range of the configured size (smaller ones when
// the arena refuses), commit pages as the bump pointer reaches them, and move
// on to a fresh range when a request does not fit. Nothing is ever freed, so
// every byte handed out is still zero from its first commit.
#include "vm/classes/class_memory.h"

#include <cstring>

#include "platform/memory.h"
#include "vm/classes/class_runtime.h"
#include "vm/startup/vm_state.h"

namespace {

struct ClassMemory {
  uint64_t rangeSize = 500000;  // size asked for each new range
  uint8_t* base = nullptr;      // current range
  uint32_t size = 0;            // its reserved length
  uint32_t used = 0;            // bytes handed out from it
  uint32_t committed = 0;       // bytes committed from its start
  uint32_t consumed = 0;        // the figure classMemoryConsumed reports
};
ClassMemory cm;

constexpr uint32_t kMegabyte = 1024 * 1024;

// Reserves a range of at least `want` bytes, shrinking the request in 1 MB
// steps and then page by page down to `least` while the arena refuses.
bool newRange(uint64_t want, uint32_t least) {
  uint64_t size = want;
  const uint32_t page = platPageSize();
  while (size >= least && size > 0) {
    void* p = platVirtualReserve(size_t(size));
    if (p) {
      if (cm.base) cm.consumed += cm.committed - cm.used;  // the abandoned rest
      cm.base = static_cast<uint8_t*>(p);
      cm.size = uint32_t(size);
      cm.used = 0;
      cm.committed = 0;
      return true;
    }
    if (size > kMegabyte + least) size -= kMegabyte;
    else if (size > page) size -= page;
    else break;
  }
  return false;
}

}  // namespace

void setClassMemorySize(uint64_t size) {
  if (size > 0 && size < 0x40000000u) cm.rangeSize = size;
}

void* classAlloc(uint32_t size) {
  uint64_t need = size == 0 ? 1 : size;
  need = (need + 7) & ~uint64_t(7);
  if (need > 0x40000000u) {
    classRecordVmError(VM_ERR_CLASS_MEMORY, nullptr, nullptr, 0);
    return nullptr;
  }
  if (!cm.base || cm.used + need > cm.size) {
    uint64_t want = cm.rangeSize > need ? cm.rangeSize : need;
    if (!newRange(want, uint32_t(need))) {
      classRecordVmError(VM_ERR_CLASS_MEMORY, nullptr, nullptr, 0);
      return nullptr;
    }
  }
  uint32_t end = cm.used + uint32_t(need);
  if (end > cm.committed) {
    // Commit in 64 KiB steps so that small records do not cost a call each.
    uint32_t step = platAllocationGranularity();
    uint64_t target = (uint64_t(end) + step - 1) / step * step;
    if (target > cm.size) target = cm.size;
    if (!platVirtualCommit(cm.base + cm.committed, size_t(target - cm.committed))) {
      classRecordVmError(VM_ERR_CLASS_MEMORY, nullptr, nullptr, 0);
      return nullptr;
    }
    cm.committed = uint32_t(target);
  }
  void* p = cm.base + cm.used;
  cm.used = end;
  cm.consumed += uint32_t(need);
  return p;
}

uint32_t classMemoryConsumed() { return cm.consumed; }

ClassMemoryMark classMemoryMark() { return {cm.base, cm.used, cm.consumed}; }

void classMemoryRewind(ClassMemoryMark mark) {
  if (mark.range != cm.base || !cm.base || mark.used > cm.used) return;
  std::memset(cm.base + mark.used, 0, cm.used - mark.used);
  cm.used = mark.used;
  cm.consumed = mark.consumed;
}
