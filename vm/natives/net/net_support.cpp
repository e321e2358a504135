// Shared pieces of the socket natives: native words, texts, resolving numeric
// host texts, error texts, and the worker threads that wait on sockets
// without vmLock and wake the waiting coroutine. The table of sockets being
// waited on lets shutdown end those waits.
#include "vm/natives/net/net_support.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/thread.h"
#include "vm/classes/class_finder.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/native_table.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/io/io_support.h"
#include "vm/startup/subsystems.h"
#include "vm/startup/vm_state.h"

namespace {

const char* const kClassNames[3] = {"zub/net/Socket", "zub/net/ServerSocket", "zub/net/DatagramSocket"};
uint32_t firstWord[3] = {0, 0, 0};

bool networkStarted = false;

// Sockets a worker waits on; a slot is cleared when the wait ends (vmLock
// held for both). Only shutdown reads it, to end those waits.
constexpr int WAIT_SLOTS = 20;
PlatSocket waitTable[WAIT_SLOTS] = {};

// The worker threads: a job goes to an idle worker, or to a new one when
// none is idle, so there are as many workers as waits at the busiest moment
// and a wait costs no thread start. Idle workers sleep on the condition
// without a time-out (an idle VM takes no processor time). Allocated once and
// never freed: workers may still wait on it while the process exits.
struct WorkerPool {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::pair<void (*)(void*), void*>> jobs;
  int idle = 0;
  int busy = 0;  // jobs being run
  bool stopping = false;
};
WorkerPool* pool = new WorkerPool;

uint32_t firstWordOf(NetClass cls) {
  if (!firstWord[cls]) {
    const char* name = kClassNames[cls];
    uint32_t n = 0;
    while (name[n]) n++;
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(name), n, 0);
    if (c) firstWord[cls] = firstExtraWord(c);
  }
  return firstWord[cls];
}

struct WaitJob {
  PlatSocket socket;
  int what;
  int32_t timeoutMs;
  ObjHandle coroutine;
  int slot;  // index in the wait table, -1 when none was free
};

void waitWorker(void* arg) {
  auto* job = static_cast<WaitJob*>(arg);
  platSockWait(job->socket, job->what, job->timeoutMs);
  platLockEnter(startup.vmLock);
  if (job->slot >= 0 && waitTable[job->slot] == job->socket) waitTable[job->slot] = 0;
  platLockLeave(startup.vmLock);
  coroutineRef(job->coroutine);  // wakes it and drops the hold
  delete job;
}

void workerMain(void*) {
  std::unique_lock<std::mutex> g(pool->lock);
  for (;;) {
    while (pool->jobs.empty() && !pool->stopping) {
      pool->idle++;
      pool->wake.wait(g);
      pool->idle--;
    }
    if (pool->jobs.empty()) return;
    auto job = pool->jobs.front();
    pool->jobs.pop_front();
    pool->busy++;
    g.unlock();
    job.first(job.second);
    g.lock();
    pool->busy--;
  }
}

int busyWorkers() {
  std::lock_guard<std::mutex> g(pool->lock);
  return pool->busy + int(pool->jobs.size());
}

}  // namespace

uint32_t* netWords(ObjHandle self, NetClass cls) {
  uint32_t first = self ? firstWordOf(cls) : 0;
  return first ? handleToPointer(self) + first : nullptr;
}

uint32_t* netWordsIfKnown(ObjHandle self, NetClass cls) {
  return self && firstWord[cls] ? handleToPointer(self) + firstWord[cls] : nullptr;
}

PlatSocket netSocketOf(ObjHandle self, NetClass cls) {
  uint32_t* w = netWords(self, cls);
  if (!w || w[0] == NET_NO_SOCKET || w[0] == 0) return 0;
  return w[0];
}

void netSetSocket(ObjHandle self, NetClass cls, uint32_t socket) {
  if (uint32_t* w = netWords(self, cls)) w[0] = socket;
}

