// The thirty services of the ServiceTable that the VM hands every extension
// at initialisation, and invokeMethod. Every entry checks what crosses the
// boundary: a null or dead handle, a null class, field or method gives the
// entry's failure result instead of touching memory.
#include <cstring>

#include "extension/zub_sort.h"
#include "platform/memory.h"
#include "platform/thread.h"
#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/frames.h"
#include "vm/extensions/extensions.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/startup/vm_state.h"

namespace {

// The extension-facing pointer types are the VM's own records reinterpreted as they are, with no
// validation, so every service checks for null before using them.
ClassRec* asClass(ZubClass* c) { return reinterpret_cast<ClassRec*>(c); }
MethodRec* asMethod(ZubMethod* m) { return reinterpret_cast<MethodRec*>(m); }
FieldRec* asField(ZubField* f) { return reinterpret_cast<FieldRec*>(f); }

// With no VM lock created, startup.vmLock is null and both enter and leave do nothing.
void lockEnter() {
  if (startup.vmLock) platLockEnter(startup.vmLock);
}
void lockLeave() {
  if (startup.vmLock) platLockLeave(startup.vmLock);
}

// An instance (not an array) behind a live handle, or null.
uint32_t* instanceOf(ObjHandle h) {
  if (!isHandle(h)) return nullptr;
  uint32_t* p = handleToPointer(h);
  // Arrays give null, so callers only look up a class and instance fields on a non-array object.
  return isArrayBlock(p) ? nullptr : p;
}

// Runs a method by name on an object (virtual lookup) or a class (static).
bool callByName(ClassRec* cls, ObjHandle object, const char* name, const char* desc, const Var* args, int count,
                Var result[2]) {
  // With an object, its own runtime class replaces cls, so the lookup is virtual; cls matters only
  // for a static call with object 0.
  if (object) {
    uint32_t* p = instanceOf(object);
    if (!p) return false;
    cls = classOf(p);
  }
  if (!cls) return false;
  ClassRec* declaring = nullptr;
  MethodRec* m = lookupMethod(cls, name, desc, true, &declaring);
  if (!m) return false;
  result[0] = result[1] = 0;
  // Cleared first so that a method returning one word leaves result[1] at 0 instead of a high word
  // left over from an earlier call.
  interp.secondResultWord = 0;
  // Runs the method against the declaring class when the lookup reported one, otherwise against
  // the method's owner.
  bool ok = runMethod(declaring ? declaring : methodOwner(m), m, args, count, &result[0], nullptr);
  result[1] = interp.secondResultWord;
  return ok;
}

// Unlike instanceOf, any live handle qualifies here, arrays included.
uint32_t* svcObjectPointer(ZubHandle h) { return isHandle(h) ? handleToPointer(h) : nullptr; }

int32_t svcQueueCallBack(ZubHandle window, ZubHandle callBack) {
  // 10 is the byte length of the class name passed.
  ClassRec* vm = findClass(reinterpret_cast<const uint8_t*>("zub/sys/Vm"), 10, 0);
  Var args[3] = {window, callBack, 0};
  Var result[2];
  if (vm)
    callByName(vm, 0, "callInSystemQueue", "(Lzub/ui/Window;Lzub/sys/CallBack;Ljava/lang/Object;)I", args, 3,
               result);
  // Reports 1 whether or not the class was found or the call ran.
  return 1;
}

int32_t svcRunMethodLocked(ZubClass* cls, ZubMethod* method, const uint32_t* args, int32_t argCount,
                           uint32_t* result, uint32_t* second) {
  // A null method, a negative count, or a positive count with no argument words gives 0 before the
  // lock is taken.
  if (!method || argCount < 0 || (argCount > 0 && !args)) return 0;
  lockEnter();
  Var r = 0;
  // Reset so that *second is 0 after a method that returns only one word.
  interp.secondResultWord = 0;
  bool ok = runMethod(asClass(cls), asMethod(method), args, argCount, &r, nullptr);
  if (result) *result = r;
  if (second) *second = interp.secondResultWord;
  lockLeave();
  return ok ? 1 : 0;
}

// The low word goes to *result; the high word is parked in interp.secondResultWord, where
// svcRunMethodLocked reads it after the call. For example, the long 0x0000000100000002 gives low 2
// and high 1.
uint32_t* svcReturnWide(uint32_t* result, uint32_t low, uint32_t high) {
  interp.secondResultWord = high;
  if (result) *result = low;
  return result;
}
void svcStoreWide(uint32_t low, uint32_t high, uint32_t* two) {
  if (!two) return;
  two[0] = low;
  two[1] = high;
}
int64_t svcLoadLong(const uint32_t* two) {
  if (!two) return 0;
  // Word 0 is the low half: {2, 1} gives 0x100000002, which is 4294967298.
  return int64_t(uint64_t(two[0]) | (uint64_t(two[1]) << 32));
}
double svcLoadDouble(const uint32_t* two) {
  int64_t bits = svcLoadLong(two);
  double d;
  // memcpy reinterprets the 64 bits as a double without breaking aliasing rules.
  std::memcpy(&d, &bits, 8);
  return d;
}

ZubHandle svcMakeString(int32_t count, uint16_t** charsOut, const uint16_t* chars) {
  // A negative count is clamped, giving an empty string.
  if (count < 0) count = 0;
  char16_t* out = nullptr;
  ObjHandle s = newString(count, reinterpret_cast<const char16_t*>(chars), &out);
  // The writable character storage is handed out only when the string was created; otherwise
  // *charsOut is null.
  if (charsOut) *charsOut = s ? reinterpret_cast<uint16_t*>(out) : nullptr;
  return s;
}

ZubHandle svcMakeArray(const char* descriptor, int32_t length) {
  // A null or empty descriptor, or a negative length, gives the 0 handle.
  if (!descriptor || !descriptor[0] || length < 0) return 0;
  return newArrayByDescriptor(descriptor, int(std::strlen(descriptor)), length);
}

ZubClass* svcClassByName(const char* name) {
  if (!name || !name[0]) return nullptr;
  ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0);
  return reinterpret_cast<ZubClass*>(c);
}

