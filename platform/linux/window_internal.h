// Records shared by the parts of the window manager: the window table and its
// classes (window_manager.cpp), the per-thread message queues and timers
// (message_queue.cpp) and the windows of other processes (window_remote.cpp).
// One mutex, wmLock, guards all of it; window procedures are always called
// with it released. A display driver reaches the windows through this header.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/linux/gfx_internal.h"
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
  bool idle = false;     // its thread waits in GetMessage with nothing to do
  bool driverThread = false;  // the display driver's events arrive on this thread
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
  int x = 0, y = 0, width = 0, height = 0;  // outer rectangle: screen (top level) or parent client
  intptr_t userData = 0;
  bool destroying = false;  // WM_DESTROY under way: still a window, no new children
  uint32_t exStyle = 0;
  bool visible = false, minimized = false, maximized = false, topmost = false;
  PlatRect restore;         // outer rectangle before maximising
  uint64_t z = 0;           // among siblings, higher is nearer the front
  PlatHandle background = 0;  // the class's erase brush
  GfxRegion update;         // update region, client coordinates
  bool erase = false;       // WM_ERASEBKGND due with the next paint
  bool frameDirty = true;   // caption and border to draw
  std::shared_ptr<GfxSurface> back;  // top level: the back buffer (outer size)
  PlatHandle cursor = 0;
  std::vector<uint32_t> icon;
  int iconW = 0, iconH = 0;
};

struct WmState {
  std::unordered_map<PlatHandle, WmWindow> windows;
  std::vector<WmClass> classes;
  PlatHandle nextHandle = 1;
  PlatHandle foreground = 0;
  PlatHandle active = 0, focus = 0, capture = 0;
  uint64_t zNext = 1;
  uint8_t keys[256] = {};   // bit 0x80: down; bit 1: toggled
  PlatHandle cursor = 0;
};

// The display driver's side (display.cpp): told of changes without wmLock.
struct WmDriver {
  const char* name;
  void (*windowChanged)(PlatHandle topLevel);  // shown, hidden, moved, sized, title or icon
  void (*windowDestroyed)(PlatHandle topLevel);
  void (*present)(PlatHandle topLevel);        // new pixels in its back buffer
  void (*cursorChanged)(PlatHandle cursor);
  // For the thread that runs the driver's events: wait for an event or
  // until the queue is woken or timeoutMs passes (-1: no limit). Called
  // with lk held; returns with it held.
  void (*wait)(std::unique_lock<std::mutex>& lk, WmQueue* q, int timeoutMs);
  void (*wake)(WmQueue* q);
};
// The driver, started on first use.
const WmDriver& wmDriver();
// With wmLock held: the client rectangle of a window relative to its outer
// rectangle (the frame insets).
PlatRect wmClientInsetLocked(const WmWindow& w);
// With wmLock held: the top-level window of a window (itself for one).
WmWindow* wmTopLevelLocked(WmWindow* w);
// With wmLock held: the window of the calling thread that needs painting
// (filter 0: any), or 0.
PlatHandle wmPaintDueLocked(WmQueue* q, PlatHandle filter);
// Composites the visible top-level windows onto a screen surface.
bool wmCompose(GfxSurface* screen);
// Records a key going down or up (the drivers call this as they post).
void wmNoteKey(int vk, bool down);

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