bool netStringBytes(ObjHandle s, std::string* out) {
  out->clear();
  WString text;
  if (!ioStringText(s, &text)) return false;
  for (char16_t c : text) {
    if (c < 0x80) {
      out->push_back(char(c));
    } else if (c < 0x800) {
      out->push_back(char(0xC0 | (c >> 6)));
      out->push_back(char(0x80 | (c & 0x3F)));
    } else {
      out->push_back(char(0xE0 | (c >> 12)));
      out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out->push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return true;
}

ObjHandle netNewString(const std::string& text) {
  return newStringFromUtf8(int32_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
}

bool netIsInfraRed(const std::string& host) { return host.size() >= 9 && host.compare(0, 9, "infra-red") == 0; }

bool netHostIsNumeric(const std::string& host, bool local) {
  PlatSockAddr a;
  return (local && host.empty()) || platSockParseNumeric(host, &a);
}

bool netResolve(const std::string& host, uint16_t port, bool local, PlatSockAddr* out) {
  *out = PlatSockAddr{};
  if (local && host.empty()) {
    out->port = port;
    return true;
  }
  if (!platSockParseNumeric(host, out)) {
    // Names are resolved by the class library on a look-up worker before
    // they reach a native: a look-up here would hold vmLock for as long as
    // the name server takes.
    return false;
  }
  out->port = port;
  return true;
}

void netSetErrorText(ObjHandle self, const char* prefix, int code, const char* fallback) {
  if (self) ioSetErrorText(self, prefix, code, fallback);
}

ObjHandle netErrorString(const char* prefix, int code, const char* fallback) {
  std::string text = code ? platSockErrorText(code) : std::string();
  if (text.empty()) text = fallback;
  return netNewString(std::string(prefix ? prefix : "") + text);
}

bool netStart() {
  networkStarted = true;
  return true;
}

bool netRunOnWorker(void (*job)(void*), void* arg) {
  std::lock_guard<std::mutex> g(pool->lock);
  if (pool->stopping) return false;
  pool->jobs.emplace_back(job, arg);
  if (pool->idle >= int(pool->jobs.size())) {
    pool->wake.notify_one();
    return true;
  }
  if (platThreadCreate(workerMain, nullptr)) return true;
  pool->jobs.pop_back();
  return false;
}

int32_t netStartWait(PlatSocket socket, int what, int32_t timeoutMs) {
  if (!socket || !platSockIsOpen(socket)) return 0;
  ObjHandle me = coroutineRef(0);
  if (!me) return 0;
  auto* job = new WaitJob{socket, what, timeoutMs < 0 ? -1 : timeoutMs, me, -1};
  for (int i = 0; i < WAIT_SLOTS; i++) {
    if (waitTable[i] == 0) {
      waitTable[i] = socket;
      job->slot = i;
      break;
    }
  }
  if (!netRunOnWorker(waitWorker, job)) {
    if (job->slot >= 0) waitTable[job->slot] = 0;
    removeGlobalRef(me);
    delete job;
    return 0;
  }
  return -1;
}

// ---- What shutdown asks of the socket layer ----

bool socketsStarted() { return networkStarted; }

// Ends every wait in progress by closing its socket, then gives the workers
// up to a second (vmLock released) to finish. Returns how many workers are
// still running afterwards, so the caller waits only when some are.
int socketsCloseAll() {
  int closed = 0;
  for (PlatSocket& s : waitTable) {
    if (s && platSockClose(s)) closed++;
    s = 0;
  }
  if (closed == 0 || !startup.vmLock) return 0;
  int depth = platLockDepth(startup.vmLock);
  for (int i = 0; i < depth; i++) platLockLeave(startup.vmLock);
  for (int waited = 0; waited < 1000 && busyWorkers() > 0; waited += 5) platSleep(5);
  for (int i = 0; i < depth; i++) platLockEnter(startup.vmLock);
  return busyWorkers();
}

// Idle workers end; busy ones end after their job.
void socketsRelease() {
  networkStarted = false;
  std::lock_guard<std::mutex> g(pool->lock);
  pool->stopping = true;
  pool->wake.notify_all();
}
