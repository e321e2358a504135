// Timers and system-queue callbacks: the scheduler hands them to the window
// thread as messages (0x0401 callback, 0x0402 timer entry), and the window
// thread runs them under vmLock with inSystemQueue set.
#include "platform/thread.h"
#include "platform/thread_queue.h"
#include "platform/window.h"
#include "vm/classes/class_lookup.h"
#include "vm/coroutines/sched_clock.h"
#include "vm/coroutines/sched_internal.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/exceptions.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/startup/errors.h"
#include "vm/startup/exit.h"
#include "vm/startup/vm_state.h"

namespace {

constexpr int kPostAttempts = 10;
constexpr uint32_t kPostRetryMs = 100;
constexpr uint32_t kHandOverRetryMs = 10;

// Where deliveries go: the main window once it exists, else the window
// thread's own queue.
bool postDelivery(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return postToWindow(startup.mainWindow, msg, wParam, lParam);
}

// After a delivery ran: an exception it left is reported (stopping the
// application when the user says so), the scheduler looks at the table
// again, and a fatal error ends in the "Program Error" dialog.
void afterDelivery(PlatHandle window) {
  startup.inSystemQueue = false;
  if (interp.pendingException && !reportUncaught()) exitVm(-1);
  if (startup.wakeEvent) platEventSet(startup.wakeEvent);
  if (startup.vmError && !schedState.noErrorDialog) showProgramError(window, startup.vmError);
}

void deliverTimer(PlatHandle window, uint32_t index) {
  if (index >= schedTable.length || schedTable.entries[index].posted == 0) return;  // stale
  SchedEntry call = schedTable.entries[index];
  startup.inSystemQueue = true;
  // A timer cancelled while its delivery was queued still gets this one call.
  if (call.method) runMethod(call.methodClass, call.method, call.args, call.argCount, nullptr, nullptr);
  // The table may have grown meanwhile: the entry is found again by index.
  SchedEntry& e = schedTable.entries[index];
  removeGlobalRef(call.target);
  bool cancelled = e.posted == -1;
  e.posted = 0;
  if (cancelled) e = SchedEntry{};
  afterDelivery(window);
}

void deliverCallBack(PlatHandle window, ObjHandle callBack, ObjHandle data) {
  if (callBack) {
    ClassRec* declaring = nullptr;
    MethodRec* m =
        lookupMethod(classOf(handleToPointer(callBack)), "callBack", "(Ljava/lang/Object;)V", true, &declaring);
    startup.inSystemQueue = true;
    if (m) {
      Var args[2] = {callBack, data};
      runMethod(declaring ? declaring : methodOwner(m), m, args, 2, nullptr, nullptr);
    }
  }
  removeGlobalRef(callBack);
  removeGlobalRef(data);
  afterDelivery(window);
}

}  // namespace

bool postToWindow(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  for (int attempt = 1;; attempt++) {
    bool posted = window ? platPostMessage(window, msg, wParam, lParam)
                         : platPostThreadMessage(schedState.windowQueue, msg, wParam, lParam);
    if (posted) return true;
    bool full = platLastError() == PLAT_ERROR_INVALID_PARAMETER;
    if (!full || (window && window != startup.mainWindow) || attempt >= kPostAttempts) return false;
    platSleep(kPostRetryMs);
  }
}

void schedHandOver(uint32_t index, uint32_t now) {
  SchedEntry& e = schedTable.entries[index];
  bool posted;
  if (e.systemQueueCall) {
    // Held until the window thread has run it; the entry is free once the
    // message is on its way.
    ObjHandle callBack = e.target, data = e.value;
    addGlobalRef(callBack);
    addGlobalRef(data);
    posted = postDelivery(SCHED_MSG_SYSTEM_QUEUE, callBack, intptr_t(data));
    if (posted) {
      schedTable.entries[index] = SchedEntry{};
      return;
    }
    removeGlobalRef(callBack);
    removeGlobalRef(data);
  } else {
    addGlobalRef(e.target);
    e.posted = 1;
    posted = postDelivery(SCHED_MSG_TIMER, 0, intptr_t(index));
    if (posted) return;
    // Not left marked as posted: nothing would ever clear the mark.
    removeGlobalRef(e.target);
    e.posted = 0;
  }
  // The queue stayed full: the delivery is tried again shortly.
  e.active = true;
  e.due = schedClockAdd(now, kHandOverRetryMs);
  e.waitForever = false;
}

bool schedHandleMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == SCHED_MSG_TIMER) {
    deliverTimer(window, uint32_t(lParam));
    return true;
  }
  if (msg == SCHED_MSG_SYSTEM_QUEUE) {
    deliverCallBack(window, ObjHandle(wParam), ObjHandle(lParam));
    return true;
  }
  return false;
}
