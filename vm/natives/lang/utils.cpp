// zub/util/Utils natives: hashing, modified UTF-8 sizing, encoding and
// decoding of byte and character ranges, big-endian reads, line-end and
// element searches, clearing and filling arrays, and the merge sort of int[]
// (optionally through a bytecode comparator).
#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "vm/classes/class_lookup.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/natives/lang/lang_natives.h"

static const char* const AIOOBE = "java/lang/ArrayIndexOutOfBoundsException";
static const char* const NPE = "java/lang/NullPointerException";

// Range-checks a typed array argument: the address, or null with NPE or
// AIOOBE pending.
static uint32_t* checkedRange(ObjHandle h, uint32_t typeCode, int32_t offset, int32_t count) {
  uint32_t* a = langArray(h, typeCode);
  if (!a) {
    langThrow(NPE);
    return nullptr;
  }
  if (!langRangeOk(arrayLength(a), offset, count)) {
    langThrow(AIOOBE);
    return nullptr;
  }
  return a;
}

// A null array gives 0 without an exception. The hash ORs the count with the sum of the signed
// bytes shifted left 6: bytes {1, 2} give 2 | 3 << 6 = 194.
ZUB_NATIVE("zub/util/Utils", "makeHashCode", "([BII)I", utilsMakeHashCodeBytes)
Var* utilsMakeHashCodeBytes(Var* result, Var* args) {
  result[0] = 0;
  if (args[0] == 0) return result;
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]);
  uint32_t* a = checkedRange(args[0], TYPE_BYTE, offset, count);
  if (!a) return result;
  const int8_t* b = langBytes(a) + offset;
  int32_t sum = 0;
  for (int32_t i = 0; i < count; i++) sum += b[i];
  result[0] = uint32_t(count) | (uint32_t(sum) << 6);
  return result;
}

ZUB_NATIVE("zub/util/Utils", "makeHashCode", "([CII)I", utilsMakeHashCodeChars)
Var* utilsMakeHashCodeChars(Var* result, Var* args) {
  result[0] = 0;
  if (args[0] == 0) return result;
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]);
  uint32_t* a = checkedRange(args[0], TYPE_CHAR, offset, count);
  if (!a) return result;
  const char16_t* c = langChars(a) + offset;
  int32_t sum = 0;
  // Each char adds its low and high bytes as signed bytes and counts as two, matching the byte
  // hash of those two bytes: 'A' gives 2 | 65 << 6 = 4162.
  for (int32_t i = 0; i < count; i++) sum += int8_t(uint8_t(c[i])) + int8_t(uint8_t(c[i] >> 8));
  result[0] = uint32_t(2 * count) | (uint32_t(sum) << 6);
  return result;
}

// Bytes of the modified UTF-8 sequence a lead byte starts.
static inline int32_t sequenceLength(uint8_t b) { return (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 1; }

// Characters that bytes[0..count) decode to; a sequence cut off by the end
// counts as one character.
static int32_t utf8Chars(const uint8_t* b, int32_t count) {
  // Steps by each lead byte's sequence length without examining the continuation bytes: C3 A9 41
  // counts 2 characters.
  int32_t n = 0;
  for (int32_t i = 0; i < count; i += sequenceLength(b[i])) n++;
  return n;
}

// Modified UTF-8 sizes: char 0 takes two bytes (C0 80), 1 to 0x7F take one, up to 0x7FF take two,
// and anything higher, each surrogate included, takes three.
static inline int32_t encodedSize(char16_t c) { return (c >= 1 && c <= 0x7F) ? 1 : (c <= 0x7FF) ? 2 : 3; }

// Returns how many characters the bytes decode to; a null array gives 0.
ZUB_NATIVE("zub/util/Utils", "sizeofJavaUtf8String", "([BII)I", utilsSizeofUtf8Bytes)
Var* utilsSizeofUtf8Bytes(Var* result, Var* args) {
  result[0] = 0;
  if (args[0] == 0) return result;
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]);
  uint32_t* a = checkedRange(args[0], TYPE_BYTE, offset, count);
  if (!a) return result;
  result[0] = uint32_t(utf8Chars(reinterpret_cast<uint8_t*>(langBytes(a)) + offset, count));
  return result;
}

