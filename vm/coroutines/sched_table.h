// The scheduler table: one SchedEntry per coroutine, timer and pending
// system-queue callback, in a growable array whose entries keep their index
// when it grows (timer messages name entries by index). Also the scheduler's
// parameters and the run's identifier counter. Everything here is used only
// with vmLock held.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"
#include "vm/exec/frames.h"

constexpr uint32_t SCHED_DEFAULT_ENTRIES = 10;  // initial table length unless configured
constexpr uint32_t SCHED_GROWTH_ENTRIES = 20;   // entries added when none is free
constexpr int32_t SCHED_DEFAULT_TICK = 1000;    // the scheduler thread's first wait (ms)

// What an entry does when it is due.
enum SchedKind {
  SCHED_REPEATING_TIMER,
  SCHED_SINGLE_TIMER,
  SCHED_SYSTEM_QUEUE_CALL,
  SCHED_COROUTINE,
};

// wakeReason values.
enum { SCHED_WAKE_NONE = 0, SCHED_WAKE_WOKEN = 1, SCHED_WAKE_INTERRUPTED = 2 };

struct SchedEntry {
  ObjHandle target = 0;            // the coroutine object, the TimerProc or the CallBack
  ObjHandle value = 0;             // callback data
  CoroutineRec* coroutine = nullptr;  // for a coroutine entry
  ObjHandle window = 0;            // system-queue callbacks: the zub/ui/Window to deliver to (0: main)
  bool waitForever = false;        // not due until woken
  int wakeReason = SCHED_WAKE_NONE;
  int posted = 0;                  // 1: a delivery is queued; -1: cancelled while queued
  bool systemQueueCall = false;
  bool repeat = false;             // stays active after firing
  bool active = false;             // in use
  int32_t interval = 0;            // ms between firings, or the last requested wait
  uint32_t due = 0;                // clock value of the next firing
  uint32_t lastRun = 0;            // clock value of the previous firing
  int argCount = 0;                // the call: argument words including `this`
  MethodRec* method = nullptr;
  ClassRec* methodClass = nullptr;
  Var args[3] = {0, 0, 0};
  uint32_t id = 0;                 // unique for the run
};

struct SchedTable {
  SchedEntry* entries = nullptr;  // null until the first entry is scheduled
  uint32_t length = 0;
};

// The scheduler's parameters and counters.
struct SchedParams {
  uint32_t initialEntries = SCHED_DEFAULT_ENTRIES;  // set before the table exists
  int32_t tick = SCHED_DEFAULT_TICK;                // the scheduler thread's first wait
  uint32_t idCounter = 0;                           // the last identifier handed out
  bool useSip = true;                               // the use-SIP setting of the window layer
};

extern SchedTable schedTable;
extern SchedParams schedParams;

// Whether an entry is free: neither active nor posted.
inline bool schedEntryFree(const SchedEntry& e) { return !e.active && e.posted == 0; }
// Whether an entry waits to fire: active, not posted, not waiting forever.
inline bool schedEntryWaiting(const SchedEntry& e) { return e.active && e.posted == 0 && !e.waitForever; }

// Creates the table (initialEntries long) if it does not exist. False when
// memory runs out.
bool schedTableCreate();
// Index of the first free entry, growing the table by 20 entries when none
// is free; -1 when memory runs out. The entry is reset to its defaults.
int schedTableTakeFree();
// The next identifier (1, 2, 3, ...), shared by entries and getNewId.
uint32_t schedNewId();
// The entry that holds a coroutine record, or -1.
int schedFindCoroutineEntry(const CoroutineRec* co);
// Advances an entry that fired at `now`: lastRun = now; due moves on by
// whole intervals until it is after now (missed periods are skipped); an
// interval of 0 or less makes it due at now; waitForever is cleared.
void schedAdvanceEntry(SchedEntry* e, uint32_t now);
// Frees the table and resets the parameters and the identifier counter
// (coroutine records are freed by the scheduler first).
void schedTableReset();