ZubField* svcFieldByName(ZubClass* cls, const char* name, const char* desc) {
  if (!cls || !name || !desc) return nullptr;
  ClassRec* declaring = nullptr;
  // The declaring class is filled in but then dropped; only the field is returned.
  FieldRec* f = findField(asClass(cls), reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)),
                          reinterpret_cast<const uint8_t*>(desc), uint32_t(std::strlen(desc)), &declaring);
  return reinterpret_cast<ZubField*>(f);
}

// Protection works as a stack: unprotect takes no handle and pops the most recent entry, so calls
// must nest last-in, first-out.
int32_t svcProtectHandle(ZubHandle h) { return pushNativeRef(h); }
int32_t svcUnprotectHandle() { return int32_t(popNativeRef()); }

int32_t svcSortIndexes(ZubSortRecord* record) { return zubSortIndexes(record); }

int32_t svcCompareText(const uint16_t* a, int32_t la, const uint16_t* b, int32_t lb, uint32_t locale,
                       uint32_t flags) {
  return extCompareText(reinterpret_cast<const char16_t*>(a), la, reinterpret_cast<const char16_t*>(b), lb, locale,
                        flags);
}

// When add is nonzero, the count from before the addition is returned, even for handle 0, which
// adds nothing. When add is zero, the reference is removed and 0 is returned.
int32_t svcGlobalRef(ZubHandle h, int32_t add) {
  if (add) {
    int32_t before = int32_t(globalRefCount());
    if (h) addGlobalRef(h);
    return before;
  }
  if (h) removeGlobalRef(h);
  return 0;
}

int64_t svcNativeWindowOf(ZubHandle window) {
  if (!window) return 0;
  Var result[2];
  // The window handle doubles as the single argument word, the receiver.
  if (!callByName(nullptr, window, "nativeGetNativeWindow", "()J", &window, 1, result)) return 0;
  // Only the low word of the long result is used, sign-extended: 0xFFFFFFFF gives -1, and the high
  // word in result[1] is ignored.
  return int64_t(int32_t(result[0]));
}