// Returns the encoded byte count; a null array is not special-cased and goes through checkedRange.
ZUB_NATIVE("zub/util/Utils", "sizeofJavaUtf8String", "([CII)I", utilsSizeofUtf8Chars)
Var* utilsSizeofUtf8Chars(Var* result, Var* args) {
  result[0] = 0;
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]);
  uint32_t* a = checkedRange(args[0], TYPE_CHAR, offset, count);
  if (!a) return result;
  const char16_t* c = langChars(a) + offset;
  // The sum is taken in 64 bits because three bytes per char can pass INT32_MAX; the result is
  // clamped.
  int64_t n = 0;
  for (int32_t i = 0; i < count; i++) n += encodedSize(c[i]);
  result[0] = uint32_t(n > INT32_MAX ? INT32_MAX : n);
  return result;
}

ZUB_NATIVE("zub/util/Utils", "encodeJavaUtf8String", "([CII[BI)I", utilsEncodeUtf8)
Var* utilsEncodeUtf8(Var* result, Var* args) {
  result[0] = 0;
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]), dstOffset = int32_t(args[4]);
  if (args[0] == 0 || args[3] == 0) {
    langThrow(NPE);
    return result;
  }
  uint32_t* src = checkedRange(args[0], TYPE_CHAR, offset, count);
  if (!src) return result;
  const char16_t* c = langChars(src) + offset;
  int64_t size = 0;
  // The whole output size is known before the destination check, so nothing is written unless all
  // of it fits.
  for (int32_t i = 0; i < count; i++) size += encodedSize(c[i]);
  uint32_t* dst = langArray(args[3], TYPE_BYTE);
  if (!dst) {
    langThrow(NPE);
    return result;
  }
  if (dstOffset < 0 || dstOffset + size > arrayLength(dst)) {
    langThrow(AIOOBE);
    return result;
  }
  uint8_t* out = reinterpret_cast<uint8_t*>(langBytes(dst)) + dstOffset;
  for (int32_t i = 0; i < count; i++) {
    char16_t ch = c[i];
    // Char 0 falls to the two-byte branch, giving C0 80; 0xE9 gives C3 A9.
    if (ch >= 1 && ch <= 0x7F) {
      *out++ = uint8_t(ch);
    } else if (ch <= 0x7FF) {
      *out++ = uint8_t(0xC0 | (ch >> 6));
      *out++ = uint8_t(0x80 | (ch & 0x3F));
    } else {
      *out++ = uint8_t(0xE0 | (ch >> 12));
      *out++ = uint8_t(0x80 | ((ch >> 6) & 0x3F));
      *out++ = uint8_t(0x80 | (ch & 0x3F));
    }
  }
  // Returns the number of bytes written.
  result[0] = uint32_t(size);
  return result;
}

