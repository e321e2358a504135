// The registration record through which object memory reaches the
// subsystems above it, with the defaults used while they are absent.
#include "vm/memory/memory_runtime.h"

#include <cstring>
#include <vector>

#include "vm/memory/heap.h"

MemoryRuntime memRuntime;
MemThrowRecord memLastThrow;

namespace {

// Stand-ins for the interpreter's exception words until it registers its own.
ObjHandle defaultPending = 0;
ObjHandle defaultDispatching = 0;

// A function-local static is built on first use, so registering a scanner does not depend on the
// order in which static objects in other files are initialised.
std::vector<RootScannerFn>& scanners() {
  static std::vector<RootScannerFn> list;
  return list;
}

// Copies at most cap - 1 bytes and always terminates the copy. A negative len means the length is
// measured with strlen, and a null src gives an empty text. For example, a 300-byte message stored
// into a 256-byte field keeps 255 bytes.
void copyText(char* dst, size_t cap, const char* src, int len) {
  size_t n = 0;
  if (src) {
    size_t avail = len < 0 ? std::strlen(src) : size_t(len);
    n = avail < cap - 1 ? avail : cap - 1;
    std::memcpy(dst, src, n);
  }
  dst[n] = 0;
}

}  // namespace

void registerCoreClasses(ClassRec* object, ClassRec* string, ClassRec* outOfMemoryError,
                         ClassRec* weakReference, ClassRec* weakSet) {
  memRuntime.objectClass = object;
  memRuntime.stringClass = string;
  memRuntime.outOfMemoryErrorClass = outOfMemoryError;
  memRuntime.weakReferenceClass = weakReference;
  memRuntime.weakSetClass = weakSet;
  // The reserve is one class word plus the instance words; for example, 3 instance words give 16
  // bytes.
  if (outOfMemoryError) setOomInstanceSize(4u * (outOfMemoryError->instanceWords + 1u));
}

void memThrow(const char* className, const char* message) {
  int len = message ? int(std::strlen(message)) : 0;
  if (memRuntime.throwByName) {
    memRuntime.throwByName(className, message, len);
    return;
  }
  copyText(memLastThrow.className, sizeof memLastThrow.className, className, -1);
  copyText(memLastThrow.message, sizeof memLastThrow.message, message, len);
  memLastThrow.pending = true;
  memLastThrow.count++;
}

bool memExceptionPending() {
  // The interpreter's word is checked first. memLastThrow counts only when no throwByName is
  // registered, because only the default throw sets it.
  if (memRuntime.pendingException && *memRuntime.pendingException) return true;
  return memRuntime.throwByName == nullptr && memLastThrow.pending;
}

bool addRootScanner(RootScannerFn scan) {
  auto& list = scanners();
  // A duplicate registration reports success without adding a second copy, so the scanner still
  // runs once per scan.
  for (auto s : list)
    if (s == scan) return true;
  list.push_back(scan);  // a handful of scanners registered at start-up
  return true;
}

void removeRootScanner(RootScannerFn scan) {
  auto& list = scanners();
  for (size_t i = 0; i < list.size(); i++)
    if (list[i] == scan) {
      // Only the first match is removed; addRootScanner never stores duplicates.
      list.erase(list.begin() + long(i));
      return;
    }
}

void scanRegisteredRoots(RootVisitFn visit) {
  for (auto s : scanners()) s(visit);
}

void resetMemoryRuntime() {
  memRuntime = MemoryRuntime();
  defaultPending = defaultDispatching = 0;
  memRuntime.pendingException = &defaultPending;
  memRuntime.dispatchingException = &defaultDispatching;
  memLastThrow = MemThrowRecord();
  scanners().clear();
}

// The exception words point at the stand-ins from the start.
namespace {
// This object is defined after memRuntime in the same file, so its constructor runs after
// memRuntime's member initialisers and its pointer settings are not overwritten.
struct RuntimeDefaults {
  RuntimeDefaults() {
    memRuntime.pendingException = &defaultPending;
    memRuntime.dispatchingException = &defaultDispatching;
  }
} runtimeDefaults;
}  // namespace
