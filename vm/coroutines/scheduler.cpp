// The scheduler: creating entries, the scheduler thread, running due
// coroutines (start, resume with the result of the call that suspended
// them, the end of a slice, finishing and waking joiners) and waking
// coroutines.
#include "vm/coroutines/scheduler.h"

#include <new>

#include "platform/memory.h"
#include "platform/thread.h"
#include "platform/thread_queue.h"
#include "vm/classes/class_lookup.h"
#include "vm/coroutines/coroutine_fields.h"
#include "vm/coroutines/sched_clock.h"
#include "vm/coroutines/sched_internal.h"
#include "vm/exec/time_slice.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/natives/lang/tick_counter.h"
#include "vm/startup/errors.h"
#include "vm/startup/exit.h"
#include "vm/startup/vm_state.h"

SchedState schedState;

namespace {

constexpr uint32_t kMinStackSlots = 16;

// The collector's roots held by the scheduler: what every active or posted
// entry refers to, and the object and stack of every coroutine whose stack
// is not the interpreter's current one (that one is scanned as the current
// stack).
void scanSchedRoots(RootVisitFn visit) {
  for (uint32_t i = 0; i < schedTable.length; i++) {
    const SchedEntry& e = schedTable.entries[i];
    if (!e.active && e.posted == 0) continue;
    if (e.target) visit(e.target);
    if (e.value) visit(e.value);
    if (e.window) visit(e.window);
    for (int a = 0; a < 3; a++)
      if (e.args[a]) visit(e.args[a]);
    const CoroutineRec* co = e.coroutine;
    if (!co) continue;
    if (co->object) visit(co->object);
    if (co->joining) visit(co->joining);
    if (&co->stack == exec.stack || !co->stack.slots) continue;
    for (uint32_t s = 0; s < co->stack.count && s < co->stack.capacity; s++)
      if (co->stack.slots[s]) visit(co->stack.slots[s]);
  }
}

void freeCoroutineRec(CoroutineRec* co) {
  if (!co) return;
  delete[] co->stack.slots;
  delete co;
}

// Whether a wait of that many milliseconds has no limit: -1, and waits of
// 2^29 ms or more, which the clock cannot tell from times already past.
bool waitsWithoutLimit(int32_t ms) { return ms == -1 || ms >= int32_t(SCHED_CLOCK_HALF); }

// Fills a coroutine entry: a new record with its stack and the call it
// starts with. False (with an exception pending) when it cannot run.
bool fillCoroutineEntry(SchedEntry* e, ObjHandle coroutine, uint32_t stackBytes) {
  uint32_t* obj = handleToPointer(coroutine);
  ObjHandle runnable = obj[COROUTINE_RUNNABLE];
  if (!runnable) {
    throwByName("java/lang/NullPointerException", nullptr);
    return false;
  }
  if (runnable == coroutine) {
    ObjHandle methodObject = obj[COROUTINE_RUN_METHOD];
    if (!methodObject) {
      throwByName("java/lang/NullPointerException", nullptr);
      return false;
    }
    const uint32_t* m = handleToPointer(methodObject);
    e->method = static_cast<MethodRec*>(platWordAddress(m[METHOD_OBJECT_RECORD]));
    e->methodClass = static_cast<ClassRec*>(platWordAddress(m[METHOD_OBJECT_CLASS]));
    if (!e->method || !e->methodClass) {
      throwByName("java/lang/IllegalArgumentException", nullptr);
      return false;
    }
    ObjHandle target = obj[COROUTINE_TARGET];
    if (target) {
      e->argCount = 2;
      e->args[0] = target;
      e->args[1] = obj[COROUTINE_TARGET_DATA];
    } else {
      e->argCount = 1;
      e->args[0] = obj[COROUTINE_TARGET_DATA];
    }
  } else {
    ClassRec* declaring = nullptr;
    e->method = lookupMethod(classOf(handleToPointer(runnable)), "run", "()V", true, &declaring);
    if (!e->method) {
      throwByName("java/lang/AbstractMethodError", "run");
      return false;
    }
    e->methodClass = declaring ? declaring : methodOwner(e->method);
    e->argCount = 1;
    e->args[0] = runnable;
  }
  auto* co = new (std::nothrow) CoroutineRec;
  uint32_t slots = stackBytes / sizeof(Var);
  if (slots < kMinStackSlots) slots = kMinStackSlots;
  Var* stack = co ? new (std::nothrow) Var[slots]() : nullptr;
  if (!stack) {
    delete co;
    throwByName("java/lang/OutOfMemoryError", nullptr);
    return false;
  }
  co->stack.slots = stack;
  co->stack.capacity = slots;
  co->object = coroutine;
  const int32_t flags = int32_t(obj[COROUTINE_FLAGS]);
  if (flags & COROUTINE_FLAG_PROGRAM) co->maxSlots = schedState.programStackSlots;
  if (flags & COROUTINE_FLAG_THREAD) co->maxSlots = schedState.threadStackSlots;
  co->timeSliced = (flags & (COROUTINE_FLAG_PROGRAM | COROUTINE_FLAG_THREAD)) != 0;
  e->coroutine = co;
  e->interval = 1;
  e->repeat = true;
  return true;
}

bool startSchedulerThread() {
  if (schedState.threadStarted) return true;
  schedState.thread = platThreadCreate(schedThreadMain, nullptr);
  if (!schedState.thread) return false;
  schedState.threadStarted = true;
  return true;
}

// The result of the call that suspended a coroutine: -1 interrupted,
// 0 woken, 0 when its join timed out (the other one still runs), else 1.
int32_t resumeResult(const SchedEntry& e, const CoroutineRec* co) {
  if (e.wakeReason == SCHED_WAKE_INTERRUPTED) return -1;
  if (e.wakeReason == SCHED_WAKE_WOKEN) return 0;
  if (co->joining && schedCoroutineOf(co->joining)) return 0;
  return 1;
}

// A finished coroutine: its entry is freed, its object forgets it, every
// coroutine joining it becomes due at once, and its stack goes.
void finishCoroutine(uint32_t index, uint32_t now) {
  SchedEntry& e = schedTable.entries[index];
  CoroutineRec* co = e.coroutine;
  ObjHandle object = co->object;
  if (object) handleToPointer(object)[COROUTINE_CONTEXT] = 0;
  for (uint32_t i = 0; i < schedTable.length; i++) {
    SchedEntry& j = schedTable.entries[i];
    if (!j.active || !j.coroutine || j.coroutine->joining != object || !object) continue;
    j.due = now;
    j.waitForever = false;
  }
  schedTable.entries[index] = SchedEntry{};
  freeCoroutineRec(co);
}

// One slice of a due coroutine entry: start or resume it, then handle the
// end of the slice. Returns false when the scheduler must stop (exiting).
bool runCoroutineSlice(uint32_t index) {
  SchedEntry* e = &schedTable.entries[index];
  CoroutineRec* co = e->coroutine;
  schedState.running = co;
  schedState.threadInterpreting = true;
  interp.yieldRequested = false;
  if (co->timeSliced) execOpenSlice();
  if (!co->started) {
    co->started = true;
    // The table may grow while the coroutine runs: the call is copied.
    Var args[3] = {e->args[0], e->args[1], e->args[2]};
    runMethod(e->methodClass, e->method, args, e->argCount, nullptr, co);
  } else {
    // A coroutine switched out at the end of its time slice waits for no
    // result: it goes on where it stood.
    int32_t r = resumeResult(*e, co);
    if (!co->preempted && co->top >= 1 && co->top <= co->stack.capacity) co->stack.slots[co->top - 1] = uint32_t(r);
    co->preempted = false;
    co->joining = 0;
    runMethod(nullptr, nullptr, nullptr, 0, nullptr, co);
  }
  interp.yieldRequested = false;
  schedState.threadInterpreting = false;
  if (startup.exiting) return false;
  schedEndOfSlice(co);
  schedState.running = nullptr;
  if (startup.exiting) return false;

  uint32_t now = schedClockNow();
  e = &schedTable.entries[index];
  if (co->finished || !co->suspended) {
    finishCoroutine(index, now);
    return true;
  }
  if (co->preempted) {
    // Its time slice ended: it is due again at once, after the others.
    e->wakeReason = SCHED_WAKE_NONE;
    e->lastRun = now;
    e->waitForever = false;
    e->due = now;
    return true;
  }
  // It yielded: it waits from now (the end of its slice) for what it asked.
  e->wakeReason = SCHED_WAKE_NONE;
  e->interval = co->waitRequest;
  e->lastRun = now;
  if (waitsWithoutLimit(co->waitRequest)) {
    e->waitForever = true;
  } else {
    e->waitForever = false;
    e->due = co->waitRequest > 0 ? schedClockAdd(now, uint32_t(co->waitRequest)) : now;
  }
  return true;
}

// Runs every due entry in table order; stops when the VM exits or a fatal
// error is recorded.
void runDueEntries() {
  uint32_t now = schedClockNow();
  for (uint32_t i = 0; i < schedTable.length; i++) {
    SchedEntry* e = &schedTable.entries[i];
    if (!schedEntryWaiting(*e) || !schedTimeHasCome(now, e->due)) continue;
    e->args[2] = schedClockDiff(now, e->lastRun);
    schedAdvanceEntry(e, now);
    if (!e->repeat) e->active = false;
    if (!e->coroutine) {
      schedHandOver(i, now);
      continue;
    }
    if (!runCoroutineSlice(i)) return;
    if (startup.vmError) {
      startup.exiting = true;
      return;
    }
    now = schedClockNow();
  }
}

}  // namespace

