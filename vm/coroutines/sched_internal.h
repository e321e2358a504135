// What the files of the scheduler share: the thread's body, its scan of
// the table, handing due timers and callbacks to the window thread and the
// end-of-slice handling of a coroutine.
#pragma once
#include <cstdint>

#include "vm/exec/frames.h"

// The scheduler thread: waits on wakeEvent, runs what is due, until exiting.
void schedThreadMain(void*);
// Whether an entry is waiting and due at `now`.
bool schedAnyDue(uint32_t now);
// Milliseconds until the next waiting entry is due (0: one is due), -1 when
// none waits with a time limit.
int32_t schedNextTimeout(uint32_t now);
// Hands a due timer or system-queue callback (entry index) to the window
// thread. A delivery that cannot be posted is tried again 10 ms later.
void schedHandOver(uint32_t index, uint32_t now);
// After a coroutine's slice: the mThread hooks for a coroutine that runs a
// zub/sys/mThread, the uncaught-exception report for any other.
void schedEndOfSlice(CoroutineRec* co);
