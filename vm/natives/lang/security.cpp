// The security natives: installing the one security manager of the VM,
// asking whether code of a class loader is on the stack, and the classes
// of the call stack. What a manager permits is decided in bytecode; here
// only trusted callers (system classes other than the reflective invoker)
// may reach the store.
#include "vm/classes/class_lookup.h"
#include "vm/exec/frame_walk.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/lang/security.h"

SecurityState security;

namespace {

constexpr int STORE_LENGTH = 5;  // element 0: the installed manager; 1-4 unused

const char* const ILLEGAL_CALL = "Illegal Security method call.";

struct CallerSearch {
  ClassRec* skip;
  ClassRec* found = nullptr;
  bool any = false;
};

bool firstOtherClass(MethodRec*, ClassRec* cls, void* context) {
  auto* s = static_cast<CallerSearch*>(context);
  if (s->skip && cls == s->skip) return true;
  s->found = cls;
  s->any = true;
  return false;
}

struct LoaderSearch {
  ClassRec* target;
  bool found = false;
};

bool loaderOfTarget(MethodRec*, ClassRec* cls, void* context) {
  auto* s = static_cast<LoaderSearch*>(context);
  if (!cls) return true;
  ObjHandle loader = classLoaderOf(cls);
  if (!loader || !isHandle(loader)) return true;
  const uint32_t* p = handleToPointer(loader);
  if (!isArrayBlock(p) && isAssignable(classOf(p), s->target)) {
    s->found = true;
    return false;
  }
  return true;
}

bool countFrame(MethodRec*, ClassRec*, void*) { return true; }

struct ContextFill {
  ObjHandle array;
  int32_t index = -1;  // -1: the top frame, left out
  bool failed = false;
};

bool fillFrame(MethodRec*, ClassRec* cls, void* context) {
  auto* f = static_cast<ContextFill*>(context);
  if (f->index < 0) {
    f->index = 0;
    return true;
  }
  uint32_t* a = handleToPointer(f->array);
  if (f->index >= arrayLength(a)) return false;  // the stack cannot have grown; stop safely
  if (cls) {
    ObjHandle c = langClassObject(cls);
    if (!c) {
      f->failed = true;
      return false;
    }
    a = handleToPointer(f->array);  // the allocation may have moved it
    langInts(a)[f->index] = int32_t(c);
  }
  f->index++;
  return true;
}

}  // namespace

bool securityCallerAllowed() {
  CallerSearch s;
  s.skip = security.securityClass;
  execWalkFrames(firstOtherClass, &s);
  ClassRec* c = s.found;
  if (c && (c->classFlags & CLASSFLAG_SYSTEM) && c != security.methodClass) return true;
  throwByName("java/lang/SecurityException", ILLEGAL_CALL);
  return false;
}

ZUB_NATIVE("zub/security/Security", "setup", "()V", securitySetup)
Var* securitySetup(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  if (security.store) {
    throwByName("java/lang/SecurityException", "setup() called illegally");
    return result;
  }
  security.securityClass = langClassNamed("zub/security/Security");
  security.methodClass = langClassNamed("zub/reflect/Method");
  ClassRec* objectClass = langClassNamed("java/lang/Object");
  ObjHandle store = objectClass ? newObjectArray(objectClass, STORE_LENGTH) : 0;
  if (!store) return result;  // out of memory: pending, setup may be tried again
  addGlobalRef(store);
  security.store = store;
  return result;
}

ZUB_NATIVE("zub/security/Security", "getSetSecurityManager",
           "(Ljava/lang/SecurityManager;Z)Ljava/lang/SecurityManager;", securityGetSetSecurityManager)
Var* securityGetSetSecurityManager(Var* result, Var* args) {
  ObjHandle manager = args[0];
  bool get = args[1] != 0;
  result[0] = 0;
  if (!securityCallerAllowed()) return result;
  if (!security.store) {
    // Nothing to read or write before setup(): refused like an untrusted call.
    throwByName("java/lang/SecurityException", ILLEGAL_CALL);
    return result;
  }
  int32_t* slots = langInts(handleToPointer(security.store));
  if (get) {
    result[0] = uint32_t(slots[0]);
    return result;
  }
  if (slots[0]) {
    throwByName("java/lang/SecurityException", "SecurityManager already set.");
    return result;
  }
  slots[0] = int32_t(manager);
  return result;
}

ZUB_NATIVE("zub/security/Security", "hasLoaderOnStack", "(Ljava/lang/Class;)Z", securityHasLoaderOnStack)
Var* securityHasLoaderOnStack(Var* result, Var* args) {
  result[0] = 0;
  if (!securityCallerAllowed()) return result;
  ClassRec* target;
  if (args[0]) {
    target = langClassOfClassObject(args[0]);
  } else {
    if (!security.untrustedLoaderClass) security.untrustedLoaderClass = langClassNamed("zub/security/UntrustedClassLoader");
    target = security.untrustedLoaderClass;
  }
  if (!target) return result;
  LoaderSearch s;
  s.target = target;
  execWalkFrames(loaderOfTarget, &s);
  result[0] = s.found ? 1 : 0;
  return result;
}

// The classes of every frame below this native's own, most recent first.
// Always allowed: the first frame that is not zub/security/Security is the
// native's own, a system class.
ZUB_NATIVE("java/lang/SecurityManager", "getClassContext", "()[Ljava/lang/Class;", securityManagerGetClassContext)
Var* securityManagerGetClassContext(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  int frames = execWalkFrames(countFrame, nullptr);
  int32_t length = frames > 0 ? frames - 1 : 0;
  ClassRec* classClass = langClassNamed("java/lang/Class");
  if (!classClass) return result;
  ObjHandle array = newObjectArray(classClass, length);
  if (!array) return result;
  if (pushNativeRef(array) != 0) return result;
  ContextFill f;
  f.array = array;
  execWalkFrames(fillFrame, &f);
  popNativeRef();
  if (!f.failed) result[0] = array;
  return result;
}

void securityForget() { security = SecurityState(); }
