// Records shared by the parts of the window manager: the window table and its
// classes (window_manager.cpp), the per-thread message queues and timers
// (message_queue.cpp) and the windows of other processes (window_remote.cpp).
// One mutex, wmLock, guards all of it; window procedures are always called
// with it released. A display driver reaches the windows through this header.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/window.h"

struct WmQueue;

// A message sent from another thread, waiting for the owner's answer.
struct WmSent {
  PlatMessage msg;
  WmQueue* sender = nullptr;  // whose condition variable to wake when answered
  PlatResult result = 0;
  bool done = false;
  bool lost = false;  // the window or its thread went away unanswered
};

// A running timer of a window; due is a platTickCount64() time.
struct WmTimer {
  PlatHandle window = 0;
  uint32_t id = 0;
  uint32_t elapse = 0;
  uint64_t due = 0;
};

// One thread's message queue, created on the thread's first use.
struct WmQueue {
  std::condition_variable wake;   // signalled on every change a waiter may want
  std::deque<PlatMessage> posted;
  std::deque<WmSent*> sent;
  std::vector<WmTimer> timers;
  bool quitPending = false;
  int quitCode = 0;
};

struct WmClass {
  PlatWindowClass cls;
  int windows = 0;  // live windows of the class
};

struct WmWindow {
  PlatHandle handle = 0;
  WString className;  // as registered
  PlatWindowProc proc = nullptr;
  WmQueue* owner = nullptr;
  PlatHandle parent = 0;
  WString title;
  uint32_t style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  intptr_t userData = 0;
  bool destroying = false;  // WM_DESTROY under way: still a window, no new children
};

struct WmState {
  std::unordered_map<PlatHandle, WmWindow> windows;
  std::vector<WmClass> classes;
  PlatHandle nextHandle = 1;
  PlatHandle foreground = 0;
};

// Never destroyed: threads still waiting for messages at process exit must
// not find them gone.
extern std::mutex& wmLock;
extern WmState& wm;

// Handles of other processes' windows have this bit set; ours never do.
constexpr PlatHandle WM_REMOTE_FLAG = 0x80000000u;

// Case-insensitive comparison of class names and titles (simple folding of
// the Latin, Greek and Cyrillic letters, as names of windows use them).
char16_t wmFoldChar(char16_t c);
bool wmSameName(const WString& a, const WString& b);

// With wmLock held: the window record, or null (sets error 1400).
WmWindow* wmWindowLocked(PlatHandle window);
// With wmLock held: the first top-level window of this process with the
// class (and title when not null), 0 when none.
PlatHandle wmFindLocalLocked(const WString& className, const WString* title);
// With wmLock held: the calling thread's queue, created when asked to.
WmQueue* wmQueueOfCallerLocked(bool create);
// With wmLock held: forgets the handle of a thread's queue (its thread ends).
void wmForgetThreadQueueLocked(WmQueue* q);
// With wmLock held: drops a window's timers and queued messages.
void wmForgetWindowInQueueLocked(WmQueue* q, PlatHandle window);
// With wmLock held: queues a message for a window's owner (or the thread of
// q when window is 0); false with error 87 when the queue is full.
bool wmPostLocked(WmQueue* q, const PlatMessage& m);

// The windows of other processes (window_remote.cpp).
// Makes other processes' view of a class match this process's windows:
// answers for the class while this process has a top-level window of it,
// stops answering when the last one has gone. Called without wmLock.
void wmRemoteSync(const WString& className);
// A remote handle for a window of the class (and title) in another process.
PlatHandle wmRemoteFind(const WString& className, const WString* title);
bool wmRemoteIsWindow(PlatHandle window);
bool wmRemotePost(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
bool wmRemoteForeground(PlatHandle window);