// Returns the char array holding the result. That is dst itself when it is big enough, else a new
// array of dstOffset + chars characters; the old contents of dst are not carried over.
ZUB_NATIVE("zub/util/Utils", "decodeJavaUtf8String", "([BII[CI)[C", utilsDecodeUtf8)
Var* utilsDecodeUtf8(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle srcHandle = args[0], dstHandle = args[3];
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]), dstOffset = int32_t(args[4]);
  if (srcHandle == 0) return result;
  // The source range is checked too: decoding must never read past it.
  uint32_t* src = checkedRange(srcHandle, TYPE_BYTE, offset, count);
  if (!src) return result;
  if (dstOffset < 0) {
    langThrow(AIOOBE);
    return result;
  }
  int32_t chars = utf8Chars(reinterpret_cast<uint8_t*>(langBytes(src)) + offset, count);
  uint32_t* dst = langArray(dstHandle, TYPE_CHAR);
  if (!dst || int64_t(dstOffset) + chars > arrayLength(dst)) {
    if (int64_t(dstOffset) + chars > INT32_MAX) {
      langThrow(AIOOBE);
      return result;
    }
    // The source is held as a native reference across the allocation, and its address is looked up
    // again afterwards.
    if (pushNativeRef(srcHandle) != 0) return result;
    dstHandle = newArray(TYPE_CHAR, dstOffset + chars);
    popNativeRef();
    if (!dstHandle) return result;
    src = handleToPointer(srcHandle);
  }
  const uint8_t* b = reinterpret_cast<uint8_t*>(langBytes(src)) + offset;
  char16_t* out = langChars(handleToPointer(dstHandle)) + dstOffset;
  for (int32_t i = 0; i < count;) {
    uint8_t lead = b[i];
    int32_t n = sequenceLength(lead);
    // The cut-off sequence becomes one 0 char, matching the one character utf8Chars counted for
    // it.
    if (i + n > count) {  // cut off by the end of the range
      *out++ = 0;
      break;
    }
    // Continuation bytes contribute their low six bits; their top bits are not checked.
    if (n == 1) *out++ = lead;
    else if (n == 2) *out++ = char16_t(((lead & 0x1F) << 6) | (b[i + 1] & 0x3F));
    else *out++ = char16_t(((lead & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F));
    i += n;
  }
  result[0] = dstHandle;
  return result;
}

// Reads big-endian: {01, 02} gives 0x0102 = 258. More than four bytes keep the last four, and
// count 0 gives 0.
ZUB_NATIVE("zub/util/Utils", "readInt", "([BII)I", utilsReadInt)
Var* utilsReadInt(Var* result, Var* args) {
  result[0] = 0;
  if (args[0] == 0) return result;
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]);
  uint32_t* a = checkedRange(args[0], TYPE_BYTE, offset, count);
  if (!a) return result;
  const uint8_t* b = reinterpret_cast<uint8_t*>(langBytes(a)) + offset;
  uint32_t v = 0;
  for (int32_t i = 0; i < count; i++) v = (v << 8) | b[i];
  result[0] = v;
  return result;
}

// Returns the index of the last byte of the first line end: the LF of LF or CR LF, or a lone CR
// itself. The result is -1 when there is none or the arguments are invalid.
ZUB_NATIVE("zub/util/Utils", "findCRLF", "([BII)I", utilsFindCRLF)
Var* utilsFindCRLF(Var* result, Var* args) {
  result[0] = uint32_t(-1);
  uint32_t* a = langArray(args[0], TYPE_BYTE);
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]);
  if (!a || !langRangeOk(arrayLength(a), offset, count)) return result;
  const int8_t* b = langBytes(a);
  int32_t end = offset + count;
  for (int32_t i = offset; i < end; i++) {
    if (b[i] == '\n') {
      result[0] = uint32_t(i);
      return result;
    }
    if (b[i] == '\r') {
      result[0] = uint32_t((i + 1 < end && b[i + 1] == '\n') ? i + 1 : i);
      return result;
    }
  }
  return result;
}

// Whether element i of an array equals the 64-bit search value, compared by
// the array's element type.
static bool elementMatches(uint32_t* a, int32_t i, int64_t value) {
  // The value is cut to the element's width. For float and double it carries the bits of a double,
  // narrowed to float for a float element. NaN never matches because the comparisons use ==. For
  // booleans, any two nonzero values match.
  const uint8_t* d = arrayData(a);
  switch (a[1]) {
    case TYPE_BYTE: return int8_t(d[i]) == int8_t(value);
    case TYPE_BOOLEAN: return (d[i] != 0) == (value != 0);
    case TYPE_CHAR:
    case TYPE_SHORT: {
      uint16_t e;
      std::memcpy(&e, d + 2 * size_t(i), 2);
      return e == uint16_t(value);
    }
    case TYPE_INT: {
      uint32_t e;
      std::memcpy(&e, d + 4 * size_t(i), 4);
      return e == uint32_t(value);
    }
    case TYPE_LONG: {
      int64_t e;
      std::memcpy(&e, d + 8 * size_t(i), 8);
      return e == value;
    }
    case TYPE_FLOAT: {
      float e;
      std::memcpy(&e, d + 4 * size_t(i), 4);
      double v;
      std::memcpy(&v, &value, 8);
      return e == float(v);
    }
    case TYPE_DOUBLE: {
      double e, v;
      std::memcpy(&e, d + 8 * size_t(i), 8);
      std::memcpy(&v, &value, 8);
      return e == v;
    }
    default: return false;
  }
}

