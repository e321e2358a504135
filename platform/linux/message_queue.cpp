// The per-thread message queues: posting (bounded), sending across threads,
// retrieving with GetMessage/PeekMessage, dispatching, the quit request and
// window timers. A thread's queue is made on its first use and, with the
// windows the thread owns, dropped when the thread ends.
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/linux/window_internal.h"
#include "platform/thread.h"

namespace {

thread_local WmQueue* t_queue = nullptr;

pthread_key_t g_queueKey;
pthread_once_t g_queueKeyOnce = PTHREAD_ONCE_INIT;

// A thread that ends takes its queue and its windows with it (the host does
// the same); whoever still waits for an answer from it gets 0.
void dropQueueOfEndingThread(void* arg) {
  WmQueue* q = static_cast<WmQueue*>(arg);
  std::vector<WString> classes;
  {
    std::lock_guard<std::mutex> g(wmLock);
    for (auto it = wm.windows.begin(); it != wm.windows.end();) {
      if (it->second.owner != q) {
        ++it;
        continue;
      }
      if (it->second.parent == 0) classes.push_back(it->second.className);
      for (WmClass& c : wm.classes)
        if (wmSameName(c.cls.name, it->second.className)) c.windows--;
      if (wm.foreground == it->first) wm.foreground = 0;
      it = wm.windows.erase(it);
    }
    for (WmSent* s : q->sent) {
      s->done = s->lost = true;
      s->sender->wake.notify_all();
    }
    wmForgetThreadQueueLocked(q);
    delete q;
  }
  t_queue = nullptr;
  for (const WString& c : classes) wmRemoteSync(c);
}

void makeQueueKey() { pthread_key_create(&g_queueKey, dropQueueOfEndingThread); }

bool isSameOrDescendantLocked(PlatHandle window, PlatHandle ancestor) {
  for (int depth = 0; window != 0 && depth < 1000; depth++) {
    if (window == ancestor) return true;
    auto it = wm.windows.find(window);
    if (it == wm.windows.end()) return false;
    window = it->second.parent;
  }
  return false;
}

// Answers every message other threads have sent to this thread's windows.
// Called and returns with lk held; releases it around each procedure call.
void handleSentLocked(std::unique_lock<std::mutex>& lk, WmQueue* q) {
  while (!q->sent.empty()) {
    WmSent* s = q->sent.front();
    q->sent.pop_front();
    auto it = wm.windows.find(s->msg.window);
    if (it == wm.windows.end()) {
      s->done = s->lost = true;
      s->sender->wake.notify_all();
      continue;
    }
    PlatWindowProc proc = it->second.proc;
    lk.unlock();
    PlatResult r = proc(s->msg.window, s->msg.message, s->msg.wParam, s->msg.lParam);
    lk.lock();
    s->result = r;
    s->done = true;
    s->sender->wake.notify_all();
  }
}

// Finds the next message for the filter (0: any) in the host's order: posted
// messages first in first out, then the quit request, then a due timer. With
// remove, takes it off the queue (a timer's next tick is then one interval
// away: missed ticks are never queued up). When nothing is there, *nextDue is
// the earliest timer time (0: no timer). Called with lk held.
bool takeLocked(std::unique_lock<std::mutex>& lk, WmQueue* q, PlatHandle filter, bool remove,
                PlatMessage* out, uint64_t* nextDue) {
  handleSentLocked(lk, q);
  for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
    if (filter != 0 && !isSameOrDescendantLocked(it->window, filter) &&
        it->message != PLAT_WM_QUIT)
      continue;
    *out = *it;
    if (remove) q->posted.erase(it);
    return true;
  }
  uint64_t now = platTickCount64();
  if (q->quitPending) {
    *out = PlatMessage{0, PLAT_WM_QUIT, uintptr_t(intptr_t(q->quitCode)), 0, uint32_t(now)};
    if (remove) q->quitPending = false;
    return true;
  }
  // WM_PAINT is made, not queued: it comes while a window's update region
  // is not empty and nothing else is waiting, and stays until validated.
  if (PlatHandle paint = wmPaintDueLocked(q, filter)) {
    *out = PlatMessage{paint, PLAT_WM_PAINT, 0, 0, uint32_t(now)};
    return true;
  }
  WmTimer* due = nullptr;
  *nextDue = 0;
  for (WmTimer& t : q->timers) {
    if (filter != 0 && !isSameOrDescendantLocked(t.window, filter)) continue;
    if (t.due <= now && (!due || t.due < due->due)) due = &t;
    if (*nextDue == 0 || t.due < *nextDue) *nextDue = t.due;
  }
  if (!due) return false;
  *out = PlatMessage{due->window, PLAT_WM_TIMER, due->id, 0, uint32_t(now)};
  if (remove) due->due = now + due->elapse;
  return true;
}

bool getMessage(PlatMessage* msg, PlatHandle filter) {
  std::unique_lock<std::mutex> lk(wmLock);
  WmQueue* q = wmQueueOfCallerLocked(true);
  for (;;) {
    uint64_t nextDue = 0;
    if (takeLocked(lk, q, filter, true, msg, &nextDue)) {
      q->idle = false;
      return msg->message != PLAT_WM_QUIT;
    }
    q->idle = true;
    int timeout = -1;
    if (nextDue != 0) {
      uint64_t now = platTickCount64();
      if (nextDue <= now) continue;
      timeout = int(std::min<uint64_t>(nextDue - now, 1u << 30));
    }
    // The driver's thread waits for its events and the queue together.
    if (q->driverThread) {
      wmDriver().wait(lk, q, timeout);
    } else if (timeout < 0) {
      q->wake.wait(lk);
    } else {
      q->wake.wait_for(lk, std::chrono::milliseconds(timeout));
    }
  }
}

}  // namespace

