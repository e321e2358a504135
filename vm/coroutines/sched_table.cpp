// The growable scheduler table, identifiers and the advance of an entry.
#include "vm/coroutines/sched_table.h"

#include <new>

#include "vm/coroutines/sched_clock.h"

SchedTable schedTable;
SchedParams schedParams;

bool schedTableCreate() {
  if (schedTable.entries) return true;
  uint32_t n = schedParams.initialEntries ? schedParams.initialEntries : 1;
  schedTable.entries = new (std::nothrow) SchedEntry[n];
  if (!schedTable.entries) return false;
  schedTable.length = n;
  return true;
}

int schedTableTakeFree() {
  if (!schedTableCreate()) return -1;
  for (uint32_t i = 0; i < schedTable.length; i++) {
    if (schedEntryFree(schedTable.entries[i])) {
      schedTable.entries[i] = SchedEntry{};
      return int(i);
    }
  }
  // None free: copy into a table 20 entries longer; indexes stay the same.
  uint32_t n = schedTable.length + SCHED_GROWTH_ENTRIES;
  SchedEntry* grown = new (std::nothrow) SchedEntry[n];
  if (!grown) return -1;
  for (uint32_t i = 0; i < schedTable.length; i++) grown[i] = schedTable.entries[i];
  delete[] schedTable.entries;
  int index = int(schedTable.length);
  schedTable.entries = grown;
  schedTable.length = n;
  return index;
}

uint32_t schedNewId() { return ++schedParams.idCounter; }

int schedFindCoroutineEntry(const CoroutineRec* co) {
  if (!co) return -1;
  for (uint32_t i = 0; i < schedTable.length; i++)
    if (schedTable.entries[i].active && schedTable.entries[i].coroutine == co) return int(i);
  return -1;
}

void schedAdvanceEntry(SchedEntry* e, uint32_t now) {
  e->lastRun = now;
  if (e->interval <= 0) {
    e->due = now;
  } else {
    // Whole periods past now are skipped, not caught up. The jump is
    // computed at once rather than by repeated addition, which a long stall
    // and a short period would make slow.
    uint32_t behind = schedClockDiff(now, e->due);
    if (schedTimeHasCome(now, e->due)) {
      uint32_t periods = behind / uint32_t(e->interval) + 1;
      e->due = schedClockAdd(e->due, uint32_t((uint64_t(periods) * uint32_t(e->interval)) % SCHED_CLOCK_MODULUS));
    }
  }
  e->waitForever = false;
}

void schedTableReset() {
  delete[] schedTable.entries;
  schedTable = SchedTable{};
  schedParams = SchedParams{};
}
