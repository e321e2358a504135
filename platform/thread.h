// Threads, auto-reset events, the recursive lock, sleeping and the clock.
#pragma once
#include "platform/types.h"

typedef void (*PlatThreadProc)(void* arg);

// Starts a detached thread; 0 on failure.
PlatHandle platThreadCreate(PlatThreadProc proc, void* arg);
// Waits for a thread to end and forgets it.
void platThreadJoin(PlatHandle thread);

// Auto-reset event: set wakes exactly one waiter (or the next one to wait).
PlatHandle platEventCreate(bool initiallySet);
void platEventSet(PlatHandle ev);
void platEventReset(PlatHandle ev);
// Waits at most timeoutMs (PLAT_INFINITE: forever). True when signalled.
bool platEventWait(PlatHandle ev, uint32_t timeoutMs);
void platEventClose(PlatHandle ev);
constexpr uint32_t PLAT_INFINITE = 0xFFFFFFFFu;

// Recursive critical section.
struct PlatLock;
PlatLock* platLockCreate();
void platLockEnter(PlatLock* lock);
void platLockLeave(PlatLock* lock);
// True when the calling thread holds the lock.
bool platLockHeldByMe(PlatLock* lock);
// How many times the calling thread holds it (0 when it does not).
int platLockDepth(PlatLock* lock);
void platLockDestroy(PlatLock* lock);

void platSleep(uint32_t ms);
// Milliseconds from a monotonic clock, wrapping at 2^32.
uint32_t platTickCount();
// Milliseconds from the same clock, 64 bits.
uint64_t platTickCount64();
