// The coroutine scheduler: the scheduler thread that runs every coroutine
// when it is due and hands due timers and system-queue callbacks to the
// window thread, and the operations other subsystems use to create entries,
// wake coroutines, park a coroutine behind a blocking call and complete a
// zub/sys/Handle from a worker thread. Unless said otherwise every function
// is called with vmLock held.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "vm/coroutines/sched_table.h"

// Window messages of the deliveries to the window thread.
constexpr uint32_t SCHED_MSG_SYSTEM_QUEUE = 0x0401;  // wParam: the CallBack, lParam: the data
constexpr uint32_t SCHED_MSG_TIMER = 0x0402;         // wParam: 0, lParam: the entry's index

// Where zub/sys/Handle's flag values come from.
constexpr uint32_t HANDLE_SUCCEEDED = 0x60000000u;
constexpr uint32_t HANDLE_FAILED = 0x50000000u;

// Bit of zub/sys/Coroutine.flags that marks a coroutine running a zub/sys/mThread.
constexpr int32_t COROUTINE_FLAG_MTHREAD = 2;
// Bit that marks the coroutine running the program's main(String[]): its
// stack may grow to schedState.programStackSlots.
constexpr int32_t COROUTINE_FLAG_PROGRAM = 4;
// Bit that marks a coroutine running a java/lang/Thread: its stack may grow
// to schedState.threadStackSlots, and it runs in time slices.
constexpr int32_t COROUTINE_FLAG_THREAD = 8;
// Default stack limits of a thread and of the program's main coroutine.
constexpr uint32_t SCHED_THREAD_STACK_BYTES = 1u << 20;
constexpr uint32_t SCHED_PROGRAM_STACK_BYTES = 4u << 20;

// Scheduler state besides the table.
struct SchedState {
  PlatHandle thread = 0;         // the scheduler thread, once started
  bool threadStarted = false;
  bool threadInterpreting = false;  // the scheduler thread is running bytecode
  PlatHandle windowQueue = 0;    // the window thread's message queue
  CoroutineRec* running = nullptr;  // the coroutine the scheduler thread runs now
  uint32_t programStackSlots = SCHED_PROGRAM_STACK_BYTES / 4;  // stack limit of the program's main coroutine
  uint32_t threadStackSlots = SCHED_THREAD_STACK_BYTES / 4;    // stack limit of every other thread
  bool noErrorDialog = false;    // tests: a fatal error stops the thread without the dialog
};
extern SchedState schedState;

// Sets the stack limit of every thread, main included (-Xss), in bytes.
void schedSetThreadStackLimit(uint64_t bytes);

// Records the calling thread as the window thread (its queue receives the
// deliveries). Called once by start-up, on the window thread.
void schedSetWindowThread();

// Creates an entry of a kind for target (interval in ms; value: callback
// data; window: the zub/ui/Window of a system-queue callback), starting the
// scheduler thread if needed. Returns the entry's identifier, 0 when it could
// not be created (an exception is then pending). A coroutine entry gets a
// stack of stackBytes (rounded down to whole slots).
uint32_t scheduleEntry(ObjHandle target, int32_t interval, SchedKind kind, ObjHandle value, ObjHandle window,
                       uint32_t stackBytes = 0);
// Wakes a coroutine (reason 1, or 2 with interrupt): nothing when it has no
// record, or it is joining and this is not an interrupt.
void wakeCoroutine(ObjHandle coroutine, bool interrupt);
// The record of a coroutine object (through its `context`), or null.
CoroutineRec* schedCoroutineOf(ObjHandle coroutine);
// Frees the entry (and everything it holds) of each timer with the
// identifier; a timer whose delivery is queued is freed after it. Coroutine
// entries are not timers and are left alone.
void schedCancelTimer(uint32_t id);
// Number of active entries that run a coroutine.
int schedCoroutineCount();

// The blocking-call operation. With 0 (on the interpreter's thread, vmLock
// held): holds the current coroutine object and returns it, 0 on the window
// thread. With a coroutine (any thread, vmLock not needed): releases the hold
// and wakes it unless the VM is exiting; returns 0.
ObjHandle coroutineRef(ObjHandle coroutine);
// From any thread: stores result into the handle's returnValue and calls its
// own setFlags(flags, ~flags).
void completeHandle(ObjHandle handle, uint32_t flags, ObjHandle result);
// Posts a message to a window (0: the window thread's queue); with a full
// queue of the main window (or of the window thread) it retries every
// 100 ms, at most 10 attempts. Whether it was posted.
bool postToWindow(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Handles a delivery message on the window thread (vmLock held): true when
// msg was one of the scheduler's (0x0401, 0x0402).
bool schedHandleMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Stops the scheduler thread (sets `exiting`, wakes and joins it) and frees
// every entry and coroutine record. Called without vmLock (tests and the
// end of a run).
void schedShutdown();
