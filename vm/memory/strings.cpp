// String objects and the text conversions of the VM: modified UTF-8 in both
// directions and one byte per character.
#include "vm/memory/strings.h"

#include <cstdlib>
#include <cstring>

#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"

namespace {

// This is the result buffer for stringToBytes with STRING_BYTES_SHARED, when the text plus
// terminator fits in 256 bytes.
char sharedBytes[256];
// This is returned for empty, unterminated results so that no allocation is needed;
// freeStringBytes recognises it.
char emptyText[1];
// This is the buffer stringToUtf8 uses when the caller passes none; releaseStringBuffers frees it.
ByteBuffer sharedUtf8;

// Bytes a lead byte announces (1 for anything that is not a lead byte).
inline int sequenceLength(uint8_t b) {
  // 110xxxxx starts 2 bytes and 1110xxxx starts 3. ASCII, continuation bytes and 0xF0 and above
  // all count as 1.
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  return 1;
}

}  // namespace

int32_t utf8CharCount(const uint8_t* bytes, int32_t length) {
  int32_t count = 0;
  for (int32_t i = 0; i < length; count++) {
    int n = sequenceLength(bytes[i]);
    // A cut-off sequence consumes the rest of the bytes. For example, 'A', 0xE0, 0x80 gives 'A'
    // and then one character for the cut-off 0xE0 sequence, so the count is 2.
    i += n <= length - i ? n : length - i;
  }
  return count;
}

