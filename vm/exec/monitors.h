// Object monitors: which thread owns an object's monitor and how many times
// it has entered it. Threads are coroutines on one interpreter, so a monitor
// needs no atomic word: a small hash table from object handle to owner and
// count, where an entry exists only while the monitor is held. Every
// function runs with vmLock held.
#pragma once
#include <cstdint>

#include "vm/exec/interp_state.h"

// Stands for the window thread, which runs no coroutine.
extern const char monitorWindowThread;
// The thread that runs now, as monitors name their owners: the coroutine
// whose bytecode runs (kept across the activations its natives start), or
// the window thread.
inline const void* monitorCurrentOwner() {
  return interp.monitorOwner ? interp.monitorOwner : &monitorWindowThread;
}

// Enters the monitor of a non-null object for owner: true when it was free
// or owner already held it; false (nothing changed) when another owner holds
// it, or when the table cannot grow.
bool monitorTryEnter(ObjHandle object, const void* owner);
// Enters whoever holds the monitor (entries that cannot wait): as owner when
// it was free or owner's, otherwise borrowed from the holder; a borrowed
// entry is left by any thread that does not own the monitor.
void monitorForceEnter(ObjHandle object, const void* owner);
// Leaves the monitor once: false when owner does not hold it.
bool monitorExit(ObjHandle object, const void* owner);
// Whether owner holds the object's monitor.
bool monitorHeldBy(ObjHandle object, const void* owner);
// Leaves the monitor completely (Object.wait): the number of entries given
// up, 0 when owner does not hold it.
uint32_t monitorReleaseAll(ObjHandle object, const void* owner);
// Takes the monitor back with that many entries (the end of Object.wait):
// false when another owner holds it now.
bool monitorRestore(ObjHandle object, const void* owner, uint32_t count);
// Number of monitors held (tests).
uint32_t monitorHeldCount();
// Forgets every monitor (a new object memory).
void monitorReset();
