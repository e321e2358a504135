// The VM's 64-bit tick counter over the platform's 32-bit tick count.
#include "vm/natives/lang/tick_counter.h"

#include "platform/thread.h"

TickCounter tickCounter;

uint64_t tickCounterAdvanceTo(TickCounter* c, uint32_t now) {
  if (!c->started) {
    c->started = true;
    c->value = 0;
  } else {
    // Unsigned subtraction counts the ticks across a wrap of the 32-bit count.
    c->value += uint32_t(now - c->last);
  }
  c->last = now;
  return c->value;
}

uint64_t tickCounterAdvance() { return tickCounterAdvanceTo(&tickCounter, platTickCount()); }
