// zub/sys/Vm string and array natives and java/lang/String's region
// comparison: direct access to a string's character array, strings made
// over or refilled from a caller's array, overlap-safe array copying.
#include <cstring>
#include <string>

#include "platform/memory.h"
#include "vm/classes/class_constants.h"
#include "vm/memory/memory_runtime.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/lang_natives.h"

ZUB_NATIVE("zub/sys/Vm", "getStringChars", "(Ljava/lang/String;)[C", vmGetStringChars)
Var* vmGetStringChars(Var* result, Var* args) {
  result[0] = args[0] && isHandle(args[0]) ? stringArray(args[0]) : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "createStringWithChars", "([C)Ljava/lang/String;", vmCreateStringWithChars)
Var* vmCreateStringWithChars(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle chars = args[0];
  if (!langArray(chars, TYPE_CHAR)) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (pushNativeRef(chars) != 0) return result;
  ObjHandle s = newObject(memRuntime.stringClass);
  popNativeRef();
  if (!s) return result;
  handleToPointer(s)[1] = chars;
  result[0] = s;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "mutateString", "(Ljava/lang/String;[CIIZ)Ljava/lang/String;", vmMutateString)
Var* vmMutateString(Var* result, Var* args) {
  ObjHandle s = args[0], chars = args[1];
  int32_t start = int32_t(args[2]), count = int32_t(args[3]);
  bool share = args[4] != 0;
  result[0] = 0;
  uint32_t* src = langArray(chars, TYPE_CHAR);
  if (s == 0 || !isHandle(s) || !src) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (!langRangeOk(arrayLength(src), start, count)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  if (share && start == 0 && count == arrayLength(src)) {
    handleToPointer(s)[1] = chars;
    result[0] = s;
    return result;
  }
  uint32_t* cur = langArray(stringArray(s), TYPE_CHAR);
  if (!cur || arrayLength(cur) != count) {
    if (pushNativeRef(s) != 0) return result;
    if (pushNativeRef(chars) != 0) {
      popNativeRef();
      return result;
    }
    ObjHandle fresh = newArray(TYPE_CHAR, count);
    popNativeRef();
    popNativeRef();
    if (!fresh) return result;
    handleToPointer(s)[1] = fresh;
  }
  // Re-fetch both arrays: the allocation may have moved them. The copy is
  // overlap-safe for the case where chars is the string's own array.
  uint32_t* dst = handleToPointer(stringArray(s));
  src = handleToPointer(chars);
  std::memmove(langChars(dst), langChars(src) + start, size_t(count) * 2);
  result[0] = s;
  return result;
}

namespace {
// The (src, srcStart, dst, dstStart, count) copy of both array-copy natives:
// COPIED, or why nothing (or, for STORE_FAILED, only a first part) was copied.
enum class CopyOutcome { COPIED, NOT_SAME_ARRAYS, OUT_OF_RANGE, STORE_FAILED };

bool isReferenceArray(const uint32_t* arr) { return arr[1] == TYPE_OBJECT || arr[1] == TYPE_ARRAY; }

// Whether every reference fits the destination without a look at the
// elements: the same element type, or a destination of plain Objects.
bool destinationTakesAll(const uint32_t* src, const uint32_t* dst) {
  if (src[1] == dst[1] && src[3] == dst[3]) return true;
  if (dst[1] != TYPE_OBJECT) return false;
  auto* e = static_cast<ClassRec*>(platWordAddress(dst[3]));
  return !e || e->depth == 0;
}

// Reference copy between arrays of different element types: each element
// is checked as aastore checks it and stored in order, so the elements
// before the first that does not fit are copied. The arrays differ, so the
// ranges cannot overlap.
CopyOutcome copyCheckedReferences(ObjHandle src, int32_t srcStart, ObjHandle dst, int32_t dstStart, int32_t count) {
  // Elements are mostly of one class: the last class that passed needs no
  // second test.
  uint32_t passed = 0;
  for (int32_t i = 0; i < count; i++) {
    uint32_t v = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(src)))[srcStart + i];
    if (v) {
      const uint32_t* p = handleToPointer(v);
      const uint32_t word = isArrayBlock(p) ? 0 : (p[0] & ~1u);
      if (!word || word != passed) {
        if (!arrayStoreAllowed(handleToPointer(dst), v) || exceptionPending()) return CopyOutcome::STORE_FAILED;
        passed = word;
      }
    }
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(dst)))[dstStart + i] = v;
  }
  return CopyOutcome::COPIED;
}