ZUB_NATIVE("zub/util/Utils", "indexOf", "(Ljava/lang/Object;JIIZ)I", utilsIndexOf)
Var* utilsIndexOf(Var* result, Var* args) {
  result[0] = uint32_t(-1);
  if (args[0] == 0) {
    langThrow(NPE);
    return result;
  }
  uint32_t* a = langArray(args[0]);
  if (!a) {
    langThrow("java/lang/IllegalArgumentException");
    return result;
  }
  // The long takes args[1] and args[2], so start and end follow at args[3] and args[4].
  int64_t value = nativeLongArg(args, 1);
  int32_t start = int32_t(args[3]), end = int32_t(args[4]);
  bool backwards = args[5] != 0;
  // Arrays of references never match.
  if (a[1] == TYPE_OBJECT || a[1] == TYPE_ARRAY) return result;
  // end is clamped to the length, and the forward search clamps a negative start to 0.
  if (end > arrayLength(a)) end = arrayLength(a);
  if (!backwards) {
    if (start < 0) start = 0;
    for (int32_t i = start; i < end; i++)
      if (elementMatches(a, i, value)) {
        result[0] = uint32_t(i);
        return result;
      }
  } else {
    // Backwards, start is the lower bound and the scan runs from end - 1 down to start, giving the
    // last match. For example, start 3 and end 10 check 9 down to 3. A negative start gives -1
    // here.
    if (start > end - 1) start = end - 1;
    if (start < 0) return result;
    for (int32_t i = end - 1; i >= start; i--)
      if (elementMatches(a, i, value)) {
        result[0] = uint32_t(i);
        return result;
      }
  }
  return result;
}

ZUB_NATIVE("zub/util/Utils", "nativeZero", "(Ljava/lang/Object;II)V", utilsNativeZero)
Var* utilsNativeZero(Var* result, Var* args) {
  result[0] = 0;
  uint32_t* a = langArray(args[0]);
  int32_t offset = int32_t(args[1]), count = int32_t(args[2]);
  if (!a) {  // the class library passes only arrays; anything else is refused
    langThrow(NPE);
    return result;
  }
  if (!langRangeOk(arrayLength(a), offset, count)) {
    langThrow(AIOOBE);
    return result;
  }
  // offset and count are in elements; elementSize turns them into bytes.
  uint32_t size = elementSize(a[1]);
  std::memset(arrayData(a) + size_t(offset) * size, 0, size_t(count) * size);
  return result;
}

ZUB_NATIVE("zub/util/Utils", "getIntSequence", "([IIIII)V", utilsGetIntSequence)
Var* utilsGetIntSequence(Var* result, Var* args) {
  result[0] = 0;
  int32_t offset = int32_t(args[1]), count = int32_t(args[4]);
  uint32_t* a = checkedRange(args[0], TYPE_INT, offset, count);
  if (!a) return result;
  // args[2] is the first value and args[3] the step: 5 and 3 give 5, 8, 11, with the sum wrapping
  // in 32 bits.
  uint32_t v = args[2], step = args[3];
  int32_t* out = langInts(a) + offset;
  for (int32_t i = 0; i < count; i++, v += step) out[i] = int32_t(v);
  return result;
}

// ---- Sorting ----

