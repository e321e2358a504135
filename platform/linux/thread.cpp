// Threads (pthreads), auto-reset events (mutex + condition variable), the
// recursive lock, sleeping and the monotonic millisecond clock.
#include "platform/thread.h"

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace {

struct Event {
  std::mutex m;
  std::condition_variable cv;
  bool set = false;
};

// Handles of threads and events: small numbers mapped to their records. The
// table is never destroyed: threads may still use it while the process exits.
struct HandleTable {
  std::mutex lock;
  uint32_t next = 1;
  std::unordered_map<uint32_t, Event*> events;
  std::unordered_map<uint32_t, std::thread*> threads;
};
HandleTable& g_handles = *new HandleTable;

uint32_t newHandle() {
  // One counter serves threads and events, so a handle names at most one record; callers hold
  // g_handles.lock.
  uint32_t h = g_handles.next++;
  // After wrapping, 0 (what platThreadCreate returns on failure) and PLAT_INVALID_FILE are
  // skipped.
  if (g_handles.next == 0 || g_handles.next == PLAT_INVALID_FILE) g_handles.next = 1;
  return h;
}

Event* eventOf(PlatHandle h) {
  std::lock_guard<std::mutex> g(g_handles.lock);
  auto it = g_handles.events.find(h);
  return it == g_handles.events.end() ? nullptr : it->second;
}

}  // namespace

PlatHandle platThreadCreate(PlatThreadProc proc, void* arg) {
  std::thread* t;
  try {
    t = new std::thread([proc, arg] { proc(arg); });
  } catch (...) {
    // The thread could not start: 0 is returned and nothing is recorded.
    return 0;
  }
  // The thread may already be running before its handle is recorded.
  std::lock_guard<std::mutex> g(g_handles.lock);
  uint32_t h = newHandle();
  g_handles.threads[h] = t;
  return h;
}

void platThreadJoin(PlatHandle thread) {
  std::thread* t = nullptr;
  {
    std::lock_guard<std::mutex> g(g_handles.lock);
    auto it = g_handles.threads.find(thread);
    // An unknown or already joined handle returns at once, so a second join does nothing.
    if (it == g_handles.threads.end()) return;
    t = it->second;
    g_handles.threads.erase(it);
  }
  // The join happens with g_handles.lock released, so other handle calls are not held up while the
  // thread finishes.
  if (t->joinable()) t->join();
  delete t;
}

PlatHandle platEventCreate(bool initiallySet) {
  auto* e = new Event;
  e->set = initiallySet;
  std::lock_guard<std::mutex> g(g_handles.lock);
  uint32_t h = newHandle();
  g_handles.events[h] = e;
  return h;
}

void platEventSet(PlatHandle ev) {
  Event* e = eventOf(ev);
  if (!e) return;
  {
    std::lock_guard<std::mutex> g(e->m);
    e->set = true;
  }
  // notify_one wakes a single waiter, matching the auto-reset in platEventWait.
  e->cv.notify_one();
}

void platEventReset(PlatHandle ev) {
  Event* e = eventOf(ev);
  if (!e) return;
  std::lock_guard<std::mutex> g(e->m);
  e->set = false;
}

bool platEventWait(PlatHandle ev, uint32_t timeoutMs) {
  Event* e = eventOf(ev);
  if (!e) return false;
  std::unique_lock<std::mutex> g(e->m);
  if (timeoutMs == PLAT_INFINITE) {
    e->cv.wait(g, [e] { return e->set; });
  } else if (!e->cv.wait_for(g, std::chrono::milliseconds(timeoutMs), [e] { return e->set; })) {
    return false;
  }
  e->set = false;  // auto-reset: one waiter takes the signal
  return true;
}

void platEventClose(PlatHandle ev) {
  Event* e = nullptr;
  {
    std::lock_guard<std::mutex> g(g_handles.lock);
    auto it = g_handles.events.find(ev);
    if (it == g_handles.events.end()) return;
    e = it->second;
    g_handles.events.erase(it);
  }
  delete e;
}

struct PlatLock {
  std::recursive_mutex m;
  // owner and depth are atomics so platLockDepth can read them without taking m.
  std::atomic<pthread_t> owner{};
  std::atomic<int> depth{0};
};

PlatLock* platLockCreate() { return new PlatLock; }

void platLockEnter(PlatLock* lock) {
  lock->m.lock();
  lock->owner.store(pthread_self());
  lock->depth.fetch_add(1);
}

void platLockLeave(PlatLock* lock) {
  // The outermost leave (depth 1 to 0) clears owner while m is still held.
  if (lock->depth.fetch_sub(1) == 1) lock->owner.store(pthread_t{});
  lock->m.unlock();
}

int platLockDepth(PlatLock* lock) {
  // Another thread gets 0 because owner must equal the caller; entering twice on one thread gives
  // 2.
  return lock->depth.load() > 0 && pthread_equal(lock->owner.load(), pthread_self()) ? lock->depth.load() : 0;
}

bool platLockHeldByMe(PlatLock* lock) { return platLockDepth(lock) > 0; }

void platLockDestroy(PlatLock* lock) { delete lock; }

void platSleep(uint32_t ms) {
  struct timespec ts = {time_t(ms / 1000), long(ms % 1000) * 1000000L};
  // An interrupted nanosleep writes the remaining time into ts, so the loop sleeps only what is
  // left.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

uint64_t platTickCount64() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
}

// Truncated to 32 bits, so the count wraps every 2^32 ms, about 49.7 days.
uint32_t platTickCount() { return uint32_t(platTickCount64()); }
