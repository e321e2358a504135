// Small helpers shared by the file and stream natives: object fields by word
// position, paths of String objects, byte-array range checks and the error
// text kept in an Errorable's `error` field.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"

// Word of field slot s of an object (word s + 1). h must be a live object.
inline uint32_t& ioField(ObjHandle h, int slot) { return handleToPointer(h)[slot + 1]; }

// The characters of a String as a wide path, followed by suffix; when the
// path ends with '/', ':' or '\' and the suffix begins with '\' or '/', the
// suffix's first character is dropped. False for a null string and for one
// holding a NUL character (it would name another file to the host).
bool ioStringToPath(ObjHandle s, const char16_t* suffix, WString* out);
// The characters of a String as they are (NULs included); false for null.
bool ioStringText(ObjHandle s, WString* out);
// Whether a String holds a NUL character (false for null).
bool ioStringHasNul(ObjHandle s);
// For the natives that open a file: a path with a NUL character raises
// java/io/FileNotFoundException "Invalid file path" (true), as Java does.
bool ioRefuseInvalidPath(ObjHandle s);

// Whether h is a byte array (null and other objects are not).
bool ioIsByteArray(ObjHandle h);
// Whether [offset, offset + count) lies inside an array of length; computed
// in 64 bits so no sum can wrap; negative offsets and counts never fit.
inline bool ioRangeFits(int64_t offset, int64_t count, int64_t length) {
  return offset >= 0 && count >= 0 && offset + count <= length;
}

// Stores in the object's `error` field (slot 0 of an Errorable) the prefix
// followed by the host's text for the error code, or by fallback when the
// host has none. Nothing is stored when the string cannot be created.
void ioSetErrorText(ObjHandle obj, const char* prefix, int code, const char* fallback);
// Stores a fixed text in the `error` field.
void ioSetError(ObjHandle obj, const char* text);
