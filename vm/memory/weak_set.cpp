// The WeakSet natives. Every element loop uses the count clamped to the
// storage array's length, so a count that bytecode set too high can never
// reach past the array.
#include "vm/memory/weak_set.h"

#include <cstring>

#include "platform/memory.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"

namespace {

// The storage array of a set, when it is an array of references.
uint32_t* storageOf(const uint32_t* setWords, ObjHandle* arrOut) {
  // Word 1 of a set holds its storage array and word 2 holds its count.
  ObjHandle arr = setWords[1];
  if (!isHandle(arr)) return nullptr;
  uint32_t* a = handleToPointer(arr);
  // Only arrays of references are accepted. Callers treat a null result as an empty set or do
  // nothing.
  if (!isArrayBlock(a) || (a[1] != TYPE_OBJECT && a[1] != TYPE_ARRAY)) return nullptr;
  if (arrOut) *arrOut = arr;
  return a;
}

// The count clamped to [0, array length].
uint32_t usedCount(const uint32_t* setWords, const uint32_t* a) {
  // The count is read as signed, so a negative value gives 0. A count of 12 with an array of
  // length 10 gives 10.
  int32_t count = int32_t(setWords[2]);
  int32_t length = a ? arrayLength(a) : 0;
  if (count < 0) return 0;
  return uint32_t(count < length ? count : length);
}

}  // namespace

bool weakSetRemoveElement(uint32_t* setWords, ObjHandle h) {
  uint32_t* a = storageOf(setWords, nullptr);
  if (!a) return false;
  uint32_t count = usedCount(setWords, a);
  uint32_t* elements = a + 4;
  for (uint32_t i = 0; i < count; i++) {
    if (elements[i] != h) continue;
    // Later elements shift down one place, which keeps their order, and the freed last slot is
    // zeroed. The count written back is the clamped count minus one, so a stored count of 12 over
    // 10 elements becomes 9.
    std::memmove(elements + i, elements + i + 1, size_t(count - 1 - i) * 4);
    elements[count - 1] = 0;
    setWords[2] = count - 1;
    return true;
  }
  return false;
}

// This reads the stored count word directly, without clamping.
bool weakSetIsEmpty(ObjHandle set) { return handleToPointer(set)[2] == 0; }

void weakSetAdd(ObjHandle set, ObjHandle value) {
  // Null is never stored, and adding a value already present does nothing.
  if (value == 0) return;
  ObjHandle arr = 0;
  uint32_t* a = storageOf(handleToPointer(set), &arr);
  if (!a) return;
  uint32_t count = usedCount(handleToPointer(set), a);
  for (uint32_t i = 0; i < count; i++)
    if (a[4 + i] == value) return;
  // A full array is replaced by one 10 elements longer.
  if (count == uint32_t(arrayLength(a))) {
    // The type code and word 3 are saved first, since the old array may move during the
    // allocation.
    uint32_t typeCode = a[1], elementInfo = a[3];
    if (pushNativeRef(arr) != 0) return;
    ObjHandle grown = memRuntime.objectClass ? newObjectArray(memRuntime.objectClass, int32_t(count) + 10)
                                             : newArray(typeCode, int32_t(count) + 10);
    popNativeRef();
    if (!grown) return;
    uint32_t* g = handleToPointer(grown);
    // Without a registered Object class, the grown array keeps the old array's element information
    // in word 3.
    if (!memRuntime.objectClass) g[3] = elementInfo;
    // The old array is reached again through its handle because the allocation may have moved it.
    std::memcpy(g + 4, handleToPointer(arr) + 4, size_t(count) * 4);
    handleToPointer(set)[1] = grown;
    a = g;
  }
  a[4 + count] = value;
  handleToPointer(set)[2] = count + 1;
}

void weakSetRemove(ObjHandle set, ObjHandle value) {
  if (value != 0) weakSetRemoveElement(handleToPointer(set), value);
}

bool weakSetContains(ObjHandle set, ObjHandle value) {
  if (value == 0) return false;
  const uint32_t* s = handleToPointer(set);
  const uint32_t* a = storageOf(s, nullptr);
  uint32_t count = usedCount(s, a);
  for (uint32_t i = 0; i < count; i++)
    if (a[4 + i] == value) return true;
  return false;
}

ObjHandle weakSetGetRefs(ObjHandle set) {
  ObjHandle arr = 0;
  const uint32_t* a = storageOf(handleToPointer(set), &arr);
  uint32_t count = usedCount(handleToPointer(set), a);
  // The storage array is pinned only when the set has one.
  if (arr && pushNativeRef(arr) != 0) return 0;
  ObjHandle result = memRuntime.objectClass ? newObjectArray(memRuntime.objectClass, int32_t(count))
                                            : newArray(TYPE_OBJECT, int32_t(count));
  if (arr) popNativeRef();
  // An empty set yields a zero-length array.
  if (!result || count == 0) return result;
  // Re-fetched after the allocation; a collection may also have shrunk the set.
  a = storageOf(handleToPointer(set), nullptr);
  uint32_t now = usedCount(handleToPointer(set), a);
  // Copies the smaller of the counts before and after the allocation, so no element beyond the
  // current count is read.
  std::memcpy(handleToPointer(result) + 4, a + 4, size_t(now < count ? now : count) * 4);
  return result;
}

ObjHandle weakSetFind(ObjHandle set, ObjHandle finder) {
  // Without callLookingFor, no element can be tested and the result is 0.
  if (finder == 0 || !memRuntime.callLookingFor) return 0;
  ObjHandle arr = 0;
  const uint32_t* a = storageOf(handleToPointer(set), &arr);
  uint32_t count = usedCount(handleToPointer(set), a);
  if (count == 0) return 0;
  if (pushNativeRef(arr) != 0) return 0;
  ObjHandle found = 0;
  for (uint32_t i = 0; i < count; i++) {
    // The call may collect and change the set: read the element afresh.
    a = storageOf(handleToPointer(set), nullptr);
    // The search stops if the array is gone or has shrunk below i.
    if (!a || i >= uint32_t(arrayLength(a))) break;
    ObjHandle element = a[4 + i];
    int answer = memRuntime.callLookingFor(finder, element);
    // -1 (method missing or exception pending) ends the search and returns 0.
    if (answer < 0) break;
    if (answer > 0) {
      found = element;
      break;
    }
  }
  popNativeRef();
  return found;
}

void weakSetClear(ObjHandle set) {
  uint32_t* s = handleToPointer(set);
  uint32_t* a = storageOf(s, nullptr);
  uint32_t count = usedCount(s, a);
  // The first `count` elements are set to 0; the count word in the set is not written.
  for (uint32_t i = 0; i < count; i++) a[4 + i] = 0;
}
