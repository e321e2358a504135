// Which class a name denotes: the search order (loaded, pooled, containers,
// class path, the application's class loader), constant-pool class
// references, and the cores of the forName and defineClass natives.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Longest class name looked up as a file (name + ".class" fits 128 bytes).
constexpr uint32_t MAX_CLASS_FILE_NAME = 122;

// The class of that name, or null (never throws by itself; a definition it
// runs may leave an exception pending).
ClassRec* findClass(const uint8_t* name, uint32_t length, ObjHandle loader);
// findClass without a loader; throws java/lang/NoClassDefFoundError when
// nothing is found (silently fails for java/lang/Object).
ClassRec* loadClassOrThrow(const uint8_t* name, uint32_t length);
inline ClassRec* loadClassOrThrow(const char* name) {
  uint32_t n = 0;
  while (name[n]) n++;
  return loadClassOrThrow(reinterpret_cast<const uint8_t*>(name), n);
}
// The class a Class entry of cls names (cached), or null; throws
// java/lang/NoClassDefFoundError when a named class is not found.
ClassRec* resolveClassRef(ClassRec* cls, uint32_t cpIndex);
// Class-file bytes for a name from the containers, then the class path; null
// when there are none. `stringTable` is the container's _UtfPool_ or null.
const uint8_t* classFileBytes(const uint8_t* name, uint32_t length, uint32_t* byteLength,
                              const StringTable** stringTable);

// What forName finds for a name in internal form ('/' separated).
enum ForNameResult {
  FORNAME_CLASS,      // *found is the class
  FORNAME_ARRAY,      // an array class: a class object without a ClassRec
  FORNAME_NOT_FOUND,  // java/lang/ClassNotFoundException (already thrown)
};
// The lookup behind Class.forName: `name` is the text with '.' already
// turned into '/'. Throws java/lang/ClassNotFoundException itself.
ForNameResult forNameLookup(const uint8_t* name, uint32_t length, ClassRec** found);

// The core of ClassLoader.defineClass: range checks (without overflow), then
// defines bytes[offset, offset + length) for the loader under the name
// (internal form). Null with an exception pending on failure.
ClassRec* defineClassForLoader(ObjHandle loader, const uint8_t* name, uint32_t nameLength,
                               const uint8_t* arrayBytes, int32_t arrayLength, int32_t offset, int32_t length);
