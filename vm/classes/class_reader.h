// The class definer: turns a class file or a pooled class record into a
// linked, initialised ClassRec.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Defines a class under the requested name ('/' separated) for a loader
// (0: none) from `length` bytes at `image` (copied first when `copy` is set),
// with the string table that compact Utf8 references index (or null). The
// pooled form is accepted only for records of the active pool being defined
// by getPooledClass. Returns null with an exception pending (or a fatal error
// recorded) on failure, after removing the class from its table again.
ClassRec* defineClassImage(const uint8_t* name, uint32_t nameLength, ObjHandle loader, const uint8_t* image,
                           uint32_t length, bool copy, const StringTable* strings);

// Raises java/lang/ClassFormatError with "<name> - <what>".
void throwClassFormat(const uint8_t* name, uint32_t nameLength, const char* what);

// A bounds-checked reader over an image: every read past `length` sets `bad`
// and yields zeros.
struct ImageCursor {
  const uint8_t* base;
  uint32_t length;
  uint32_t pos;
  bool bad;

  bool has(uint64_t n) const { return !bad && uint64_t(pos) + n <= length; }
  uint8_t u8() {
    if (!has(1)) return bad = true, 0;
    return base[pos++];
  }
  uint16_t u16() {
    if (!has(2)) return bad = true, 0;
    uint16_t v = loadBE16(base + pos);
    pos += 2;
    return v;
  }
  uint32_t u32() {
    if (!has(4)) return bad = true, 0;
    uint32_t v = loadBE32(base + pos);
    pos += 4;
    return v;
  }
  uint16_t le16() {
    if (!has(2)) return bad = true, 0;
    uint16_t v = loadLE16(base + pos);
    pos += 2;
    return v;
  }
  uint32_t le32() {
    if (!has(4)) return bad = true, 0;
    uint32_t v = loadLE32(base + pos);
    pos += 4;
    return v;
  }
  void skip(uint64_t n) {
    if (!has(n)) bad = true;
    else pos += uint32_t(n);
  }
  const uint8_t* here() const { return base + pos; }
};