ZubHandle svcCoroutineRef(ZubHandle coroutine) {
  // Handle 0 asks for the current coroutine, which is returned with a global reference added. A
  // nonzero handle drops that reference and wakes the coroutine, and 0 is returned.
  if (coroutine == 0) {
    // 17 is the byte length of the class name passed.
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>("zub/sys/Coroutine"), 17, 0);
    Var result[2];
    if (!c || !callByName(c, 0, "getCurrent", "()Lzub/sys/Coroutine;", nullptr, 0, result)) return 0;
    if (result[0]) addGlobalRef(result[0]);
    return result[0];
  }
  lockEnter();
  // During exit or after shutdown, nothing happens, and the coroutine's global reference is kept.
  if (!startup.exiting && !startup.shutdownDone) {
    removeGlobalRef(coroutine);
    Var result[2];
    callByName(nullptr, coroutine, "wakeup", "()V", &coroutine, 1, result);
  }
  lockLeave();
  return 0;
}

ZubMethod* svcMethodByName(ZubClass* cls, const char* name, const char* desc, ZubClass** declaring) {
  // Cleared first so that *declaring is null on every failure path.
  if (declaring) *declaring = nullptr;
  if (!cls || !name || !desc) return nullptr;
  ClassRec* owner = nullptr;
  MethodRec* m = lookupMethod(asClass(cls), name, desc, true, &owner);
  if (m && declaring) *declaring = reinterpret_cast<ZubClass*>(owner ? owner : methodOwner(m));
  return reinterpret_cast<ZubMethod*>(m);
}

int32_t svcInvokeMethod(ZubMethod* method, ZubHandle object, const ZubSlot* args, ZubSlot* result,
                        int32_t noDispatch) {
  return extInvokeMethod(asMethod(method), object, args, result, noDispatch);
}

ZubHandle svcMakeObject(ZubClass* cls) {
  // Abstract classes and interfaces cannot be instantiated; 0 is returned for them.
  if (!cls || (asClass(cls)->accessFlags & (ACC_ABSTRACT | ACC_INTERFACE))) return 0;
  return newObject(asClass(cls));
}

ZubHandle svcExceptionState(int32_t query, ZubHandle exception) {
  // A nonzero query only reads the pending exception. A zero query replaces it, and anything that
  // is not a live handle, 0 included, clears it.
  if (query) return interp.pendingException;
  interp.pendingException = exception && isHandle(exception) ? exception : 0;
  return interp.pendingException;
}

int32_t svcAssignableTo(ZubClass* a, ZubClass* b) {
  if (!a || !b) return 0;
  return isAssignable(asClass(a), asClass(b)) ? 1 : 0;
}

// Enter and leave calls must pair up; both are no-ops when the VM has no lock.
void svcVmLock(int32_t enter) {
  if (enter) lockEnter();
  else lockLeave();
}

ZubClass* svcSuperclassOf(ZubClass* cls) {
  return cls ? reinterpret_cast<ZubClass*>(superclassOf(asClass(cls))) : nullptr;
}

// In write mode (read zero), low and high are stored first. In both modes the slot's current
// contents come back as one 64-bit value, low word first.
int64_t svcWideSlot(uint32_t low, uint32_t high, ZubSlot* slot, int32_t read) {
  if (!slot) return 0;
  if (!read) {
    slot->lo = low;
    slot->hi = high;
  }
  return int64_t(uint64_t(slot->lo) | (uint64_t(slot->hi) << 32));
}

// A field's storage; an instance field outside the object's own words (a
// field of another class) gives null rather than memory beyond the object.
uint32_t* svcFieldAddress(ZubField* field, ZubHandle object) {
  if (!field) return nullptr;
  FieldRec* f = asField(field);
  // A static field's storage needs no object.
  if (fieldFlags(f) & ACC_STATIC) return fieldStaticStorage(f);
  uint32_t* p = instanceOf(object);
  if (!p) return nullptr;
  uint32_t slot = fieldSlot(f);
  uint32_t words = (fieldFlags(f) & FIELD_WIDE) ? 2 : 1;
  // Word 0 of an object is not a field, hence the +1 below, and instanceWords counts the words
  // after it. With instanceWords 4, a wide field at slot 3 needs 3+2=5 words and gives null, while
  // one at slot 2 fits and gives p+3.
  if (slot + words > classOf(p)->instanceWords) return nullptr;
  return p + slot + 1;
}

// Returns its argument unchanged.
uint32_t svcIdentityWord(uint32_t w) { return w; }

}  // namespace

