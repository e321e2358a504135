// The growable arrays that natives fill (zub/util/ByteArray: data, length;
// zub/util/IntArray: data, length, growSize) and the compact integer
// encoding written into and read from byte data (1 to 5 bytes per value).
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Makes room for n new elements at index (-1: at the end) of a ByteArray or
// IntArray object: grows `data` when it is too short (IntArray: by
// max(n, growSize or length + 1, capped at 100000); ByteArray: by
// max(n, length + 1)), raises `length` by n and moves the elements from the
// index up. Returns the element index where the caller writes the n new
// elements, or -1 with an exception pending (OutOfMemoryError, or
// ArrayIndexOutOfBoundsException for an index outside 0..length or an
// inconsistent length) and the object unchanged.
int32_t byteArrayMakeRoom(ObjHandle byteArray, int32_t index, int32_t n);
int32_t intArrayMakeRoom(ObjHandle intArray, int32_t index, int32_t n);

// Bytes the compact encoding of v takes (1 to 5).
int compactIntSize(int32_t v);
// Writes the compact encoding of v into out (compactIntSize(v) bytes).
int compactIntEncode(int32_t v, uint8_t* out);
// Appends the compact encoding of v to a ByteArray; false with an exception
// pending when it cannot grow.
bool compactIntAppend(ObjHandle byteArray, int32_t v);
// Reads one value from data[*pos .. length); false without moving *pos
// when the encoding runs past the end.
bool compactIntRead(const uint8_t* data, int32_t length, int32_t* pos, int32_t* value);
