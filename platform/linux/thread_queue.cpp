// Thread queues as handles: a small table from handle to queue, emptied of a
// queue when its thread ends (the message queues call wmForgetThreadQueueLocked).
#include "platform/thread_queue.h"

#include <unordered_map>

#include "platform/linux/window_internal.h"
#include "platform/thread.h"
#include "platform/window.h"

namespace {

struct ThreadQueues {
  std::unordered_map<PlatHandle, WmQueue*> byHandle;
  PlatHandle next = 1;
};

ThreadQueues& queues() {
  static ThreadQueues* q = new ThreadQueues;  // outlives every thread
  return *q;
}

}  // namespace

PlatHandle platCurrentThreadQueue() {
  std::lock_guard<std::mutex> g(wmLock);
  WmQueue* q = wmQueueOfCallerLocked(true);
  for (auto& [h, queue] : queues().byHandle)
    if (queue == q) return h;
  PlatHandle h = queues().next++;
  queues().byHandle[h] = q;
  return h;
}

bool platPostThreadMessage(PlatHandle queue, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  std::lock_guard<std::mutex> g(wmLock);
  auto it = queues().byHandle.find(queue);
  if (it == queues().byHandle.end()) {
    platSetLastError(PLAT_ERROR_INVALID_WINDOW);
    return false;
  }
  return wmPostLocked(it->second, PlatMessage{0, msg, wParam, lParam, platTickCount()});
}

void wmForgetThreadQueueLocked(WmQueue* q) {
  for (auto it = queues().byHandle.begin(); it != queues().byHandle.end();) {
    if (it->second == q) {
      it = queues().byHandle.erase(it);
    } else {
      ++it;
    }
  }
}
