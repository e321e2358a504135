// java/lang/Class objects, made fresh whenever one is asked for (Class
// objects compare by their type text), and the natives of the six methods
// that array receivers answer: toString, getClass, finalize, equals,
// hashCode and clone.
#include "vm/exec/class_objects.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/memory.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"

namespace {

// Looks java/lang/Class up by its 15-byte name on each call.
ClassRec* classClass() {
  return findClass(reinterpret_cast<const uint8_t*>("java/lang/Class"), 15, 0);
}

// A Class object with its three words; the type text is made first and
// pinned while the object is allocated.
ObjHandle makeClassObject(uint32_t record, const std::string& typeText, ObjHandle loader) {
  ClassRec* cc = classClass();
  // Words 1 to 3 are written below, so a class with fewer instance words gives no object.
  if (!cc || cc->instanceWords < 3) return 0;
  ObjHandle text = newStringFromUtf8(int32_t(typeText.size()), reinterpret_cast<const uint8_t*>(typeText.data()));
  // When pinning fails, nothing has been pushed, so 0 is returned without a pop.
  if (!text || pushNativeRef(text) != 0) return 0;
  // A null loader needs no pin, and loaderPinned records whether a pop is owed.
  bool loaderPinned = loader && pushNativeRef(loader) == 0;
  ObjHandle obj = newObject(cc);
  if (obj) {
    uint32_t* p = handleToPointer(obj);
    p[1] = record;
    p[2] = text;
    p[3] = loader;
  }
  // Pops in reverse order of the pushes: the loader first, then the text.
  if (loaderPinned) popNativeRef();
  popNativeRef();
  return obj;
}

}  // namespace

ObjHandle classObjectOf(ClassRec* cls) {
  if (!cls) return 0;
  uint32_t n;
  const uint8_t* name = className(cls, &n);
  // For example, java/lang/String gives the text "Ljava/lang/String;".
  std::string text = "L";
  text.append(reinterpret_cast<const char*>(name), n);
  text += ";";
  return makeClassObject(platAddressWord(cls), text, classLoaderOf(cls));
}

ObjHandle arrayClassObject(const uint8_t* name, uint32_t length) {
  // The record word and the loader are both 0, and the text is the name exactly as given.
  return makeClassObject(0, std::string(reinterpret_cast<const char*>(name), length), 0);
}

// ---- the array methods ----

static Var* arrayToString(Var* result, Var* args) {
  std::string text = arrayDescriptor(handleToPointer(args[0]));
  for (char& c : text)
    if (c == '/') c = '.';
  char at[16];
  // For example, "[Ljava/lang/String;" becomes "[Ljava.lang.String;" followed by "@" and the
  // handle in decimal; 16 bytes hold "@", ten digits and the terminator.
  std::snprintf(at, sizeof at, "@%u", args[0]);
  text += at;
  *result = newStringFromBytes(int32_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
  return result;
}

static Var* arrayGetClass(Var* result, Var* args) {
  std::string text = arrayDescriptor(handleToPointer(args[0]));
  *result = arrayClassObject(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()));
  return result;
}

static Var* arrayFinalize(Var* result, Var*) {
  *result = 0;
  return result;
}

static Var* arrayEquals(Var* result, Var* args) {
  *result = args[0] == args[1] ? 1 : 0;
  return result;
}

static Var* arrayHashCode(Var* result, Var* args) {
  *result = args[0];
  return result;
}

static Var* arrayClone(Var* result, Var* args) {
  uint32_t* src = handleToPointer(args[0]);
  uint32_t code = src[1];
  int32_t length = arrayLength(src);
  ObjHandle copy = newArray(code, length);
  if (copy) {
    // The pointer is taken again after newArray rather than kept across the allocation.
    src = handleToPointer(args[0]);
    uint32_t* dst = handleToPointer(copy);
    dst[3] = src[3];
    // Bytes copied are element size times length: an element size of 4 and a length of 5 copy 20
    // bytes.
    std::memcpy(arrayData(dst), arrayData(src), size_t(elementSize(code)) * uint32_t(length));
  }
  *result = copy;
  return result;
}

void bindArrayMethods() {
  // The lookup prepares the records' shapes and flags on first use.
  lookupMethod(nullptr, "hashCode", "()I", true, nullptr);
  static const struct {
    const char* text;
    NativeFunc fn;
  } natives[] = {{"toString()Ljava/lang/String;", arrayToString}, {"getClass()Ljava/lang/Class;", arrayGetClass},
                 {"finalize()V", arrayFinalize},                  {"equals(Ljava/lang/Object;)Z", arrayEquals},
                 {"hashCode()I", arrayHashCode},                  {"clone()Ljava/lang/Object;", arrayClone}};
  // Each array method whose name-and-descriptor text matches a native gets that function as its
  // code; any other keeps the code it had.
  for (ArrayMethod& a : arrayMethods)
    for (const auto& n : natives)
      if (std::strcmp(a.text, n.text) == 0) a.method.code = reinterpret_cast<const uint8_t*>(n.fn);
}
