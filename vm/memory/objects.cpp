// Instances and arrays: their sizes, the type codes of array elements, and
// the operations that create them on top of the core allocator.
#include <cstring>

#include "platform/memory.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"

// Gives the bytes per element for each type code. Unknown codes give 0, so such an array takes
// only its header.
uint32_t elementSize(uint32_t typeCode) {
  switch (typeCode) {
    case TYPE_OBJECT: case TYPE_ARRAY: case TYPE_FLOAT: case TYPE_INT: return 4;
    case TYPE_BOOLEAN: case TYPE_BYTE: return 1;
    case TYPE_CHAR: case TYPE_SHORT: return 2;
    case TYPE_DOUBLE: case TYPE_LONG: return 8;
    default: return 0;
  }
}

// Maps the first letter of a descriptor to a type code; any other letter gives 0.
uint32_t typeCodeForLetter(char letter) {
  switch (letter) {
    case 'L': return TYPE_OBJECT;
    case '[': return TYPE_ARRAY;
    case 'Z': return TYPE_BOOLEAN;
    case 'C': return TYPE_CHAR;
    case 'F': return TYPE_FLOAT;
    case 'D': return TYPE_DOUBLE;
    case 'B': return TYPE_BYTE;
    case 'S': return TYPE_SHORT;
    case 'I': return TYPE_INT;
    case 'J': return TYPE_LONG;
    default: return 0;
  }
}

// The table is indexed by type code. Codes with a 0 entry, and codes past the end of the table,
// have no letter.
char letterForTypeCode(uint32_t typeCode) {
  static const char letters[] = {0, 'L', '[', 0, 'Z', 'C', 'F', 'D', 'B', 'S', 'I', 'J'};
  return typeCode < sizeof letters ? letters[typeCode] : 0;
}

// A negative length counts as 0. The size is computed in 64 bits so that length * 8 cannot
// overflow, then rounded up to a multiple of 4; for example, five booleans add 5 bytes to the
// header before rounding.
uint64_t arrayStorageSize(uint32_t typeCode, int64_t length) {
  if (length < 0) length = 0;
  uint64_t bytes = ARRAY_HEADER_BYTES + uint64_t(length) * elementSize(typeCode);
  return (bytes + 3) & ~uint64_t(3);
}

// Arrays are sized from their header words (type code and length). Instances take one class word
// plus instanceWords.
uint32_t objectStorageSize(const uint32_t* obj) {
  if (isArrayBlock(obj)) return uint32_t(arrayStorageSize(obj[1], int32_t(obj[2])));
  return 4u * (classOf(obj)->instanceWords + 1u);
}

ObjHandle newObject(const ClassRec* cls) {
  // Abstract classes and interfaces give 0 without allocating.
  if (!cls || (cls->accessFlags & (ACC_ABSTRACT | ACC_INTERFACE))) return 0;
  bool isOom = cls == memRuntime.outOfMemoryErrorClass;
  // The flag marks the OutOfMemoryError allocation itself, the instance size whose reserve
  // registerCoreClasses measured.
  ObjHandle h = allocStorage(4 * (int64_t(cls->instanceWords) + 1), isOom);
  if (!h) return 0;
  handleToPointer(h)[0] = platAddressWord(cls);
  // Throwables record their stack trace when created. The OutOfMemoryError is excluded because it
  // is made when memory is already short.
  if ((cls->classFlags & CLASSFLAG_THROWABLE) && !isOom && memRuntime.recordStackTrace)
    memRuntime.recordStackTrace(h);
  return h;
}

ObjHandle newArray(uint32_t typeCode, int32_t length) {
  if (length < 0) return 0;
  ObjHandle h = allocStorage(int64_t(arrayStorageSize(typeCode, length)), false);
  if (!h) return 0;
  uint32_t* p = handleToPointer(h);
  // Word 1 holds the element type code and word 2 the length. Elements begin at word 4.
  p[1] = typeCode;
  p[2] = uint32_t(length);
  return h;
}

ObjHandle newObjectArray(const ClassRec* elementClass, int32_t length) {
  if (!elementClass) return 0;
  ObjHandle h = newArray(TYPE_OBJECT, length);
  // For reference arrays, word 3 holds the element class address.
  if (h) handleToPointer(h)[3] = platAddressWord(elementClass);
  return h;
}

ObjHandle newArrayByDescriptor(const char* descriptor, int descriptorLength, int32_t length) {
  // A missing or empty descriptor gives an array with type code 0, whose elements take no bytes.
  if (!descriptor || descriptorLength <= 0) return newArray(0, length);
  if (descriptor[0] == 'L') {
    // The class name runs from after the "L" to the ";" (or the text's end).
    int end = 1;
    while (end < descriptorLength && descriptor[end] != ';') end++;
    if (!memRuntime.findClassByName) return 0;
    // For "Ljava/lang/String;", end stops at the ';' (index 17), so the name passed is
    // "java/lang/String" with 16 characters.
    ClassRec* cls = memRuntime.findClassByName(descriptor + 1, end - 1);
    if (!cls) return 0;
    return newObjectArray(cls, length);
  }
  return newArray(typeCodeForLetter(descriptor[0]), length);
}

ObjHandle newArrayOfArrays(const char* elementDescriptor, int descriptorLength, int32_t length) {
  if (length < 0) return 0;
  // Word 3 of an array of arrays holds the interned element descriptor. If interning fails,
  // OutOfMemoryError is raised before anything is allocated.
  const char* interned = internDescriptor(elementDescriptor, descriptorLength);
  if (!interned) {
    memThrow("java/lang/OutOfMemoryError", nullptr);
    return 0;
  }
  ObjHandle h = newArray(TYPE_ARRAY, length);
  if (h) handleToPointer(h)[3] = platAddressWord(interned);
  return h;
}
