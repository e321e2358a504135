// Helpers shared by the java/lang, zub/sys and zub/reflect natives.
#include "vm/natives/lang/lang_util.h"

#include <cstring>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/startup/core_classes.h"

// out is cleared first, so it is empty on every return that copies nothing, including the false
// one for a text that is too long.
bool langStringToWide(ObjHandle s, WString* out, int32_t maxChars) {
  out->clear();
  if (!s) return true;
  int32_t n = stringLength(s);
  if (maxChars >= 0 && n > maxChars) return false;
  const char16_t* chars = stringChars(s);
  if (chars && n > 0) out->assign(chars, size_t(n));
  return true;
}

ObjHandle langNewString(const WString& text) {
  return newString(int32_t(text.size()), text.data(), nullptr);
}

ObjHandle langNewAsciiString(const char* text) {
  // text must be non-null and nul-terminated, because its length comes from strlen.
  return newStringFromBytes(int32_t(std::strlen(text)), reinterpret_cast<const uint8_t*>(text));
}

ClassRec* langClassNamed(const char* name) {
  return findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0);
}

bool langIsInstanceOfClass(ObjHandle h, ClassRec* cls) {
  if (!h || !cls || !isHandle(h)) return false;
  const uint32_t* p = handleToPointer(h);
  // An array counts as an instance only of the classes that isArraySupertype accepts.
  if (isArrayBlock(p)) return isArraySupertype(cls);
  return isAssignable(classOf(p), cls);
}

bool langIsInstanceOf(ObjHandle h, const char* className) {
  if (!h || !isHandle(h)) return false;
  // An unknown class name gives a null class, and so false.
  return langIsInstanceOfClass(h, langClassNamed(className));
}

bool langIsArray(ObjHandle h) { return h && isHandle(h) && isArrayBlock(handleToPointer(h)); }

// A new String[] of the texts; null when it cannot be allocated.
ObjHandle langStringArray(const std::vector<WString>& texts) {
  int32_t n = int32_t(texts.size());
  ObjHandle arr = newObjectArray(coreClasses.string, n);
  // The array stays referenced while each string is allocated, and its address is re-read for
  // every store.
  if (!arr || pushNativeRef(arr) < 0) return 0;
  for (int32_t i = 0; i < n; i++) {
    ObjHandle s = langNewString(texts[size_t(i)]);
    if (!s) {
      // On failure the reference is dropped and 0 returned, abandoning the partly filled array.
      popNativeRef();
      return 0;
    }
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)))[i] = s;
  }
  popNativeRef();
  return arr;
}