CopyOutcome copyArrayRegion(const Var* args) {
  uint32_t* src = langArray(args[0]);
  uint32_t* dst = langArray(args[2]);
  const int32_t srcStart = int32_t(args[1]), dstStart = int32_t(args[3]), count = int32_t(args[4]);
  if (!src || !dst) return CopyOutcome::NOT_SAME_ARRAYS;
  const bool references = isReferenceArray(src) && isReferenceArray(dst);
  if (src[1] != dst[1] && !references) return CopyOutcome::NOT_SAME_ARRAYS;
  if (!langRangeOk(arrayLength(src), srcStart, count) || !langRangeOk(arrayLength(dst), dstStart, count))
    return CopyOutcome::OUT_OF_RANGE;
  if (references && !destinationTakesAll(src, dst))
    return copyCheckedReferences(args[0], srcStart, args[2], dstStart, count);
  const uint32_t size = elementSize(src[1]);
  if (size == 0) return CopyOutcome::NOT_SAME_ARRAYS;
  std::memmove(arrayData(dst) + size_t(dstStart) * size, arrayData(src) + size_t(srcStart) * size,
               size_t(count) * size);
  return CopyOutcome::COPIED;
}

// The Java name of an array's element class: "java.lang.String", "[I".
std::string elementClassName(ObjHandle array) {
  std::string element = langArrayDescriptor(handleToPointer(array)).substr(1);
  if (element.size() > 2 && element[0] == 'L') element = element.substr(1, element.size() - 2);
  for (char& c : element)
    if (c == '/') c = '.';
  return element;
}

// ArrayStoreException of a checked reference copy, worded as Java words it:
// the element class names of the source and of the destination.
void throwElementMismatch(ObjHandle src, ObjHandle dst) {
  if (exceptionPending()) return;
  std::string text = "arraycopy: element type mismatch: can not cast one of the elements of " +
                     elementClassName(src) + "[] to the type of the destination array, " + elementClassName(dst);
  throwByName("java/lang/ArrayStoreException", text.c_str());
}
}  // namespace

ZUB_NATIVE("zub/sys/Vm", "copyArray", "(Ljava/lang/Object;ILjava/lang/Object;II)Z", vmCopyArray)
Var* vmCopyArray(Var* result, Var* args) {
  const CopyOutcome outcome = copyArrayRegion(args);
  if (outcome == CopyOutcome::OUT_OF_RANGE) langThrow("java/lang/ArrayIndexOutOfBoundsException");
  if (outcome == CopyOutcome::STORE_FAILED) throwElementMismatch(args[0], args[2]);
  result[0] = outcome == CopyOutcome::COPIED ? 1 : 0;
  return result;
}

// System.arraycopy's common case in one call: copies and answers true when
// both are arrays of one element kind (primitive, or references that each
// fit the destination) and the ranges fit; answers false without copying or
// raising anything otherwise, and the Java side then finds the exception to
// throw. A reference that does not fit raises ArrayStoreException here,
// after the elements before it have been copied.
ZUB_NATIVE("java/lang/System", "copyIfValid", "(Ljava/lang/Object;ILjava/lang/Object;II)Z", systemCopyIfValid)
Var* systemCopyIfValid(Var* result, Var* args) {
  const CopyOutcome outcome = copyArrayRegion(args);
  if (outcome == CopyOutcome::STORE_FAILED) throwElementMismatch(args[0], args[2]);
  result[0] = outcome == CopyOutcome::COPIED ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "toInt", "(Ljava/lang/Object;)I", vmToInt)
Var* vmToInt(Var* result, Var* args) {
  result[0] = args[0];
  return result;
}

// Case folding of the region comparison: only a-z to A-Z.
static inline char16_t foldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

ZUB_NATIVE("java/lang/String", "equals", "(Ljava/lang/String;II)Z", stringEqualsRegion)
Var* stringEqualsRegion(Var* result, Var* args) {
  ObjHandle self = args[0], other = args[1];
  int32_t index = int32_t(args[2]), flags = int32_t(args[3]);
  result[0] = 0;
  if (other == 0 || !isHandle(other) || !isHandle(self)) return result;
  ObjHandle mine = stringArray(self), theirs = stringArray(other);
  // The same text at index 0 is equal by definition; at any other index the
  // region must still be compared, so the shortcut is taken only there.
  if (index == 0 && (other == self || (mine != 0 && mine == theirs))) {
    result[0] = 1;
    return result;
  }
  int32_t length = stringLength(self), otherLength = stringLength(other);
  if (index < 0 || index > length) return result;
  int32_t rest = length - index;
  if (rest != otherLength && ((flags & 2) || rest < otherLength)) return result;
  const char16_t* a = stringChars(self);
  const char16_t* b = stringChars(other);
  for (int32_t i = 0; i < otherLength; i++) {
    char16_t x = a[index + i], y = b[i];
    if (flags & 1) {
      x = foldAscii(x);
      y = foldAscii(y);
    }
    if (x != y) return result;
  }
  result[0] = 1;
  return result;
}

// The one String of the VM with this text, shared with equal literals.
ZUB_NATIVE("java/lang/String", "intern", "()Ljava/lang/String;", stringIntern)
Var* stringIntern(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle s = args[0];
  uint32_t length = 0;
  const uint8_t* bytes = stringToUtf8(s, nullptr, false, &length);
  if (!bytes) {
    langThrow("java/lang/OutOfMemoryError");
    return result;
  }
  result[0] = internedString(bytes, length, s);
  return result;
}
