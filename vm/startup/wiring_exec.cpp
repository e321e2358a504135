// Start-up's view of the execution engine, and the services it lends to
// class loading (throwing, strings, class initialisation, natives, hooks,
// class objects, class loaders) and to object memory (throwing, stack
// traces, the exception roots, finalizers and finder calls).
#include <string>

#include "platform/memory.h"

#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/object.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/exec/native_table.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/memory/strings.h"
#include "vm/startup/errors.h"
#include "vm/startup/exec_wiring.h"
#include "vm/startup/subsystems.h"

namespace {

// Adapters that class loading reaches through classRuntime; the pending exception lives in interp,
// so clearing it simply zeroes that slot.
void classThrowByName(const char* cls, const char* msg) { throwByName(cls, msg); }
bool classPending() { return interp.pendingException != 0; }
void classClear() { interp.pendingException = 0; }

// The lengths are narrowed to int for recordVmError, so values above INT_MAX would not keep their
// size.
void classVmError(uint16_t code, const ClassRec* cls, const char* a, uint32_t aLength, const char* b,
                  uint32_t bLength) {
  recordVmError(code, cls, a, int(aLength), b, int(bLength));
}

ObjHandle classNewString(const uint8_t* bytes, uint32_t length) {
  return newStringFromUtf8(int32_t(length), bytes);
}

// The builtin lookup's answer is cast to the native function type class loading stores.
NativeFuncPtr classFindNative(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                              const uint8_t* desc, uint32_t descLength) {
  return reinterpret_cast<NativeFuncPtr>(findBuiltinNative(cls, clsLength, name, nameLength, desc, descLength));
}

// Calls a method of an object by name and descriptor (virtual lookup):
// false when the method does not exist.
bool callVirtual(ObjHandle obj, const char* name, const char* desc, const Var* args, int argCount, Var* result) {
  // A zero or non-handle receiver and any array answer false before lookup, so callers treat them
  // like a missing method.
  if (!obj || !isHandle(obj)) return false;
  uint32_t* p = handleToPointer(obj);
  if (isArrayBlock(p)) return false;
  ClassRec* declaring = nullptr;
  MethodRec* m = lookupMethod(classOf(p), name, desc, true, &declaring);
  if (!m) return false;
  // Runs in the class the lookup reported as declaring the method, falling back to the method's
  // own owner when none was reported.
  runMethod(declaring ? declaring : methodOwner(m), m, args, argCount, result, nullptr);
  return true;
}

// A class loader's loadClass(String) for a name: the record of the class
// object it answers, or null.
ClassRec* askLoader(ObjHandle loader, const uint8_t* name, uint32_t length) {
  // Class loading uses slash names, loadClass expects dotted ones: "java/lang/String" becomes
  // "java.lang.String".
  std::string dotted(reinterpret_cast<const char*>(name), length);
  for (char& c : dotted)
    if (c == '/') c = '.';
  ObjHandle text = newStringFromUtf8(int32_t(dotted.size()), reinterpret_cast<const uint8_t*>(dotted.data()));
  if (!text) return nullptr;
  Var args[2] = {loader, text};
  Var result = 0;
  if (!callVirtual(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;", args, 2, &result)) return nullptr;
  // A thrown exception, a null answer or a non-handle all count as "not found"; the exception
  // stays pending for the caller.
  if (interp.pendingException || !result || !isHandle(result)) return nullptr;
  // The Class object's first field word holds the record as a platform word, the same slot
  // setFirstField writes.
  uint32_t record = handleToPointer(result)[1];
  return static_cast<ClassRec*>(platWordAddress(record));
}

// Copies the converted bytes into out and frees the temporary buffer, so out owns its text; null
// strings and failed conversions answer false.
bool stringBytes(ObjHandle s, std::string* out) {
  if (!s) return false;
  int32_t length = 0;
  char* bytes = stringToBytes(s, 0, &length);
  if (!bytes) return false;
  out->assign(bytes, size_t(length));
  freeStringBytes(bytes);
  return true;
}

bool byteArrayBytes(ObjHandle a, const uint8_t** bytes, int32_t* length) {
  if (!a || !isHandle(a)) return false;
  uint32_t* p = handleToPointer(a);
  // Word 1 of an array block holds its element type; only byte and boolean arrays expose their
  // data here.
  if (!isArrayBlock(p) || (p[1] != TYPE_BYTE && p[1] != TYPE_BOOLEAN)) return false;
  *bytes = arrayData(p);
  *length = arrayLength(p);
  return true;
}

void setFirstField(ObjHandle obj, uint32_t value) {
  if (obj && isHandle(obj)) handleToPointer(obj)[1] = value;
}

ObjHandle memThrowByName(const char* className, const char* message, int messageLength) {
  return throwByName(className, message, messageLength);
}

// The object is passed as the only argument slot, the receiver of finalize(); false when it has no
// such method.
bool runFinalizer(ObjHandle obj) {
  Var args[1] = {obj};
  return callVirtual(obj, "finalize", "()V", args, 1, nullptr);
}

// Three answers: -1 when lookingFor is missing or threw, otherwise 1 for a non-zero result and 0
// for zero.
int callLookingFor(ObjHandle finder, ObjHandle element) {
  Var args[2] = {finder, element};
  Var result = 0;
  if (!callVirtual(finder, "lookingFor", "(Ljava/lang/Object;)Z", args, 2, &result)) return -1;
  if (interp.pendingException) return -1;
  return result ? 1 : 0;
}

// Unloading a class also drops the interpreter's one-entry cast cache when
// it names the class, then does class loading's own purge.
void (*classUnload)(ClassRec*) = nullptr;
// Clearing both cast-cache fields together keeps a freed record from matching a later cast check.
void unloadClass(ClassRec* cls) {
  if (exec.castClass == cls || exec.castCaller == cls) exec.castClass = exec.castCaller = nullptr;
  if (classUnload) classUnload(cls);
}

}  // namespace

bool wireExecution(uint32_t interpreterStackBytes) {
  classRuntime.throwByName = classThrowByName;
  classRuntime.exceptionPending = classPending;
  classRuntime.clearException = classClear;
  classRuntime.recordVmError = classVmError;
  classRuntime.newStringFromUtf8 = classNewString;
  classRuntime.runClassInit = execRunClassInit;
  classRuntime.findBuiltinNative = classFindNative;
  classRuntime.findClassHook = findClassHook;
  classRuntime.askLoader = askLoader;
  classRuntime.stringBytes = stringBytes;
  classRuntime.classObjectOf = langClassObject;
  classRuntime.arrayClassObject = langArrayClassObject;
  classRuntime.byteArrayBytes = byteArrayBytes;
  classRuntime.setFirstField = setFirstField;

  memRuntime.throwByName = memThrowByName;
  memRuntime.recordStackTrace = recordStackTrace;
  memRuntime.pendingException = &interp.pendingException;
  memRuntime.dispatchingException = &interp.dispatchingException;
  memRuntime.runFinalizer = runFinalizer;
  memRuntime.callLookingFor = callLookingFor;
  // Without this check a second wireExecution would store unloadClass into classUnload, and
  // unloadClass would then call itself without end.
  if (memRuntime.unloadClass != unloadClass) {
    classUnload = memRuntime.unloadClass;
    memRuntime.unloadClass = unloadClass;
  }

  runningMethodForErrors = execRunningMethod;
  // When execInit fails, the Object array bindings and the class-object reset are skipped and
  // start-up sees false.
  if (!execInit(interpreterStackBytes)) return false;
  // Array receivers answer through the java/lang/Object natives; Class
  // objects kept from an earlier object memory are gone with it.
  langBindArrayMethods();
  langResetClassObjects();
  return true;
}

// No result slot is passed, so any return value is discarded; a null method answers false.
bool startupRunMethod(MethodRec* m, const uint32_t* args, int argCount) {
  if (!m) return false;
  return runMethod(methodOwner(m), m, args, argCount, nullptr, nullptr);
}

bool startupExceptionPending() { return interp.pendingException != 0; }

bool startupReportUncaught(const char* note) { return reportUncaught(note); }

bool startupPendingExceptionIs(const char* className) {
  ObjHandle ex = interp.pendingException;
  if (!ex) return false;
  const uint32_t* p = handleToPointer(ex);
  if (isArrayBlock(p)) return false;
  uint32_t n = 0;
  // The leading :: reaches the global className function, which the parameter of the same name
  // hides; the name is compared byte for byte.
  const uint8_t* name = ::className(classOf(p), &n);
  return std::string(reinterpret_cast<const char*>(name), n) == className;
}