WmQueue* wmQueueOfCallerLocked(bool create) {
  if (t_queue || !create) return t_queue;
  pthread_once(&g_queueKeyOnce, makeQueueKey);
  t_queue = new WmQueue;
  pthread_setspecific(g_queueKey, t_queue);
  return t_queue;
}

void wmForgetWindowInQueueLocked(WmQueue* q, PlatHandle window) {
  std::erase_if(q->timers, [window](const WmTimer& t) { return t.window == window; });
  std::erase_if(q->posted, [window](const PlatMessage& m) { return m.window == window; });
}

bool wmPostLocked(WmQueue* q, const PlatMessage& m) {
  if (q->posted.size() >= PLAT_QUEUE_LIMIT) {
    platSetLastError(PLAT_ERROR_INVALID_PARAMETER);
    return false;
  }
  q->posted.push_back(m);
  q->wake.notify_all();
  if (q->driverThread) wmDriver().wake(q);
  return true;
}

bool platPostMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (window & WM_REMOTE_FLAG) return wmRemotePost(window, msg, wParam, lParam);
  std::lock_guard<std::mutex> g(wmLock);
  WmQueue* q;
  if (window == 0) {
    q = wmQueueOfCallerLocked(true);
  } else {
    WmWindow* w = wmWindowLocked(window);
    if (!w) return false;
    q = w->owner;
  }
  return wmPostLocked(q, PlatMessage{window, msg, wParam, lParam, platTickCount()});
}

void platPostQuitMessage(int exitCode) {
  std::lock_guard<std::mutex> g(wmLock);
  WmQueue* q = wmQueueOfCallerLocked(true);
  q->quitPending = true;
  q->quitCode = exitCode;
  q->wake.notify_all();
  if (q->driverThread) wmDriver().wake(q);
}

PlatResult platSendMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (window & WM_REMOTE_FLAG) {
    platSetLastError(PLAT_ERROR_ACCESS_DENIED);  // only posting crosses processes
    return 0;
  }
  std::unique_lock<std::mutex> lk(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w) return 0;
  WmQueue* me = wmQueueOfCallerLocked(true);
  if (w->owner == me) {
    PlatWindowProc proc = w->proc;
    lk.unlock();
    return proc(window, msg, wParam, lParam);
  }
  // Another thread's window: its loop answers; meanwhile answer what others
  // send to us, so two threads sending to each other do not wait forever.
  WmSent s;
  s.msg = PlatMessage{window, msg, wParam, lParam, platTickCount()};
  s.sender = me;
  w->owner->sent.push_back(&s);
  w->owner->wake.notify_all();
  if (w->owner->driverThread) wmDriver().wake(w->owner);
  while (!s.done) {
    handleSentLocked(lk, me);
    if (!s.done) me->wake.wait(lk);
  }
  if (s.lost) platSetLastError(PLAT_ERROR_INVALID_WINDOW);
  return s.result;
}

bool platGetMessage(PlatMessage* msg) { return getMessage(msg, 0); }

bool platGetMessageFor(PlatMessage* msg, PlatHandle window) { return getMessage(msg, window); }

bool platPeekMessage(PlatMessage* msg) { return platPeekMessageFor(msg, 0, true); }

bool platPeekMessageFor(PlatMessage* msg, PlatHandle window, bool remove) {
  std::unique_lock<std::mutex> lk(wmLock);
  WmQueue* q = wmQueueOfCallerLocked(true);
  uint64_t nextDue = 0;
  return takeLocked(lk, q, window, remove, msg, &nextDue);
}

void platTranslateMessage(const PlatMessage* msg) {
  // Printable characters come from the drivers' text input as WM_CHAR; the
  // keys that type control characters are translated here.
  if (!msg || msg->message != PLAT_WM_KEYDOWN) return;
  uintptr_t ch = 0;
  switch (msg->wParam) {
    case 0x08: ch = 8; break;    // VK_BACK
    case 0x09: ch = 9; break;    // VK_TAB
    case 0x0D: ch = 13; break;   // VK_RETURN
    case 0x1B: ch = 27; break;   // VK_ESCAPE
    default: return;
  }
  platPostMessage(msg->window, PLAT_WM_CHAR, ch, msg->lParam);
}

PlatResult platDispatchMessage(const PlatMessage* msg) {
  if (!msg || msg->window == 0 || (msg->window & WM_REMOTE_FLAG)) return 0;
  PlatWindowProc proc;
  {
    std::lock_guard<std::mutex> g(wmLock);
    WmWindow* w = wmWindowLocked(msg->window);
    if (!w) return 0;
    proc = w->proc;
  }
  return proc(msg->window, msg->message, msg->wParam, msg->lParam);
}

bool platSetTimer(PlatHandle window, uint32_t id, uint32_t elapseMs) {
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w) return false;
  uint32_t elapse = std::max<uint32_t>(elapseMs, 10);  // the host's shortest interval
  uint64_t due = platTickCount64() + elapse;
  WmQueue* q = w->owner;
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const WmTimer& t) { return t.window == window && t.id == id; });
  if (it != q->timers.end()) {
    it->elapse = elapse;
    it->due = due;
  } else {
    q->timers.push_back(WmTimer{window, id, elapse, due});
  }
  q->wake.notify_all();  // its loop may be waiting for a later time
  if (q->driverThread) wmDriver().wake(q);
  return true;
}

bool platKillTimer(PlatHandle window, uint32_t id) {
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w) return false;
  size_t n = std::erase_if(w->owner->timers,
                           [&](const WmTimer& t) { return t.window == window && t.id == id; });
  if (n == 0) platSetLastError(PLAT_ERROR_INVALID_PARAMETER);
  return n != 0;
}
