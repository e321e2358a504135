// The coroutine scheduler with real time: sleeping, waking, interrupting and
// joining coroutines, timers delivered to the window thread (here: the test
// thread, which holds vmLock except while it waits), system-queue callbacks,
// the table's growth and the clock's wrap. Assertions are about order and
// generous bounds, never exact times, so a loaded machine does not fail them.
#include <functional>
#include <thread>

#include "platform/thread.h"
#include "platform/window.h"
#include "tests/unit/exec_world.h"
#include "vm/coroutines/sched_clock.h"
#include "vm/coroutines/scheduler.h"
#include "vm/memory/gc.h"

// These natives are declared here so the test can call them directly, without a Java frame.
Var* coroutineSleep(Var* result, Var* args);
Var* coroutineJoin(Var* result, Var* args);

namespace {

// ---- the clock ----

TEST(SchedClock, CountsFromItsFirstReadingAcrossTheWraps) {
  // Each case is a first reading, a later reading, and the milliseconds expected between them.
  struct Case {
    uint32_t first, later, expected;
  };
  // Results are taken modulo SCHED_CLOCK_MODULUS: 0xFFFFFFF0 to 0x10 spans 16 + 16 = 0x20, and a
  // later reading one below the first is a full turn less one.
  const Case cases[] = {
      {5000, 5000, 0},
      {5000, 5100, 100},
      {SCHED_CLOCK_MODULUS - 10, SCHED_CLOCK_MODULUS + 5, 15},  // the tick count passes 2^30
      {0xFFFFFFF0u, 0x00000010u, 0x20},                         // the tick count wraps at 2^32
      {100, 99, SCHED_CLOCK_MODULUS - 1},                       // one full turn of the clock later
  };
  for (const Case& c : cases) {
    // A fresh clock for each case; its first reading always yields 0.
    SchedClock clock;
    EXPECT_EQ(schedClockAt(&clock, c.first), 0u);
    EXPECT_EQ(schedClockAt(&clock, c.later), c.expected) << c.first << " -> " << c.later;
  }
}

TEST(SchedClock, ComparesTimesOnTheirDifference) {
  const uint32_t top = SCHED_CLOCK_MODULUS - 1;
  struct Case {
    uint32_t now, t;
    bool come;
  };
  // Taken together, the cases say a time has come when (now − t) modulo the clock's span is below
  // SCHED_CLOCK_HALF; for example now 5 and t top − 4 differ by 10.
  const Case cases[] = {
      {100, 100, true},
      {100, 99, true},
      {100, 101, false},
      {5, top - 4, true},          // t just before the wrap, now just after it
      {top - 4, 5, false},         // t just after the wrap is still ahead
      {0, top, true},
      {top, 0, false},
      {SCHED_CLOCK_HALF - 1, 0, true},  // the largest difference that counts as "come"
      {SCHED_CLOCK_HALF, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(schedTimeHasCome(c.now, c.t), c.come) << c.now << " vs " << c.t;
  // top + 2 passes the modulus by 1 and wraps to 1.
  EXPECT_EQ(schedClockAdd(top, 2), 1u);
  // 1 − top, taken modulo the clock, is 2.
  EXPECT_EQ(schedClockDiff(1, top), 2u);
}

TEST(SchedTable, AdvancingSkipsMissedPeriods) {
  struct Case {
    int32_t interval;
    uint32_t due, now, expectedDue;
  };
  const uint32_t top = SCHED_CLOCK_MODULUS - 1;
  // For interval > 0 a due time is moved to the first multiple of the period after now: due 100,
  // now 350 gives 400. Across the wrap, top − 49 plus 100 gives 50, which is beyond 20. An
  // interval of 0 or less makes the entry due at now.
  const Case cases[] = {
      {100, 100, 100, 200},
      {100, 100, 350, 400},         // 200 and 300 are skipped, not caught up
      {100, 500, 350, 500},         // not due yet: unchanged
      {0, 100, 350, 350},           // no interval: due at once
      {-5, 100, 350, 350},
      {100, top - 49, 20, 50},      // across the wrap
  };
  for (const Case& c : cases) {
    SchedEntry e;
    e.interval = c.interval;
    e.due = c.due;
    // waitForever is set so the check below shows advancing clears it.
    e.waitForever = true;
    schedAdvanceEntry(&e, c.now);
    EXPECT_EQ(e.due, c.expectedDue) << c.interval << " " << c.due << " " << c.now;
    // Advancing also records now as the entry's last run.
    EXPECT_EQ(e.lastRun, c.now);
    EXPECT_FALSE(e.waitForever);
  }
}

// ---- the running scheduler ----

enum { SLEEP = 0, JOIN = 1, JOIN_SELF = 2, JOIN_NULL = 3 };

class SchedTest : public ExecWorld {
 public:
  void SetUp() override {
    ExecWorld::SetUp();
    // If the base world skipped or failed, nothing below may run on a half-built world.
    if (IsSkipped() || HasFatalFailure()) return;
    startup.vmLock = platLockCreate();
    startup.wakeEvent = platEventCreate(false);
    startup.exiting = false;
    startup.mainWindow = 0;
    startup.inSystemQueue = false;
    schedState.noErrorDialog = true;
    // Makes the test thread the window thread, so deliveries posted for that thread arrive in the
    // queue runUntil drains.
    schedSetWindowThread();
    // The test thread holds vmLock whenever it calls into the VM; runUntil is the only place that
    // lets it go.
    platLockEnter(startup.vmLock);
    // Tells TearDown to release the lock even if a load below fails and returns early.
    locked = true;
    ASSERT_NE(load("sched/Probe"), nullptr);
    ASSERT_NE(load("sched/Ticks"), nullptr);
  }
  void TearDown() override {
    if (locked) platLockLeave(startup.vmLock);
    locked = false;
    // The scheduler is shut down after the lock is left, and before the lock and event it was
    // given through startup are destroyed.
    schedShutdown();
    startup.exiting = false;
    if (startup.vmLock) platLockDestroy(startup.vmLock);
    if (startup.wakeEvent) platEventClose(startup.wakeEvent);
    startup.vmLock = nullptr;
    startup.wakeEvent = 0;
    startup.inSystemQueue = true;
    // Messages still posted from this test are drained so they cannot reach the next test.
    PlatMessage m;
    while (platPeekMessage(&m)) {
    }
    ExecWorld::TearDown();
  }

  // Returns Probe's index for the new coroutine; arg is the time in ms (−1 for no limit), and
  // other is the index of the coroutine to join.
  int start(int mode, int arg, int other = 0) {
    return int(call("sched/Probe", "start", "(III)I", {Var(mode), Var(arg), Var(other)}));
  }
  bool done(int i) { return call("sched/Probe", "done", "(I)Z", {Var(i)}) != 0; }
  int result(int i) { return int32_t(call("sched/Probe", "result", "(I)I", {Var(i)})); }
  int elapsed(int i) { return int32_t(call("sched/Probe", "elapsed", "(I)I", {Var(i)})); }
  std::string message(int i) { return text(call("sched/Probe", "message", "(I)Ljava/lang/String;", {Var(i)})); }
  ObjHandle coroutine(int i) { return call("sched/Probe", "coroutine", "(I)Lzub/sys/Coroutine;", {Var(i)}); }
  void wake(int i) { call("sched/Probe", "wake", "(I)V", {Var(i)}); }
  void interrupt(int i) { call("sched/Probe", "interrupt", "(I)V", {Var(i)}); }
  // Whether a coroutine has started and now waits without limit (a wakeup
  // before that would be lost, as it is meant to be).
  bool waitingForever(int i) {
    // co may be null once the coroutine is gone; the && chain then returns false before co is
    // used.
    CoroutineRec* co = schedCoroutineOf(coroutine(i));
    int index = schedFindCoroutineEntry(co);
    return co && co->suspended && index >= 0 && schedTable.entries[index].waitForever;
  }

  // Lets the other threads run for up to limitMs (the lock released),
  // handling the deliveries posted to this thread, until cond holds
  // (checked with the lock held). Whether it held.
  bool runUntil(const std::function<bool()>& cond, uint32_t limitMs) {
    // Unsigned subtraction keeps the elapsed time right even if the tick count wraps during the
    // loop.
    uint32_t begin = platTickCount();
    for (;;) {
      if (cond()) return true;
      if (platTickCount() - begin >= limitMs) return false;
      // Coroutine and timer threads need vmLock, so it is released while this thread sleeps.
      platLockLeave(startup.vmLock);
      platSleep(2);
      PlatMessage m;
      // Each delivery is handled under the lock, as the window thread would handle it, and the
      // lock is released again between messages.
      while (platPeekMessage(&m)) {
        platLockEnter(startup.vmLock);
        schedHandleMessage(m.window, m.message, m.wParam, m.lParam);
        platLockLeave(startup.vmLock);
      }
      // The lock is taken again before the condition is checked.
      platLockEnter(startup.vmLock);
    }
  }
  void runFor(uint32_t ms) {
    // The condition never holds, so the loop simply runs for the whole time.
    runUntil([] { return false; }, ms);
  }

  bool locked = false;
};

TEST_F(SchedTest, SleepEndsWithItsTimeWokenOrInterrupted) {
  // Long sleeps for the woken and interrupted ones, so a loaded machine
  // cannot make them end by their time instead.
  int timed = start(SLEEP, 100);
  // These two sleep 5000 ms, so only the wake or interrupt below can end them within the limits
  // checked.
  int woken = start(SLEEP, 5000);
  int interrupted = start(SLEEP, 5000);
  // A short pause lets the coroutines start sleeping before they are woken or interrupted.
  runFor(10);
  wake(woken);
  interrupt(interrupted);
  ASSERT_TRUE(runUntil([&] { return done(timed) && done(woken) && done(interrupted); }, 6000));
  // Sleep reports 1 when its time ran out, 0 when woken, and −1 when interrupted.
  EXPECT_EQ(result(timed), 1);
  // 95 rather than 100 leaves room for the tick counter's granularity.
  EXPECT_GE(elapsed(timed), 95);
  EXPECT_LT(elapsed(timed), 3000);
  EXPECT_EQ(result(woken), 0);
  EXPECT_LT(elapsed(woken), 4000) << "woken long before its time";
  EXPECT_EQ(result(interrupted), -1);
  EXPECT_LT(elapsed(interrupted), 4000);
  EXPECT_EQ(call("zub/sys/Coroutine", "count", "()I"), 0u) << "finished coroutines leave the table";
}

TEST_F(SchedTest, WaitsWithoutLimitUntilWoken) {
  // -1, and waits too long for the clock to compare (2^29 ms and more).
  int forever = start(SLEEP, -1);
  int huge = start(SLEEP, 0x7FFFFFFF);
  // SCHED_CLOCK_HALF is the first difference that no longer compares as "come", so it too must
  // wait without limit.
  int halfClock = start(SLEEP, int(SCHED_CLOCK_HALF));
  ASSERT_TRUE(runUntil([&] { return waitingForever(forever) && waitingForever(huge) && waitingForever(halfClock); },
                       1000));
  // 150 ms pass without any of the three ending by itself.
  runFor(150);
  EXPECT_FALSE(done(forever));
  EXPECT_FALSE(done(huge)) << "a very long wait must not end at once";
  EXPECT_FALSE(done(halfClock));
  EXPECT_EQ(call("zub/sys/Coroutine", "count", "()I"), 3u);
  wake(forever);
  wake(huge);
  interrupt(halfClock);
  ASSERT_TRUE(runUntil([&] { return done(forever) && done(huge) && done(halfClock); }, 1000));
  EXPECT_EQ(result(forever), 0);
  EXPECT_EQ(result(huge), 0);
  EXPECT_EQ(result(halfClock), -1);
}

TEST_F(SchedTest, JoinEndsWhenTheOtherEndsOrItsTimeRunsOut) {
  int target = start(SLEEP, 50);
  // patient waits up to 1000 ms for a target that ends after 50, so the join ends with the target
  // and reports 1.
  int patient = start(JOIN, 1000, target);
  int slowTarget = start(SLEEP, 400);
  // impatient gives up after 10 ms, long before slowTarget ends at 400, and reports 0.
  int impatient = start(JOIN, 10, slowTarget);
  ASSERT_TRUE(runUntil([&] { return done(patient) && done(impatient); }, 1500));
  EXPECT_EQ(result(patient), 1);
  // The lower bound is below 50 ms to leave room for timing slack.
  EXPECT_GE(elapsed(patient), 35);
  EXPECT_LT(elapsed(patient), 900);
  EXPECT_EQ(result(impatient), 0);
  EXPECT_LT(elapsed(impatient), 350) << "returned with the time-out, not with the other's end";
  // impatient's timeout leaves slowTarget running.
  EXPECT_FALSE(done(slowTarget));
  // A coroutine that has already finished is joined at once.
  ASSERT_TRUE(runUntil([&] { return done(slowTarget); }, 1500));
  // Joining a coroutine that has already finished returns 1 almost at once.
  int late = start(JOIN, 1000, slowTarget);
  ASSERT_TRUE(runUntil([&] { return done(late); }, 1000));
  EXPECT_EQ(result(late), 1);
  EXPECT_LT(elapsed(late), 100);
}

TEST_F(SchedTest, WakeupLeavesAJoinAloneInterruptEndsIt) {
  int target = start(SLEEP, -1);
  int joiner = start(JOIN, -1, target);
  ASSERT_TRUE(runUntil([&] { return waitingForever(target) && waitingForever(joiner); }, 1000));
  // A wakeup is sent while the joiner is suspended on the join; it must keep waiting.
  wake(joiner);
  runFor(60);
  EXPECT_FALSE(done(joiner)) << "wakeup must not end a join";
  interrupt(joiner);
  ASSERT_TRUE(runUntil([&] { return done(joiner); }, 1000));
  EXPECT_EQ(result(joiner), -1);
  EXPECT_FALSE(done(target));
  // The target must be waiting again before it is woken, because a wakeup sent earlier would be
  // lost.
  ASSERT_TRUE(runUntil([&] { return waitingForever(target); }, 1000));
  wake(target);
  ASSERT_TRUE(runUntil([&] { return done(target); }, 1000));
}

TEST_F(SchedTest, CoroutineNativesRefuseWhatCannotWork) {
  // outside(0) calls sleep from the window thread; outside(1) below calls join.
  EXPECT_EQ(text(call("sched/Probe", "outside", "(I)Ljava/lang/String;", {0})),
            "java.lang.RuntimeException: Coroutine.sleep() can only be called from within a running Coroutine");
  int self = start(JOIN_SELF, 0);
  int nobody = start(JOIN_NULL, 0);
  ASSERT_TRUE(runUntil([&] { return done(self) && done(nobody); }, 1000));
  EXPECT_EQ(message(self), "java.lang.RuntimeException: a Coroutine cannot join itself");
  // rfind at 0 checks only the prefix; any detail after the class name is allowed.
  EXPECT_EQ(message(nobody).rfind("java.lang.NullPointerException", 0), 0u) << message(nobody);
  EXPECT_EQ(text(call("sched/Probe", "outside", "(I)Ljava/lang/String;", {1})),
            "java.lang.RuntimeException: Coroutine.join() can only be called from within a running Coroutine");
  // A null object comes back as 0.
  EXPECT_EQ(call("zub/sys/Coroutine", "getCurrent", "()Lzub/sys/Coroutine;"), 0u) << "none on the window thread";
  // Called without a frame of its own (through reflection, say) there is no
  // slot to hand the result to when the coroutine resumes: refused rather
  // than suspended.
  CoroutineRec elsewhere;
  // A coroutine is made current so the natives get past the "inside a coroutine" check and reach
  // the frame check.
  interp.currentCoroutine = &elsewhere;
  Var args[2] = {20, 20};
  Var r = 0;
  coroutineSleep(&r, args);
  // Each refusal is taken before the next native runs, so the two are checked separately.
  std::string sleepRefused = takeException();
  coroutineJoin(&r, args);
  std::string joinRefused = takeException();
  // Reset so later calls see no current coroutine.
  interp.currentCoroutine = nullptr;
  EXPECT_EQ(sleepRefused, "java/lang/RuntimeException");
  EXPECT_EQ(joinRefused, "java/lang/RuntimeException");
  // Neither native asked the interpreter to yield, so nothing was suspended.
  EXPECT_FALSE(interp.yieldRequested);
}

TEST_F(SchedTest, TableGrowsByTwentyWithoutDisturbingEntries) {
  std::vector<int> sleepers;
  // Ten sleepers leave the table at its default length; the eleventh start below makes it grow.
  for (int i = 0; i < 10; i++) sleepers.push_back(start(SLEEP, -1));
  ASSERT_EQ(schedTable.length, SCHED_DEFAULT_ENTRIES);
  std::vector<ObjHandle> objects;
  std::vector<uint32_t> ids;
  for (int i : sleepers) {
    objects.push_back(coroutine(i));
    CoroutineRec* co = schedCoroutineOf(objects.back());
    ASSERT_NE(co, nullptr);
    // Entry ids are recorded to check that growth keeps each entry at its index.
    ids.push_back(schedTable.entries[schedFindCoroutineEntry(co)].id);
  }
  // All ten must be suspended before the table grows, so their entries are in a settled state.
  ASSERT_TRUE(runUntil([&] {
    for (int i : sleepers)
      if (!waitingForever(i)) return false;
    return true;
  }, 1000));
  sleepers.push_back(start(SLEEP, -1));
  EXPECT_EQ(schedTable.length, SCHED_DEFAULT_ENTRIES + SCHED_GROWTH_ENTRIES);
  for (size_t k = 0; k < objects.size(); k++) {
    // The check assumes the k-th sleeper occupies entry k.
    SchedEntry& e = schedTable.entries[k];
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.id, ids[k]) << "entries keep their index";
    ASSERT_NE(e.coroutine, nullptr);
    EXPECT_EQ(e.coroutine->object, objects[k]);
    EXPECT_TRUE(e.waitForever);
  }
  EXPECT_EQ(call("zub/sys/Coroutine", "count", "()I"), 11u);
  // As for the first ten, the new coroutine must be waiting before it is woken.
  ASSERT_TRUE(runUntil([&] { return waitingForever(sleepers.back()); }, 1000));
  for (int i : sleepers) wake(i);
  ASSERT_TRUE(runUntil([&] {
    for (int i : sleepers)
      if (!done(i)) return false;
    return true;
  }, 1500));
  for (int i : sleepers) EXPECT_EQ(result(i), 0);
}

TEST_F(SchedTest, OnlyTheProgramsCoroutineGrowsBeyondTheMainStack) {
  // 20000 calls need far more than the main stack's 2500 slots.
  int ordinary = int(call("sched/Probe", "startDeep", "(IZ)I", {20000, 0}));
  int program = int(call("sched/Probe", "startDeep", "(IZ)I", {20000, 1}));
  ASSERT_TRUE(runUntil([&] { return done(ordinary) && done(program); }, 1500));
  EXPECT_EQ(message(ordinary), "java.lang.StackOverflowError");
  // "<null>" means no exception was thrown; the program's coroutine completed every call.
  EXPECT_EQ(message(program), "<null>");
  EXPECT_EQ(result(program), 20000);
}

TEST_F(SchedTest, CancellingACoroutinesIdentifierLeavesItRunning) {
  int sleeper = start(SLEEP, -1);
  CoroutineRec* co = schedCoroutineOf(coroutine(sleeper));
  ASSERT_NE(co, nullptr);
  uint32_t id = schedTable.entries[schedFindCoroutineEntry(co)].id;
  // The coroutine's own entry id is passed to cancelTimer.
  call("zub/sys/Vm", "cancelTimer", "(I)V", {id});
  // The coroutine keeps its record after the cancel.
  EXPECT_EQ(schedCoroutineOf(coroutine(sleeper)), co);
  ASSERT_TRUE(runUntil([&] { return waitingForever(sleeper); }, 1000));
  wake(sleeper);
  ASSERT_TRUE(runUntil([&] { return done(sleeper); }, 1000));
  EXPECT_EQ(result(sleeper), 0);
}

// These helpers take the world explicitly so the lambdas below can pass this.
int ticks(ExecWorld* w) { return int32_t(w->call("sched/Ticks", "count", "()I")); }
int tickAt(ExecWorld* w, int i) { return int32_t(w->call("sched/Ticks", "at", "(I)I", {Var(i)})); }
int tickElapsed(ExecWorld* w, int i) { return int32_t(w->call("sched/Ticks", "elapsed", "(I)I", {Var(i)})); }

TEST_F(SchedTest, RepeatingTimerWithASlowHandlerSkipsMissedPeriods) {
  // Period 100 ms; the first call stalls 250 ms, so the periods due at 200
  // and 300 pass while it runs.
  uint32_t id = call("sched/Ticks", "request", "(IZI)I", {100, 1, 250});
  // An id of 0 would mean the request failed.
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(runUntil([&] { return ticks(this) >= 3; }, 1800));
  // The handler is given the same id the request returned.
  EXPECT_EQ(uint32_t(call("sched/Ticks", "id", "(I)I", {0})), id);
  EXPECT_GE(tickAt(this, 0), 95);
  EXPECT_GE(tickElapsed(this, 0), 95);
  // The gap is about 350 ms, since the second call comes once the stall ends.
  EXPECT_GE(tickElapsed(this, 1), 200) << "the call after the stall is told the whole gap";
  // Missed periods are not caught up: the next call waits for the next
  // multiple of the period after the stall instead of following at once.
  EXPECT_GE(tickAt(this, 2), 390);
  // Cancel, then count the calls; one delivery already queued may still arrive.
  call("zub/sys/Vm", "cancelTimer", "(I)V", {id});
  int seen = ticks(this);
  runFor(250);
  EXPECT_LE(ticks(this), seen + 1) << "cancelled (at most a queued delivery still comes)";
}

TEST_F(SchedTest, SingleTimerFiresOnceAndIsFreed) {
  // A single timer (second argument 0) fires 30 ms later.
  uint32_t id = call("sched/Ticks", "request", "(IZI)I", {30, 0, 0});
  ASSERT_TRUE(runUntil([&] { return ticks(this) >= 1; }, 1000));
  // An extra 120 ms shows it does not fire a second time.
  runFor(120);
  EXPECT_EQ(ticks(this), 1);
  for (uint32_t i = 0; i < schedTable.length; i++) {
    // If the id's entry is still in the table, it must be free.
    if (schedTable.entries[i].id != id) continue;
    EXPECT_TRUE(schedEntryFree(schedTable.entries[i]));
  }
  call("zub/sys/Vm", "cancelTimer", "(I)V", {id});  // no effect
  // The request took the last id from the shared counter, so the next one follows it.
  EXPECT_EQ(call("zub/sys/Vm", "getNewId", "()I"), id + 1) << "timers and getNewId share the counter";
}

TEST_F(SchedTest, ATimerThatCannotBePostedIsNotLeftPosted) {
  PlatHandle queue = schedState.windowQueue;
  schedState.windowQueue = 0;  // nowhere to post to
  call("sched/Ticks", "request", "(IZI)I", {20, 0, 0});
  runFor(80);
  bool posted = false, active = false;
  for (uint32_t i = 0; i < schedTable.length; i++) {
    // Any entry still marked posted after the failed post would be wrong; the timer's entry must
    // stay active.
    posted |= schedTable.entries[i].posted != 0;
    active |= schedTable.entries[i].active;
  }
  EXPECT_FALSE(posted);
  EXPECT_TRUE(active) << "kept to be tried again";
  // Once the queue is back, the kept timer fires, and only once.
  schedState.windowQueue = queue;
  ASSERT_TRUE(runUntil([&] { return ticks(this) >= 1; }, 1000));
  runFor(60);
  EXPECT_EQ(ticks(this), 1);
}

TEST_F(SchedTest, CallBackRunsInTheSystemQueueOfTheWindowThread) {
  // 7 is the byte length of "payload".
  ObjHandle data = newStringFromUtf8(7, reinterpret_cast<const uint8_t*>("payload"));
  ASSERT_NE(data, 0u);
  // The string is held as a native reference only for the duration of the call.
  pushNativeRef(data);
  call("sched/Ticks", "callBackSoon", "(Ljava/lang/String;)V", {data});
  popNativeRef();
  ASSERT_TRUE(runUntil([&] { return call("sched/Ticks", "calls", "()I") >= 1; }, 1000));
  runFor(30);
  EXPECT_EQ(call("sched/Ticks", "calls", "()I"), 1u);
  EXPECT_EQ(call("sched/Ticks", "calledInSystemQueue", "()Z"), 1u);
  EXPECT_EQ(text(call("sched/Ticks", "data", "()Ljava/lang/Object;")), "payload");
  // The flag is back to false once the callback has returned.
  EXPECT_FALSE(startup.inSystemQueue);
}

TEST_F(SchedTest, ParametersTakeEffectBeforeTheTableExists) {
  // setParameter returns the earlier value: 1000 at first, then the 250 just set.
  EXPECT_EQ(call("zub/sys/Vm", "setParameter", "(II)I", {1, 250}), 1000u);
  EXPECT_EQ(call("zub/sys/Vm", "setParameter", "(II)I", {1, 250}), 250u);
  // Parameter 3 sets the table's length before it exists; 3 and the unknown 99 both return 0 here.
  EXPECT_EQ(call("zub/sys/Vm", "setParameter", "(II)I", {3, 4}), 0u);
  EXPECT_EQ(call("zub/sys/Vm", "setParameter", "(II)I", {99, 4}), 0u);
  int a = start(SLEEP, -1);
  // The first start creates the table with the 4 entries set above.
  EXPECT_EQ(schedTable.length, 4u);
  call("zub/sys/Vm", "setParameter", "(II)I", {3, 50});
  for (int i = 0; i < 4; i++) start(SLEEP, -1);
  // Five sleepers overflow four entries; the table grows to 4 + 20, and the later setting of 50 is
  // ignored.
  EXPECT_EQ(schedTable.length, 24u) << "changing the count later has no effect; growth is by 20";
  ASSERT_TRUE(runUntil([&] { return waitingForever(a); }, 1000));
  wake(a);
  ASSERT_TRUE(runUntil([&] { return done(a); }, 1500));
}

}  // namespace

namespace {

TEST_F(SchedTest, MThreadHearsOfItsExceptionAndItsEnd) {
  struct Case {
    bool fail;
    const char* thrown;
  };
  // One body ends normally and one throws; the worker must report "none" or the exception's text.
  const Case cases[] = {{false, "none"}, {true, "java.lang.IllegalStateException: body failed"}};
  for (const Case& c : cases) {
    call("sched/Worker", "startOne", "(Z)V", {Var(c.fail)});
    ASSERT_TRUE(runUntil([&] { return call("sched/Worker", "finished", "()Z") != 0; }, 1000)) << c.fail;
    EXPECT_EQ(text(call("sched/Worker", "thrown", "()Ljava/lang/String;")), c.thrown);
    // Nothing is left pending on the interpreter once the worker has reported the exception.
    EXPECT_EQ(interp.pendingException, 0u) << "the hook took the exception";
    EXPECT_EQ(call("zub/sys/Coroutine", "count", "()I"), 0u);
  }
}

TEST_F(SchedTest, AWorkerThreadWakesTheCoroutineItHolds) {
  int sleeper = start(SLEEP, -1);
  ASSERT_TRUE(runUntil([&] { return waitingForever(sleeper); }, 1000));
  ObjHandle object = coroutine(sleeper);
  addGlobalRef(object);  // what coroutineRef(0) does on the coroutine
  // The count taken here includes the hold just added.
  uint32_t holds = globalRefCount();
  // The lock is released so the worker thread can take it inside coroutineRef.
  platLockLeave(startup.vmLock);
  std::thread worker([object] { coroutineRef(object); });
  worker.join();
  platLockEnter(startup.vmLock);
  // The worker gave up exactly the one hold and woke the sleeper, whose sleep then reports 0.
  EXPECT_EQ(globalRefCount(), holds - 1) << "the hold is released";
  ASSERT_TRUE(runUntil([&] { return done(sleeper); }, 1000));
  EXPECT_EQ(result(sleeper), 0);
}

TEST_F(SchedTest, CompleteHandleSetsExactlyTheGivenFlagsAndTheResult) {
  ObjHandle handle = call("sched/Worker", "newHandle", "()Lzub/sys/Handle;");
  ObjHandle data = newStringFromUtf8(4, reinterpret_cast<const uint8_t*>("done"));
  // The global reference keeps the string alive while the worker runs without the test holding the
  // lock.
  addGlobalRef(data);
  platLockLeave(startup.vmLock);
  // The handle is completed from another thread while the lock is free.
  std::thread worker([handle, data] { completeHandle(handle, HANDLE_SUCCEEDED, data); });
  worker.join();
  platLockEnter(startup.vmLock);
  removeGlobalRef(data);
  // The state equals HANDLE_SUCCEEDED exactly, so no other flag was set.
  EXPECT_EQ(call("sched/Worker", "state", "()I"), HANDLE_SUCCEEDED);
  EXPECT_EQ(text(call("sched/Worker", "returned", "()Ljava/lang/Object;")), "done");
}

}  // namespace
