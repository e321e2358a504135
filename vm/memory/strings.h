// Strings between native code and the class library: java/lang/String
// objects (word 1 = their char[]; a string's length is its array's length)
// built from and converted to modified UTF-8 or one byte per character.
#pragma once
#include <cstddef>
#include <cstdint>

#include "vm/classes/class_model.h"

// A growable byte buffer owned by native code (free `data` with free()).
struct ByteBuffer {
  uint8_t* data = nullptr;
  uint32_t length = 0;    // bytes in use, not counting the trailing 0
  uint32_t capacity = 0;  // bytes allocated
};

// ---- Modified UTF-8 ----

// Characters that decoding `length` bytes yields. A lead byte whose sequence
// is cut off by the end of the bytes yields one character and consumes what
// is left; nothing past `length` is ever read.
int32_t utf8CharCount(const uint8_t* bytes, int32_t length);
// Decodes into out (utf8CharCount characters). Stray bytes (continuation
// bytes out of place, 0xF0 and above) and cut-off sequences yield 0.
void utf8Decode(const uint8_t* bytes, int32_t length, char16_t* out);
// Bytes that encoding the characters takes (U+0000 takes two).
uint64_t utf8EncodedLength(const char16_t* chars, int32_t count);
// Encodes into out (utf8EncodedLength bytes); returns the bytes written.
uint32_t utf8Encode(const char16_t* chars, int32_t count, uint8_t* out);

// ---- String objects ----

// A new String of count characters (negative counts as 0), copied from src
// when given; *outChars, when asked, receives the address of its first
// character (valid until the next allocation). 0 when memory runs out.
ObjHandle newString(int32_t count, const char16_t* src, char16_t** outChars);
// A new String from modified UTF-8 bytes.
ObjHandle newStringFromUtf8(int32_t length, const uint8_t* bytes);
// A new String with one character per byte (ISO 8859-1).
ObjHandle newStringFromBytes(int32_t length, const uint8_t* bytes);
// A new String with a copy of s's characters; null gives null and length 0.
ObjHandle copyString(ObjHandle s, int32_t* lengthOut);
// Replaces, in place, every character `from` by `to`; returns s.
ObjHandle replaceStringChar(ObjHandle s, char16_t from, char16_t to);
// The char[] of a String (0 for null or when it has none).
ObjHandle stringArray(ObjHandle s);
// Characters of a String (0 for null or when it has no array).
int32_t stringLength(ObjHandle s);
// Address of the first character (valid until the next allocation), null
// when the string has no array.
char16_t* stringChars(ObjHandle s);

constexpr int STRING_BYTES_TERMINATE = 1;  // append a 0 byte
constexpr int STRING_BYTES_SHARED = 2;     // short results may use the shared buffer
// One byte per character (the low 8 bits). With STRING_BYTES_SHARED a result
// whose byte count with a terminator is below 256 goes to one shared static
// buffer; anything else is allocated and must be released with
// freeStringBytes (which ignores the shared buffer). Null string: an empty
// text. Null only when memory runs out.
char* stringToBytes(ObjHandle s, int flags, int32_t* lengthOut);
// Releases a stringToBytes result unless it is the shared buffer.
void freeStringBytes(char* bytes);
// Encodes s as modified UTF-8 into buf (after its contents when appending,
// else from its start), followed by a 0 byte that is not counted. A null buf
// means the shared buffer, valid until the next conversion. Returns the
// buffer's data (null when memory runs out) and the bytes this call wrote.
uint8_t* stringToUtf8(ObjHandle s, ByteBuffer* buf, bool append, uint32_t* writtenOut);
// Frees the shared conversion buffers (teardown).
void releaseStringBuffers();