namespace {
// The ordering of one sort: numeric, or a bytecode comparator.
struct SortOrder {
  // With no comparator the sort is numeric.
  ObjHandle comparator = 0;
  MethodRec* compare = nullptr;
  bool descending = false;
  // Whether left > right by the comparator.
  bool greater(int32_t left, int32_t right) const {
    // Once a comparator call has raised, every later comparison answers not greater. The remaining
    // passes then run without calling bytecode, and the exception stays pending.
    if (exceptionPending()) return false;  // an earlier call raised: decide nothing
    Var callArgs[3] = {comparator, uint32_t(left), uint32_t(right)};
    Var r[2] = {0, 0};
    // A failed call also answers not greater.
    if (!nativeCallBytecode(compare, callArgs, 3, r)) return false;
    return int32_t(r[0]) > 0;
  }
};
}  // namespace

// One bottom-up pass of the comparator sort: merges runs of `width` from src
// into dst, taking the right element when left > right (ascending; mirrored
// when descending), so equal elements keep their input order.
static void mergePass(const int32_t* src, int32_t* dst, int32_t n, int32_t width, const SortOrder& order) {
  // Runs start at multiples of 2 * width and the last may be short: with n 5 and width 2, the pass
  // merges [0, 2) with [2, 4) and copies [4, 5).
  for (int32_t lo = 0; lo < n; lo += 2 * width) {
    int32_t mid = lo + width < n ? lo + width : n;
    int32_t hi = lo + 2 * width < n ? lo + 2 * width : n;
    int32_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) {
      bool leftGreater = order.greater(src[i], src[j]);
      if (!order.descending) dst[k++] = leftGreater ? src[j++] : src[i++];
      else dst[k++] = leftGreater ? src[i++] : src[j++];
    }
    while (i < mid) dst[k++] = src[i++];
    while (j < hi) dst[k++] = src[j++];
  }
}

// args[1] is how many leading elements to sort, and args[3] selects descending order.
ZUB_NATIVE("zub/util/Utils", "sort", "([IILzub/util/CompareInts;Z)V", utilsSort)
Var* utilsSort(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle array = args[0], comparator = args[2];
  int32_t count = int32_t(args[1]);
  // The count is checked against the array: sorting must stay inside it.
  uint32_t* a = checkedRange(array, TYPE_INT, 0, count);
  if (!a) return result;
  if (count < 2) return result;
  SortOrder order;
  order.descending = args[3] != 0;
  if (comparator) {
    // A comparator that is not a live handle, or that has no compare(II)I, leaves the array
    // unsorted.
    if (!isHandle(comparator)) return result;
    ClassRec* declaring = nullptr;
    order.compare = lookupMethod(classOf(handleToPointer(comparator)), "compare", "(II)I", true, &declaring);
    if (!order.compare) return result;
    order.comparator = comparator;
  }
  if (!order.compare) {
    // Equal ints cannot be told apart, so any correct sort gives exactly the
    // array the merge sort would; the library sort is the quickest.
    int32_t* d = langInts(a);
    if (order.descending) std::sort(d, d + count, [](int32_t x, int32_t y) { return x > y; });
    else std::sort(d, d + count);
    return result;
  }
  std::vector<int32_t> bufA, bufB;
  // The sort works on native copies and writes the result back at the end.
  bufA.assign(langInts(a), langInts(a) + count);
  bufB.resize(size_t(count));
  uint32_t depth = nativeStackDepth();
  // The array and comparator stay held while bytecode runs. releaseNativeRefs(depth) drops
  // whatever was pushed, also when the second push fails.
  if (comparator && (pushNativeRef(array) != 0 || pushNativeRef(comparator) != 0)) {
    releaseNativeRefs(depth);
    return result;
  }
  int32_t* src = bufA.data();
  int32_t* dst = bufB.data();
  // Each pass doubles the run width and swaps the buffers, so src always holds the latest result.
  // For example, count 5 takes widths 1, 2 and 4, and the break stops once one run covers
  // everything.
  for (int32_t width = 1; width < count; width *= 2) {
    mergePass(src, dst, count, width, order);
    std::swap(src, dst);
    if (width > count / 2) break;
  }
  releaseNativeRefs(depth);
  // The comparator may have allocated: fetch the array again.
  std::memcpy(langInts(handleToPointer(array)), src, size_t(count) * 4);
  return result;
}
