// Class.forName, ClassLoader.defineClass and ClassLoader.nativeCreate.
#include "vm/classes/class_natives.h"

#include <string>
#include <vector>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_runtime.h"

// Head of the loader list. Each new loader is pushed on the front, and its first field holds the
// previous head, so the list runs through the loader objects themselves.
ObjHandle loaderListHead = 0;

// Dotted names become slash names before lookup, so "java.lang.String" is looked up as
// "java/lang/String". An array result is built from the whole converted name, and any other lookup
// result returns 0.
ObjHandle classForName(ObjHandle name) {
  std::string text;
  // A missing string hook is treated like a null name and throws NullPointerException.
  if (!classRuntime.stringBytes || !classRuntime.stringBytes(name, &text)) {
    classThrow("java/lang/NullPointerException", nullptr);
    return 0;
  }
  for (char& c : text)
    if (c == '.') c = '/';
  ClassRec* found;
  auto bytes = reinterpret_cast<const uint8_t*>(text.data());
  switch (forNameLookup(bytes, uint32_t(text.size()), &found)) {
    case FORNAME_CLASS:
      return classRuntime.classObjectOf ? classRuntime.classObjectOf(found) : 0;
    case FORNAME_ARRAY:
      return classRuntime.arrayClassObject ? classRuntime.arrayClassObject(bytes, uint32_t(text.size())) : 0;
    default:
      return 0;
  }
}

// A null or unreadable name or array throws NullPointerException before the range is checked.
ObjHandle classLoaderDefineClass(ObjHandle loader, ObjHandle name, ObjHandle array, int32_t offset, int32_t length) {
  std::string text;
  const uint8_t* bytes = nullptr;
  int32_t arrayLength = 0;
  bool haveName = name && classRuntime.stringBytes && classRuntime.stringBytes(name, &text);
  bool haveBytes = array && classRuntime.byteArrayBytes && classRuntime.byteArrayBytes(array, &bytes, &arrayLength);
  if (!haveName || !haveBytes) {
    classThrow("java/lang/NullPointerException", nullptr);
    return 0;
  }
  for (char& c : text)
    if (c == '.') c = '/';
  // The definer's first allocation may run the collector and move the
  // array, so its bytes are taken out first (after the range check).
  if (offset < 0 || length < 0 || offset > arrayLength || length > arrayLength - offset) {
    // The test compares length with arrayLength - offset instead of adding offset + length, so
    // large int32 values cannot overflow. For example, offset 4 and length 7 on a 10-byte array
    // fails because 7 > 6.
    classThrow("java/lang/ArrayIndexOutOfBoundsException", nullptr);
    return 0;
  }
  std::vector<uint8_t> copy(bytes + offset, bytes + offset + length);
  // The data() of an empty vector may be null, so a zero-length definition passes the address of a
  // static zero byte with length 0.
  static const uint8_t kNone = 0;
  ClassRec* c = defineClassForLoader(loader, reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()),
                                     copy.empty() ? &kNone : copy.data(), length, 0, length);
  if (!c) return 0;
  return classRuntime.classObjectOf ? classRuntime.classObjectOf(c) : 0;
}

// A null loader is ignored. Otherwise the loader becomes the new head of the list.
void classLoaderNativeCreate(ObjHandle loader) {
  if (!loader) return;
  if (classRuntime.setFirstField) classRuntime.setFirstField(loader, loaderListHead);
  loaderListHead = loader;
}