int32_t extInvokeMethod(MethodRec* method, ObjHandle object, const ZubSlot* args, ZubSlot* result,
                        int32_t noDispatch) {
  if (!method) {
    throwByName("java/lang/NullPointerException", nullptr);
    return 0;
  }
  const bool isStatic = (methodFlags(method) & ACC_STATIC) != 0;
  ClassRec* cls = methodOwner(method);
  // Dispatch happens only for an instance method given an object and a zero noDispatch. The name
  // and descriptor are read from the original owner's constant pool and looked up again in the
  // object's own class.
  if (object && !isStatic && !noDispatch) {
    uint32_t* p = instanceOf(object);
    if (!p) {
      throwByName("java/lang/NullPointerException", nullptr);
      return 0;
    }
    ClassRec* owner = cls;
    uint32_t nameLength = 0, descLength = 0;
    const uint8_t* name = owner ? cpUtf8(owner, methodNameIndex(method), &nameLength) : nullptr;
    const uint8_t* desc = owner ? cpUtf8(owner, methodDescIndex(method), &descLength) : nullptr;
    ClassRec* declaring = nullptr;
    MethodRec* found =
        name && desc ? lookupMethod(classOf(p), name, nameLength, desc, descLength, true, &declaring) : nullptr;
    // No implementation in the object's class raises AbstractMethodError, with the method's name
    // as the message.
    if (!found) {
      char text[256];
      methodNameText(method, owner, text, sizeof text);
      throwByName("java/lang/AbstractMethodError", text);
      return 0;
    }
    method = found;
    cls = declaring ? declaring : methodOwner(found);
  }
  // Also reached with noDispatch set, so a null receiver is caught on both paths.
  if (!isStatic && !object) {
    throwByName("java/lang/NullPointerException", nullptr);
    return 0;
  }
  const int words = methodArgWords(method);
  const uint16_t wide = methodWideArgMask(method);
  // Holds the receiver plus at most 16 argument words.
  Var argWords[17] = {};
  int n = 0;
  if (!isStatic) argWords[n++] = object;
  // Each ZubSlot p is one argument, and bit p of the wide mask makes it take two words, lo then
  // hi. For example, with words=3 and mask 0b01, slot 0 gives lo and hi (w=2) and slot 1 gives lo
  // (w=3). Null args yield zeros.
  for (int w = 0, p = 0; w < words; p++) {
    const ZubSlot s = args ? args[p] : ZubSlot{0, 0};
    argWords[n++] = s.lo;
    w++;
    if (((wide >> p) & 1) && w < words) {
      argWords[n++] = s.hi;
      w++;
    }
  }
  uint32_t first = 0, second = 0;
  svcRunMethodLocked(reinterpret_cast<ZubClass*>(cls), reinterpret_cast<ZubMethod*>(method), argWords, n, &first,
                     &second);
  if (result) {
    result->lo = first;
    result->hi = second;
  }
  // Returns 1 once the call has been made, whatever svcRunMethodLocked reported.
  return 1;
}

// A fresh table on each call. The long and double variants share one function each way, since each
// only moves two 32-bit words.
ServiceTable extServiceTable() {
  ServiceTable t;
  t.objectPointer = svcObjectPointer;
  t.queueCallBack = svcQueueCallBack;
  t.runMethodLocked = svcRunMethodLocked;
  t.returnDouble = svcReturnWide;
  t.returnLong = svcReturnWide;
  t.storeDouble = svcStoreWide;
  t.loadDouble = svcLoadDouble;
  t.storeLong = svcStoreWide;
  t.loadLong = svcLoadLong;
  t.makeString = svcMakeString;
  t.makeArray = svcMakeArray;
  t.classByName = svcClassByName;
  t.fieldByName = svcFieldByName;
  t.protectHandle = svcProtectHandle;
  t.unprotectHandle = svcUnprotectHandle;
  t.sortIndexes = svcSortIndexes;
  t.compareText = svcCompareText;
  t.globalRef = svcGlobalRef;
  t.nativeWindowOf = svcNativeWindowOf;
  t.coroutineRef = svcCoroutineRef;
  t.methodByName = svcMethodByName;
  t.invokeMethod = svcInvokeMethod;
  t.makeObject = svcMakeObject;
  t.exceptionState = svcExceptionState;
  t.assignableTo = svcAssignableTo;
  t.vmLock = svcVmLock;
  t.superclassOf = svcSuperclassOf;
  t.wideSlot = svcWideSlot;
  t.fieldAddress = svcFieldAddress;
  t.identityWord = svcIdentityWord;
  return t;
}
