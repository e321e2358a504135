// The VM's 64-bit tick counter: milliseconds since its first advance, built
// from the platform's 32-bit tick count so that a wrap of that count never
// makes it go back. zub/sys/Vm.getTimeStampLong and the scheduler thread
// advance the same counter (both under vmLock).
#pragma once
#include <cstdint>

struct TickCounter {
  bool started = false;  // the first advance happened
  uint64_t value = 0;    // milliseconds counted so far
  uint32_t last = 0;     // the tick count at the last advance
};
extern TickCounter tickCounter;

// Advances a counter to the tick count `now` and returns its value: the
// first advance gives 0; later ones add the ticks elapsed, across a wrap of
// the 32-bit count too.
uint64_t tickCounterAdvanceTo(TickCounter* counter, uint32_t now);
// Advances the VM's counter to the platform's current tick count.
uint64_t tickCounterAdvance();
