// Posting to another thread's message queue: a thread names its own queue
// with a handle, and any thread of the process may post messages without a
// window to it (they arrive with window 0, in posting order with the
// thread's other posted messages).
#pragma once
#include "platform/types.h"

// The calling thread's queue (created on first use) as a handle for others.
PlatHandle platCurrentThreadQueue();
// Posts a message without a window to the queue of a thread. False when the
// thread has ended (error 1400) or its queue is full (error 87).
bool platPostThreadMessage(PlatHandle queue, uint32_t msg, uintptr_t wParam, intptr_t lParam);
