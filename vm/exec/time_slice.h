// Time slices for the coroutines of java.lang.Thread threads. The scheduler
// opens a slice before it runs such a coroutine; the interpreter counts taken
// branches and bytecode calls, and every EXEC_SLICE_CHECK_INTERVAL of them
// asks whether the slice is over and the coroutine may be switched out where
// it stands. Coroutines of the class library's own API are never switched
// out this way: they run until they sleep or join.
#pragma once
#include <cstdint>

#include "vm/exec/frames.h"

// Taken branches and calls between two looks at the clock.
constexpr int32_t EXEC_SLICE_CHECK_INTERVAL = 4096;
// Length of a slice in milliseconds.
constexpr uint32_t EXEC_SLICE_MS = 4;

// Starts a slice of EXEC_SLICE_MS for the coroutine about to run.
void execOpenSlice();
// Whether the coroutine whose activation starts at `base` on `st` should be
// switched out before the instruction at pc: it runs in time slices, its
// slice is over, the instruction belongs to the application (the class
// library's own code runs between switches as it always has), and none of
// its frames holds a monitor (a synchronized method or block), so a switch
// never splits a synchronized region.
bool execSliceSwitchHere(const CoroutineRec* co, const VarStack* st, uint32_t base, const uint8_t* pc);
