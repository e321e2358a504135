// The scheduler clock: milliseconds since its first reading, kept modulo
// 2^30. Two clock values are compared through their difference modulo 2^30,
// so the comparison stays right across the wrap as long as the two lie less
// than 2^29 ms (about six days) apart.
#pragma once
#include <cstdint>

constexpr uint32_t SCHED_CLOCK_MODULUS = 1u << 30;  // clock values lie in [0, 2^30)
constexpr uint32_t SCHED_CLOCK_HALF = 1u << 29;     // differences below it count as "not later"

// A clock's origin: the tick count (modulo 2^30) of its first reading.
struct SchedClock {
  bool started = false;
  uint32_t first = 0;
};

// The clock value for the platform tick count `ticks`; the first call fixes
// the origin and gives 0.
uint32_t schedClockAt(SchedClock* clock, uint32_t ticks);
// The VM's scheduler clock now.
uint32_t schedClockNow();
// Forgets the VM clock's origin (a fresh VM in tests).
void schedClockReset();

// (a - b) modulo 2^30.
inline uint32_t schedClockDiff(uint32_t a, uint32_t b) { return (a - b) & (SCHED_CLOCK_MODULUS - 1); }
// t + ms on the clock.
inline uint32_t schedClockAdd(uint32_t t, uint32_t ms) { return (t + ms) & (SCHED_CLOCK_MODULUS - 1); }
// Whether time t has come at `now`: (now - t) mod 2^30 is below 2^29.
inline bool schedTimeHasCome(uint32_t now, uint32_t t) { return schedClockDiff(now, t) < SCHED_CLOCK_HALF; }
