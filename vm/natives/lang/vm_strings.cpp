// zub/sys/Vm string and array natives and java/lang/String's region
// comparison: direct access to a string's character array, strings made
// over or refilled from a caller's array, overlap-safe array copying.
#include <cstring>

#include "vm/classes/class_constants.h"
#include "vm/memory/memory_runtime.h"
#include "vm/memory/strings.h"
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
// COPIED, or why nothing was copied.
enum class CopyOutcome { COPIED, NOT_SAME_ARRAYS, OUT_OF_RANGE };
CopyOutcome copyArrayRegion(const Var* args) {
  uint32_t* src = langArray(args[0]);
  uint32_t* dst = langArray(args[2]);
  const int32_t srcStart = int32_t(args[1]), dstStart = int32_t(args[3]), count = int32_t(args[4]);
  if (!src || !dst || src[1] != dst[1]) return CopyOutcome::NOT_SAME_ARRAYS;
  if (!langRangeOk(arrayLength(src), srcStart, count) || !langRangeOk(arrayLength(dst), dstStart, count))
    return CopyOutcome::OUT_OF_RANGE;
  const uint32_t size = elementSize(src[1]);
  if (size == 0) return CopyOutcome::NOT_SAME_ARRAYS;
  std::memmove(arrayData(dst) + size_t(dstStart) * size, arrayData(src) + size_t(srcStart) * size,
               size_t(count) * size);
  return CopyOutcome::COPIED;
}
}  // namespace

ZUB_NATIVE("zub/sys/Vm", "copyArray", "(Ljava/lang/Object;ILjava/lang/Object;II)Z", vmCopyArray)
Var* vmCopyArray(Var* result, Var* args) {
  const CopyOutcome outcome = copyArrayRegion(args);
  if (outcome == CopyOutcome::OUT_OF_RANGE) langThrow("java/lang/ArrayIndexOutOfBoundsException");
  result[0] = outcome == CopyOutcome::COPIED ? 1 : 0;
  return result;
}

// System.arraycopy's common case in one call: copies and answers true when
// both are arrays of the same element type and the ranges fit; answers false
// without copying or raising anything otherwise, and the Java side then finds
// the exception to throw.
ZUB_NATIVE("java/lang/System", "copyIfValid", "(Ljava/lang/Object;ILjava/lang/Object;II)Z", systemCopyIfValid)
Var* systemCopyIfValid(Var* result, Var* args) {
  result[0] = copyArrayRegion(args) == CopyOutcome::COPIED ? 1 : 0;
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
