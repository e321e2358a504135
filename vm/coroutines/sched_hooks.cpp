// Where a coroutine's slice ends and where other threads reach coroutines:
// the zub/sys/mThread hooks and the uncaught-exception report after a
// slice, coroutineRef for natives that park a coroutine behind a blocking
// call, and completeHandle for workers that finish a zub/sys/Handle.
#include "platform/thread.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/coroutines/coroutine_fields.h"
#include "vm/coroutines/sched_internal.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/exceptions.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/startup/exit.h"
#include "vm/startup/vm_state.h"

namespace {

// zub/sys/mThread and its two hooks, looked up once (the class may be absent).
struct MThreadHooks {
  bool looked = false;
  ClassRec* cls = nullptr;
  MethodRec* ended = nullptr;
  MethodRec* exceptionThrown = nullptr;
};
MThreadHooks mthread;

// zub/sys/Handle, its own setFlags and the word of returnValue, looked up once.
struct HandleClass {
  bool looked = false;
  ClassRec* cls = nullptr;
  MethodRec* setFlags = nullptr;
  int returnValueWord = 0;
};
HandleClass handleClass;

ClassRec* findByName(const char* name) {
  uint32_t n = 0;
  while (name[n]) n++;
  ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(name), n, 0);
  interp.pendingException = 0;  // an absent class is no error here
  return c;
}

void lookUpMThread() {
  if (mthread.looked) return;
  mthread.looked = true;
  mthread.cls = findByName("zub/sys/mThread");
  if (!mthread.cls) return;
  mthread.ended = lookupMethod(mthread.cls, "ended", "()V", false, nullptr);
  mthread.exceptionThrown = lookupMethod(mthread.cls, "exceptionThrown", "(Ljava/lang/Throwable;)V", false, nullptr);
}

void lookUpHandle() {
  if (handleClass.looked) return;
  handleClass.looked = true;
  handleClass.cls = findByName("zub/sys/Handle");
  if (!handleClass.cls) return;
  handleClass.setFlags = lookupMethod(handleClass.cls, "setFlags", "(II)V", false, nullptr);
  static const char kName[] = "returnValue", kDesc[] = "Ljava/lang/Object;";
  ClassRec* declaring = nullptr;
  FieldRec* f = findField(handleClass.cls, reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1,
                          reinterpret_cast<const uint8_t*>(kDesc), sizeof kDesc - 1, &declaring);
  if (f) handleClass.returnValueWord = fieldSlot(f) + 1;
}

}  // namespace

void schedEndOfSlice(CoroutineRec* co) {
  const uint32_t* obj = co->object ? handleToPointer(co->object) : nullptr;
  ObjHandle runnable = obj ? obj[COROUTINE_RUNNABLE] : 0;
  bool isMThread = false;
  if (obj && (int32_t(obj[COROUTINE_FLAGS]) & COROUTINE_FLAG_MTHREAD)) {
    lookUpMThread();
    isMThread = mthread.cls && runnable && isAssignable(classOf(handleToPointer(runnable)), mthread.cls);
  }
  if (!isMThread) {
    // Nothing pending: nothing to report. Otherwise the user decides.
    if (interp.pendingException && !reportUncaught()) exitVm(-1);
    return;
  }
  if (ObjHandle ex = interp.pendingException) {
    interp.pendingException = 0;
    if (mthread.exceptionThrown) {
      Var args[2] = {runnable, ex};
      runMethod(mthread.cls, mthread.exceptionThrown, args, 2, nullptr, nullptr);
    }
  }
  if (co->finished && mthread.ended && !interp.pendingException) {
    Var args[1] = {runnable};
    runMethod(mthread.cls, mthread.ended, args, 1, nullptr, nullptr);
  }
  // What a hook itself throws goes to the report like any other.
  if (interp.pendingException && !reportUncaught()) exitVm(-1);
}

ObjHandle coroutineRef(ObjHandle coroutine) {
  if (!coroutine) {
    CoroutineRec* co = interp.currentCoroutine;
    if (!co || !co->object) return 0;
    addGlobalRef(co->object);
    return co->object;
  }
  platLockEnter(startup.vmLock);
  if (!startup.exiting) {
    removeGlobalRef(coroutine);
    wakeCoroutine(coroutine, false);
  }
  platLockLeave(startup.vmLock);
  return 0;
}

void completeHandle(ObjHandle handle, uint32_t flags, ObjHandle result) {
  if (!handle) return;
  platLockEnter(startup.vmLock);
  lookUpHandle();
  if (handleClass.returnValueWord && !startup.exiting) handleToPointer(handle)[handleClass.returnValueWord] = result;
  platLockLeave(startup.vmLock);
  platLockEnter(startup.vmLock);
  if (handleClass.setFlags && !startup.exiting) {
    Var args[3] = {handle, flags, ~flags};
    runMethod(handleClass.cls, handleClass.setFlags, args, 3, nullptr, nullptr);
    interp.pendingException = 0;
  }
  platLockLeave(startup.vmLock);
}
