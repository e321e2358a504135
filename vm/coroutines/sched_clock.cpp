// The scheduler clock over the platform's millisecond tick count.
#include "vm/coroutines/sched_clock.h"

#include "platform/thread.h"

namespace {
SchedClock vmClock;
}

uint32_t schedClockAt(SchedClock* clock, uint32_t ticks) {
  uint32_t t = ticks & (SCHED_CLOCK_MODULUS - 1);
  if (!clock->started) {
    clock->started = true;
    clock->first = t;
  }
  // The tick count wraps at 2^32, a multiple of 2^30, so its value modulo
  // 2^30 wraps with it and the difference stays exact.
  return t >= clock->first ? t - clock->first : t + SCHED_CLOCK_MODULUS - clock->first;
}

uint32_t schedClockNow() { return schedClockAt(&vmClock, platTickCount()); }

void schedClockReset() { vmClock = SchedClock{}; }
