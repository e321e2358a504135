// Growing zub/util/ByteArray and zub/util/IntArray objects in place, and the
// compact integer encoding of stored entry lists.
#include "vm/natives/lang/growable.h"

#include <cstring>

#include "vm/natives/lang/lang_natives.h"

// Words of the growable arrays: data, length, growSize (IntArray only).
enum { GROW_DATA = 1, GROW_LENGTH = 2, GROW_SIZE = 3 };

// Shared by both array kinds. Only the element type code and whether a growSize word exists differ
// between them.
static int32_t makeRoom(ObjHandle obj, int32_t index, int32_t n, uint32_t typeCode, bool hasGrowSize) {
  if (obj == 0 || !isHandle(obj)) {
    langThrow("java/lang/NullPointerException");
    return -1;
  }
  uint32_t* o = handleToPointer(obj);
  int32_t length = int32_t(o[GROW_LENGTH]);
  uint32_t* data = langArray(o[GROW_DATA], typeCode);
  // A missing or wrongly typed data array counts as capacity 0.
  int32_t capacity = data ? arrayLength(data) : 0;
  // A length beyond the data array, or a negative one, is refused: nothing
  // would otherwise keep the moves below inside the array.
  if (length < 0 || length > capacity || n < 0 || index < -1 || index > length || int64_t(length) + n > INT32_MAX) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return -1;
  }
  // -1 is resolved to the end only after the range check, which lets -1 through.
  if (index == -1) index = length;
  uint32_t size = elementSize(typeCode);
  // Example: an IntArray with length and capacity 10, growSize 0 and n 3 takes g = 11 and gets a
  // new array of 21 elements. With growSize 50 it gets 60, and an n larger than g grows it by n.
  if (capacity < length + n) {
    int64_t g = length + 1;
    if (hasGrowSize && int32_t(o[GROW_SIZE]) >= 1) g = int32_t(o[GROW_SIZE]);
    if (g > 100000) g = 100000;
    int64_t newLength = int64_t(length) + (n > g ? n : g);
    // Falls back to exactly length + n, which the earlier check keeps within int range.
    if (newLength > INT32_MAX) newLength = int64_t(length) + n;
    // obj stays referenced across the allocation, and o is re-read afterwards because addresses
    // are only valid until the next allocation.
    if (pushNativeRef(obj) != 0) return -1;
    ObjHandle fresh = newArray(typeCode, int32_t(newLength));
    popNativeRef();
    // If the allocation fails, nothing has been changed yet.
    if (!fresh) return -1;
    o = handleToPointer(obj);
    uint32_t* old = langArray(o[GROW_DATA], typeCode);
    // Only the live length is copied, and the rest of the fresh array is left as newArray made it.
    if (old && length) std::memcpy(arrayData(handleToPointer(fresh)), arrayData(old), size_t(length) * size);
    o[GROW_DATA] = fresh;
  }
  uint8_t* d = arrayData(handleToPointer(o[GROW_DATA]));
  // memmove is needed because the ranges overlap. Example: length 5, index 2 and n 3 move elements
  // 2 to 4 up to 5 to 7.
  if (index < length) std::memmove(d + size_t(index + n) * size, d + size_t(index) * size, size_t(length - index) * size);
  o[GROW_LENGTH] = uint32_t(length + n);
  return index;
}

int32_t byteArrayMakeRoom(ObjHandle byteArray, int32_t index, int32_t n) {
  return makeRoom(byteArray, index, n, TYPE_BYTE, false);
}

int32_t intArrayMakeRoom(ObjHandle intArray, int32_t index, int32_t n) {
  return makeRoom(intArray, index, n, TYPE_INT, true);
}

// Size bands: -1 and 0 to 63 take 1 byte, up to 0x3FFF take 2, up to 0x3FFFFF take 3, up to
// 0x1FFFFFFF take 4. Anything else, including every value below -1, takes 5.
int compactIntSize(int32_t v) {
  if (v < -1 || v > 0x1FFFFFFF) return 5;
  if (v <= 63) return 1;
  if (v <= 0x3FFF) return 2;
  if (v >= 0x400000) return 4;
  return 3;
}

// The top bits of the first byte mark the length, and the value follows high byte first. Example:
// 300 encodes as 0x41 0x2C, and -1 encodes as the single byte 0xFF.
int compactIntEncode(int32_t v, uint8_t* out) {
  uint32_t u = uint32_t(v);
  switch (compactIntSize(v)) {
    case 1:
      out[0] = uint8_t(u);
      return 1;
    case 2:
      out[0] = uint8_t(0x40 | (u >> 8));
      out[1] = uint8_t(u);
      return 2;
    case 3:
      out[0] = uint8_t(0x80 | (u >> 16));
      out[1] = uint8_t(u >> 8);
      out[2] = uint8_t(u);
      return 3;
    case 4:
      out[0] = uint8_t(0xC0 | (u >> 24));
      out[1] = uint8_t(u >> 16);
      out[2] = uint8_t(u >> 8);
      out[3] = uint8_t(u);
      return 4;
    default:
      out[0] = 0xE0;
      out[1] = uint8_t(u >> 24);
      out[2] = uint8_t(u >> 16);
      out[3] = uint8_t(u >> 8);
      out[4] = uint8_t(u);
      return 5;
  }
}

// Appends at the end. With byte elements the returned index is the byte offset, and the data
// address is read only after the array may have grown.
bool compactIntAppend(ObjHandle byteArray, int32_t v) {
  uint8_t bytes[5];
  int n = compactIntEncode(v, bytes);
  int32_t at = byteArrayMakeRoom(byteArray, -1, n);
  if (at < 0) return false;
  std::memcpy(arrayData(handleToPointer(handleToPointer(byteArray)[GROW_DATA])) + at, bytes, size_t(n));
  return true;
}

bool compactIntRead(const uint8_t* data, int32_t length, int32_t* pos, int32_t* value) {
  int32_t p = *pos;
  if (!data || p < 0 || p >= length) return false;
  uint8_t b = data[p];
  // The first byte picks the length. 0x00 to 0x3F and 0xFF are single bytes, so 0xFF reads back as
  // -1 through the sign extension below.
  int n = (b >= 0x40 && b <= 0x7F) ? 2 : (b >= 0x80 && b <= 0xBF) ? 3 : (b >= 0xC0 && b <= 0xDF) ? 4 : (b >= 0xE0 && b <= 0xFE) ? 5 : 1;
  if (int64_t(p) + n > length) return false;
  const uint8_t* d = data + p;
  uint32_t v;
  switch (n) {
    case 1: v = uint32_t(int32_t(int8_t(b))); break;
    case 2: v = (uint32_t(b & 0x3F) << 8) | d[1]; break;
    case 3: v = (uint32_t(b & 0x3F) << 16) | (uint32_t(d[1]) << 8) | d[2]; break;
    case 4: v = (uint32_t(b & 0x1F) << 24) | (uint32_t(d[1]) << 16) | (uint32_t(d[2]) << 8) | d[3]; break;
    default: v = (uint32_t(d[1]) << 24) | (uint32_t(d[2]) << 16) | (uint32_t(d[3]) << 8) | d[4]; break;
  }
  *value = int32_t(v);
  *pos = p + n;
  return true;
}
