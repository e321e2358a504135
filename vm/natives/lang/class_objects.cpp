// Making java/lang/Class objects for classes, array types and primitive
// types (one per class or type, kept as collector roots), and the
// class-loading runtime entries built on them.
#include "vm/natives/lang/class_objects.h"

#include <string>
#include <unordered_map>

#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/lang_util.h"

std::string langClassName(const ClassRec* cls) {
  uint32_t n = 0;
  const uint8_t* name = className(cls, &n);
  return std::string(reinterpret_cast<const char*>(name), n);
}

std::string langArrayDescriptor(const uint32_t* a) {
  std::string d = "[";
  switch (a[1]) {
    case TYPE_OBJECT: {
      const ClassRec* element = reinterpret_cast<const ClassRec*>(uintptr_t(a[3]));
      d += element ? "L" + langClassName(element) + ";" : "Ljava/lang/Object;";
      break;
    }
    case TYPE_ARRAY: {
      const char* element = reinterpret_cast<const char*>(uintptr_t(a[3]));
      d += element ? element : "[Ljava/lang/Object;";
      break;
    }
    default: {
      char letter = letterForTypeCode(a[1]);
      d += letter ? letter : '?';
    }
  }
  return d;
}

// A new Class object with its three words; the type text is pinned while
// the object is made.
static ObjHandle makeClassObject(ClassRec* record, const std::string& typeText, ObjHandle loader) {
  ClassRec* classClass = langClassNamed("java/lang/Class");
  if (!classClass) return 0;
  ObjHandle text = newStringFromUtf8(int32_t(typeText.size()), reinterpret_cast<const uint8_t*>(typeText.data()));
  if (!text || pushNativeRef(text) < 0) return 0;
  ObjHandle obj = newObject(classClass);
  popNativeRef();
  if (!obj) return 0;
  uint32_t* w = handleToPointer(obj);
  w[1] = record ? uint32_t(uintptr_t(record)) : 0;
  w[2] = text;
  w[3] = loader;
  return obj;
}

namespace {

// The kept Class objects: by class record, and by type text for array and
// primitive types. Both are roots for the collector.
std::unordered_map<const ClassRec*, ObjHandle> classObjects;
std::unordered_map<std::string, ObjHandle> typeObjects;

void scanClassObjects(RootVisitFn visit) {
  for (const auto& [cls, h] : classObjects) visit(h);
  for (const auto& [text, h] : typeObjects) visit(h);
}

}  // namespace

void langResetClassObjects() {
  classObjects.clear();
  typeObjects.clear();
  addRootScanner(scanClassObjects);
}

ObjHandle langClassObject(ClassRec* cls) {
  if (!cls) return 0;
  ObjHandle loader = classLoaderOf(cls);
  if (loader) return makeClassObject(cls, "L" + langClassName(cls) + ";", loader);
  auto it = classObjects.find(cls);
  if (it != classObjects.end()) return it->second;
  ObjHandle obj = makeClassObject(cls, "L" + langClassName(cls) + ";", 0);
  if (obj) classObjects[cls] = obj;
  return obj;
}

ObjHandle langTypeClassObject(const char* typeText, uint32_t length) {
  std::string text(typeText, length);
  auto it = typeObjects.find(text);
  if (it != typeObjects.end()) return it->second;
  ObjHandle obj = makeClassObject(nullptr, text, 0);
  if (obj) typeObjects[text] = obj;
  return obj;
}

ClassRec* langClassOfClassObject(ObjHandle classObject) {
  if (!langIsInstanceOf(classObject, "java/lang/Class")) return nullptr;
  return reinterpret_cast<ClassRec*>(uintptr_t(handleToPointer(classObject)[1]));
}

ObjHandle langArrayClassObject(const uint8_t* name, uint32_t length) {
  return langTypeClassObject(reinterpret_cast<const char*>(name), length);
}

static bool wiredStringBytes(ObjHandle s, std::string* out) {
  if (!s) return false;
  int32_t n = stringLength(s);
  const char16_t* c = stringChars(s);
  out->assign(size_t(n), '\0');
  for (int32_t i = 0; i < n; i++) (*out)[size_t(i)] = char(c[i] & 0xFF);
  return true;
}

static bool wiredByteArrayBytes(ObjHandle arr, const uint8_t** bytes, int32_t* length) {
  if (!langIsArray(arr)) return false;
  uint32_t* a = handleToPointer(arr);
  if (a[1] != TYPE_BYTE && a[1] != TYPE_BOOLEAN) return false;
  *bytes = arrayData(a);
  *length = arrayLength(a);
  return true;
}

static void wiredSetFirstField(ObjHandle obj, uint32_t value) {
  if (obj && isHandle(obj)) handleToPointer(obj)[1] = value;
}

static void wiredThrow(const char* cls, const char* msg) { throwByName(cls, msg); }

void langWireClassRuntime() {
  // Exceptions raised while classes load become the interpreter's pending
  // exception, so natives that look classes up see and clear them.
  classRuntime.throwByName = wiredThrow;
  classRuntime.exceptionPending = exceptionPending;
  classRuntime.clearException = clearPendingException;
  classRuntime.classObjectOf = langClassObject;
  classRuntime.arrayClassObject = langArrayClassObject;
  classRuntime.stringBytes = wiredStringBytes;
  classRuntime.byteArrayBytes = wiredByteArrayBytes;
  classRuntime.setFirstField = wiredSetFirstField;
}
