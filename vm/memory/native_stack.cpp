// The native stack: handles that native code pins for the length of a call.
// Every entry below the top is a collector root.
#include <cstdlib>
#include <cstring>

#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/startup/errors.h"
#include "vm/startup/vm_state.h"

namespace {
// Set while the overflow exception is being raised: creating it pins its
// message, and a second failure must not recurse.
bool raisingOverflow = false;
}  // namespace

int32_t pushNativeRef(ObjHandle h) {
  if (heap.nativeStackTop == heap.nativeStackCapacity) {
    uint64_t newCapacity = heap.nativeStackCapacity ? uint64_t(heap.nativeStackCapacity) * 2 : 100;
    uint32_t* grown = newCapacity <= 0x3FFFFFFF
                          ? static_cast<uint32_t*>(std::malloc(size_t(newCapacity) * 4))
                          : nullptr;
    if (!grown) {
      if (raisingOverflow) {
        // No room even to report it as an exception: a fatal error.
        static const char text[] = "out of native stack space";
        recordVmError(VM_ERR_NATIVE_STACK_OVERFLOW, nullptr, text, int(sizeof text - 1), nullptr, 0);
        return -1;
      }
      raisingOverflow = true;
      memThrow("java/lang/VirtualMachineError", "out of native stack space");
      raisingOverflow = false;
      return -1;
    }
    if (heap.nativeStackTop) std::memcpy(grown, heap.nativeStack, size_t(heap.nativeStackTop) * 4);
    std::free(heap.nativeStack);
    heap.nativeStack = grown;
    heap.nativeStackCapacity = uint32_t(newCapacity);
  }
  heap.nativeStack[heap.nativeStackTop++] = h;
  return 0;
}

uint32_t popNativeRef() {
  if (heap.nativeStackTop == 0) {
    memThrow("java/lang/VirtualMachineError", "native stack space underflow");
    return 0xFFFFFFFFu;
  }
  return heap.nativeStack[--heap.nativeStackTop];
}

void releaseNativeRefs(uint32_t depth) {
  if (depth < heap.nativeStackTop) heap.nativeStackTop = depth;
}