bool schedAnyDue(uint32_t now) {
  for (uint32_t i = 0; i < schedTable.length; i++) {
    const SchedEntry& e = schedTable.entries[i];
    if (schedEntryWaiting(e) && schedTimeHasCome(now, e.due)) return true;
  }
  return false;
}

int32_t schedNextTimeout(uint32_t now) {
  int32_t best = -1;
  for (uint32_t i = 0; i < schedTable.length; i++) {
    const SchedEntry& e = schedTable.entries[i];
    if (!schedEntryWaiting(e)) continue;
    int32_t wait = schedTimeHasCome(now, e.due) ? 0 : int32_t(schedClockDiff(e.due, now));
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

void schedThreadMain(void*) {
  platLockEnter(startup.vmLock);
  int32_t timeout = schedParams.tick;
  platLockLeave(startup.vmLock);
  for (;;) {
    if (timeout == -1) {
      platEventWait(startup.wakeEvent, PLAT_INFINITE);
    } else if (timeout < 0) {
      platSleep(0);
    } else {
      platEventWait(startup.wakeEvent, uint32_t(timeout));
    }
    platLockEnter(startup.vmLock);
    if (startup.exiting) {
      platLockLeave(startup.vmLock);
      return;
    }
    tickCounterAdvance();
    if (schedAnyDue(schedClockNow())) runDueEntries();
    if (!startup.exiting) timeout = schedNextTimeout(schedClockNow());
    uint16_t fatal = startup.vmError;
    bool stop = startup.exiting;
    platLockLeave(startup.vmLock);
    if (fatal && !schedState.noErrorDialog) {
      platLockEnter(startup.vmLock);
      showProgramError(startup.mainWindow, fatal);
    }
    if (stop) return;
  }
}

void schedSetWindowThread() { schedState.windowQueue = platCurrentThreadQueue(); }

uint32_t scheduleEntry(ObjHandle target, int32_t interval, SchedKind kind, ObjHandle value, ObjHandle window,
                       uint32_t stackBytes) {
  uint32_t now = schedClockNow();
  addRootScanner(scanSchedRoots);
  if (!schedTableCreate()) {
    throwByName("java/lang/OutOfMemoryError", nullptr);
    return 0;
  }
  if (!startSchedulerThread()) {
    throwByName("java/lang/RuntimeException", "the scheduler thread could not be started");
    return 0;
  }
  if (kind != SCHED_SYSTEM_QUEUE_CALL && !target) {
    throwByName("java/lang/NullPointerException", nullptr);
    return 0;
  }
  SchedEntry e;
  e.target = target;
  e.interval = interval;
  e.methodClass = target ? classOf(handleToPointer(target)) : nullptr;
  e.args[0] = target;
  ClassRec* declaring = nullptr;
  switch (kind) {
    case SCHED_REPEATING_TIMER:
    case SCHED_SINGLE_TIMER:
      e.repeat = kind == SCHED_REPEATING_TIMER;
      e.method = lookupMethod(e.methodClass, "ticked", "(II)V", true, &declaring);
      if (!e.method) {
        throwByName("java/lang/AbstractMethodError", "ticked");
        return 0;
      }
      if (declaring) e.methodClass = declaring;
      e.argCount = 3;
      break;
    case SCHED_SYSTEM_QUEUE_CALL:
      e.value = value;
      e.window = window;
      e.repeat = true;
      e.systemQueueCall = true;
      e.interval = 0;
      if (target) {
        e.method = lookupMethod(e.methodClass, "callBack", "(Ljava/lang/Object;)V", true, &declaring);
        if (declaring) e.methodClass = declaring;
      }
      e.argCount = 2;
      e.args[1] = value;
      break;
    case SCHED_COROUTINE:
      if (!fillCoroutineEntry(&e, target, stackBytes)) return 0;
      break;
  }
  // Taking the entry may grow the table; nothing may fail after it.
  int index = schedTableTakeFree();
  if (index < 0) {
    freeCoroutineRec(e.coroutine);
    throwByName("java/lang/OutOfMemoryError", nullptr);
    return 0;
  }
  e.active = true;
  e.id = schedNewId();
  if (kind == SCHED_REPEATING_TIMER || kind == SCHED_SINGLE_TIMER) e.args[1] = e.id;
  e.due = e.lastRun = now;
  schedAdvanceEntry(&e, now);
  // A timer too far ahead for the clock to compare waits without limit.
  if (!e.coroutine && e.interval >= int32_t(SCHED_CLOCK_HALF)) e.waitForever = true;
  schedTable.entries[index] = e;
  if (e.coroutine) handleToPointer(target)[COROUTINE_CONTEXT] = uint32_t(index) + 1;
  // The scheduler thread recomputes its wait with the new entry in the table.
  if (startup.wakeEvent) platEventSet(startup.wakeEvent);
  return e.id;
}

CoroutineRec* schedCoroutineOf(ObjHandle coroutine) {
  if (!coroutine) return nullptr;
  uint32_t context = handleToPointer(coroutine)[COROUTINE_CONTEXT];
  if (context == 0 || context > schedTable.length) return nullptr;
  const SchedEntry& e = schedTable.entries[context - 1];
  if (!e.active || !e.coroutine || e.coroutine->object != coroutine) return nullptr;
  return e.coroutine;
}

void wakeCoroutine(ObjHandle coroutine, bool interrupt) {
  CoroutineRec* co = schedCoroutineOf(coroutine);
  if (!co || (co->joining && !interrupt)) return;
  int index = schedFindCoroutineEntry(co);
  if (index < 0) return;
  SchedEntry& e = schedTable.entries[index];
  e.due = schedClockNow();
  e.waitForever = false;
  if (interrupt || e.wakeReason == SCHED_WAKE_INTERRUPTED) {
    e.wakeReason = SCHED_WAKE_INTERRUPTED;
  } else {
    e.wakeReason = SCHED_WAKE_WOKEN;
  }
  if (startup.wakeEvent) platEventSet(startup.wakeEvent);
}

void schedCancelTimer(uint32_t id) {
  if (id == 0) return;
  for (uint32_t i = 0; i < schedTable.length; i++) {
    SchedEntry& e = schedTable.entries[i];
    // A coroutine's entry carries an identifier too, but it is no timer:
    // freeing it would leave the coroutine's record and object dangling.
    if (!e.active || e.id != id || e.coroutine) continue;
    if (e.posted) {
      e.posted = -1;
    } else {
      e = SchedEntry{};
    }
  }
}

int schedCoroutineCount() {
  int n = 0;
  for (uint32_t i = 0; i < schedTable.length; i++)
    if (schedTable.entries[i].active && schedTable.entries[i].coroutine) n++;
  return n;
}

void schedSetThreadStackLimit(uint64_t bytes) {
  uint64_t slots = bytes / sizeof(Var);
  if (slots > 0x40000000u) slots = 0x40000000u;
  schedState.threadStackSlots = uint32_t(slots);
  schedState.programStackSlots = uint32_t(slots);
}

void schedShutdown() {
  startup.exiting = true;
  if (schedState.threadStarted) {
    if (startup.wakeEvent) platEventSet(startup.wakeEvent);
    platThreadJoin(schedState.thread);
  }
  for (uint32_t i = 0; i < schedTable.length; i++) freeCoroutineRec(schedTable.entries[i].coroutine);
  removeRootScanner(scanSchedRoots);
  schedTableReset();
  schedClockReset();
  PlatHandle windowQueue = schedState.windowQueue;
  schedState = SchedState{};
  schedState.windowQueue = windowQueue;
}