void utf8Decode(const uint8_t* bytes, int32_t length, char16_t* out) {
  for (int32_t i = 0; i < length;) {
    uint8_t b = bytes[i];
    int n = sequenceLength(b);
    if (b < 0x80) {
      *out++ = b;
      i++;
    } else if (n > length - i) {  // cut off by the end of the bytes
      *out++ = 0;
      i = length;
    } else if (n == 2) {
      *out++ = char16_t(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
      i += 2;
    } else if (n == 3) {
      *out++ = char16_t(((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
      i += 3;
    } else {  // stray byte
      *out++ = 0;
      i++;
    }
  }
}

uint64_t utf8EncodedLength(const char16_t* chars, int32_t count) {
  uint64_t n = 0;
  for (int32_t i = 0; i < count; i++) {
    char16_t c = chars[i];
    // U+0000 falls into the two-byte case, so the output never contains a 0 byte. For example, 'A'
    // takes 1 byte, U+00E9 takes 2 and U+20AC takes 3.
    n += (c >= 1 && c <= 0x7F) ? 1 : c <= 0x7FF ? 2 : 3;
  }
  return n;
}

uint32_t utf8Encode(const char16_t* chars, int32_t count, uint8_t* out) {
  uint8_t* start = out;
  for (int32_t i = 0; i < count; i++) {
    char16_t c = chars[i];
    // A 0 character skips this branch and is written as 0xC0 0x80 by the next one.
    if (c >= 1 && c <= 0x7F) {
      *out++ = uint8_t(c);
    } else if (c <= 0x7FF) {
      *out++ = uint8_t(0xC0 | (c >> 6));
      *out++ = uint8_t(0x80 | (c & 0x3F));
    } else {
      *out++ = uint8_t(0xE0 | (c >> 12));
      *out++ = uint8_t(0x80 | ((c >> 6) & 0x3F));
      *out++ = uint8_t(0x80 | (c & 0x3F));
    }
  }
  return uint32_t(out - start);
}

ObjHandle stringArray(ObjHandle s) {
  if (!isHandle(s)) return 0;
  // Word 1 of a String holds its char[]; anything other than a live array handle counts as no
  // array.
  ObjHandle a = handleToPointer(s)[1];
  return isHandle(a) && isArrayBlock(handleToPointer(a)) ? a : 0;
}

int32_t stringLength(ObjHandle s) {
  ObjHandle a = stringArray(s);
  return a ? arrayLength(handleToPointer(a)) : 0;
}

char16_t* stringChars(ObjHandle s) {
  ObjHandle a = stringArray(s);
  return a ? reinterpret_cast<char16_t*>(arrayData(handleToPointer(a))) : nullptr;
}

ObjHandle newString(int32_t count, const char16_t* src, char16_t** outChars) {
  if (count < 0) count = 0;
  ObjHandle arr = newArray(TYPE_CHAR, count);
  if (!arr) return 0;
  // The char array is pinned while the String object is allocated, because that allocation may
  // collect. It is popped whether or not the allocation succeeded.
  if (pushNativeRef(arr) != 0) return 0;
  if (src && count) std::memcpy(arrayData(handleToPointer(arr)), src, size_t(count) * 2);
  ObjHandle s = newObject(memRuntime.stringClass);
  popNativeRef();
  if (!s) return 0;
  handleToPointer(s)[1] = arr;
  // The character address is taken after both allocations, so it stays valid for the caller until
  // the next one.
  if (outChars) *outChars = reinterpret_cast<char16_t*>(arrayData(handleToPointer(arr)));
  return s;
}

ObjHandle newStringFromUtf8(int32_t length, const uint8_t* bytes) {
  if (!bytes || length < 0) length = 0;
  char16_t* chars = nullptr;
  // The character count is computed first, so one allocation sizes the array and decoding then
  // fills it in place.
  ObjHandle s = newString(utf8CharCount(bytes, length), nullptr, &chars);
  if (s) utf8Decode(bytes, length, chars);
  return s;
}

ObjHandle newStringFromBytes(int32_t length, const uint8_t* bytes) {
  if (!bytes || length < 0) length = 0;
  char16_t* chars = nullptr;
  ObjHandle s = newString(length, nullptr, &chars);
  if (s)
    for (int32_t i = 0; i < length; i++) chars[i] = bytes[i];
  return s;
}

ObjHandle copyString(ObjHandle s, int32_t* lengthOut) {
  if (lengthOut) *lengthOut = 0;
  if (!isHandle(s)) return 0;
  int32_t n = stringLength(s);
  // s is pinned across the allocation of the copy so that its array survives.
  if (pushNativeRef(s) != 0) return 0;
  char16_t* dst = nullptr;
  ObjHandle copy = newString(n, nullptr, &dst);
  popNativeRef();
  if (!copy) return 0;
  const char16_t* src = stringChars(s);  // re-fetched: the allocation may have moved it
  if (src && n) std::memcpy(dst, src, size_t(n) * 2);
  if (lengthOut) *lengthOut = n;
  return copy;
}

ObjHandle replaceStringChar(ObjHandle s, char16_t from, char16_t to) {
  if (!s) return 0;
  int32_t n = stringLength(s);
  // No allocation happens here, so the character address stays valid throughout the loop.
  char16_t* c = stringChars(s);
  for (int32_t i = 0; i < n; i++)
    if (c[i] == from) c[i] = to;
  return s;
}

char* stringToBytes(ObjHandle s, int flags, int32_t* lengthOut) {
  int32_t n = stringLength(s);
  if (lengthOut) *lengthOut = n;
  char* out;
  // The terminator must fit too: 254 characters use the shared buffer, while 255 characters need
  // 256 bytes and are allocated.
  if ((flags & STRING_BYTES_SHARED) && n + 1 < 256) {
    out = sharedBytes;
  } else if (n == 0 && !(flags & STRING_BYTES_TERMINATE)) {
    return emptyText;
  } else {
    out = static_cast<char*>(nativeAlloc(size_t(n) + 1));
    if (!out) {
      if (lengthOut) *lengthOut = 0;
      return nullptr;
    }
  }
  const char16_t* c = stringChars(s);  // after nativeAlloc, which may have collected
  // The high byte is dropped: U+0141 becomes 0x41.
  for (int32_t i = 0; i < n; i++) out[i] = char(c[i] & 0xFF);
  if (flags & STRING_BYTES_TERMINATE) out[n] = 0;
  return out;
}

void freeStringBytes(char* bytes) {
  if (bytes && bytes != sharedBytes && bytes != emptyText) std::free(bytes);
}

uint8_t* stringToUtf8(ObjHandle s, ByteBuffer* buf, bool append, uint32_t* writtenOut) {
  if (writtenOut) *writtenOut = 0;
  if (!buf) buf = &sharedUtf8;
  // When appending, writing starts after the existing text; otherwise the buffer is overwritten
  // from 0.
  uint32_t start = append ? buf->length : 0;
  int32_t n = stringLength(s);
  uint64_t bytes = n ? utf8EncodedLength(stringChars(s), n) : 0;
  uint64_t needed = uint64_t(start) + bytes + 1;
  // needed includes the 0 byte. Sizes above 0xFFFFFFF0 are refused because capacity is 32 bits.
  if (needed > 0xFFFFFFF0u) return nullptr;
  if (needed > buf->capacity) {
    uint64_t cap = buf->capacity ? buf->capacity : 64;
    while (cap < needed) cap *= 2;
    // If doubling overshoots the limit, exactly `needed` bytes are allocated instead.
    if (cap > 0xFFFFFFF0u) cap = needed;
    auto* grown = static_cast<uint8_t*>(nativeAlloc(size_t(cap)));
    if (!grown) return nullptr;
    // Only the kept bytes are copied; when not appending, start is 0 and nothing is copied.
    if (start) std::memcpy(grown, buf->data, start);
    std::free(buf->data);
    buf->data = grown;
    buf->capacity = uint32_t(cap);
  }
  // Characters re-fetched after the allocation above, which may have collected.
  uint32_t written = n ? utf8Encode(stringChars(s), n, buf->data + start) : 0;
  buf->data[start + written] = 0;
  // length counts the encoded bytes but not the trailing 0.
  buf->length = start + written;
  if (writtenOut) *writtenOut = written;
  return buf->data;
}

void releaseStringBuffers() {
  std::free(sharedUtf8.data);
  sharedUtf8 = ByteBuffer();
}
