// The window manager's own records: window classes per process, the window
// table with its 32-bit handles, window attributes, destruction, the default
// window procedure, the foreground window and finding windows by class.
#include <algorithm>

#include "platform/display.h"
#include "platform/linux/window_internal.h"

std::mutex& wmLock = *new std::mutex;
WmState& wm = *new WmState;

namespace {

// Kept per thread, so one thread's error never overwrites another's.
thread_local uint32_t t_lastError = 0;

WmClass* findClassLocked(const WString& name) {
  // Names match ignoring case through wmSameName, so "Edit" and "EDIT" are one class.
  for (WmClass& c : wm.classes)
    if (wmSameName(c.cls.name, name)) return &c;
  return nullptr;
}

// Handles count up and wrap below the remote flag, skipping 0 and handles in
// use, so a stale handle rarely names a new window.
PlatHandle newHandleLocked() {
  for (;;) {
    PlatHandle h = wm.nextHandle++;
    // On reaching WM_REMOTE_FLAG the counter restarts at 1, so local handles never carry the
    // remote bit; handles still in use are skipped.
    if (wm.nextHandle >= WM_REMOTE_FLAG) wm.nextHandle = 1;
    if (h != 0 && !wm.windows.count(h)) return h;
  }
}

bool hasOtherTopLevelLocked(const WString& className, PlatHandle except) {
  for (auto& [h, w] : wm.windows)
    if (h != except && w.parent == 0 && wmSameName(w.className, className)) return true;
  return false;
}

}  // namespace

uint32_t platLastError() { return t_lastError; }
void platSetLastError(uint32_t code) { t_lastError = code; }

char16_t wmFoldChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c < 0xC0) return c;
  // 0xD7, the multiplication sign, sits among the Latin-1 capitals but has no lowercase, so it is
  // left alone.
  if (c <= 0xDE && c != 0xD7) return c + 32;                   // Latin-1 capitals
  // 0x3A2 is left out so that nothing folds onto 0x3C2, the final sigma.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;   // Greek capitals
  if (c >= 0x400 && c <= 0x40F) return c + 80;                 // Cyrillic Ѐ..Џ
  if (c >= 0x410 && c <= 0x42F) return c + 32;                 // Cyrillic А..Я
  return c;
}

bool wmSameName(const WString& a, const WString& b) {
  // Folding maps one unit to one unit, so strings of different length never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (wmFoldChar(a[i]) != wmFoldChar(b[i])) return false;
  return true;
}

WmWindow* wmWindowLocked(PlatHandle window) {
  auto it = wm.windows.find(window);
  if (it == wm.windows.end()) {
    platSetLastError(PLAT_ERROR_INVALID_WINDOW);
    return nullptr;
  }
  return &it->second;
}

PlatHandle wmFindLocalLocked(const WString& className, const WString* title) {
  PlatHandle found = 0;
  for (auto& [h, w] : wm.windows) {
    if (w.parent != 0 || !wmSameName(w.className, className)) continue;
    if (title && !wmSameName(w.title, *title)) continue;
    if (found == 0 || h < found) found = h;  // the oldest: stable whatever the table's order
  }
  return found;
}

bool platRegisterClass(const PlatWindowClass& cls) {
  // An empty name or a null procedure is refused before wmLock is taken.
  if (cls.name.empty() || !cls.proc) {
    platSetLastError(PLAT_ERROR_INVALID_PARAMETER);
    return false;
  }
  std::lock_guard<std::mutex> g(wmLock);
  if (findClassLocked(cls.name)) {
    platSetLastError(PLAT_ERROR_CLASS_EXISTS);
    return false;
  }
  wm.classes.push_back(WmClass{cls, 0});
  return true;
}

bool platUnregisterClass(const WString& name) {
  std::lock_guard<std::mutex> g(wmLock);
  auto it = std::find_if(wm.classes.begin(), wm.classes.end(),
                         [&](const WmClass& c) { return wmSameName(c.cls.name, name); });
  if (it == wm.classes.end()) {
    platSetLastError(PLAT_ERROR_NO_SUCH_CLASS);
    return false;
  }
  // windows counts live windows; platCreateWindowEx raises it and platDestroyWindow lowers it.
  if (it->windows > 0) {
    platSetLastError(PLAT_ERROR_CLASS_HAS_WINDOWS);
    return false;
  }
  wm.classes.erase(it);
  return true;
}

PlatHandle platCreateWindow(const WString& className, const WString& title, uint32_t style,
                            int x, int y, int width, int height, PlatHandle parent) {
  return platCreateWindowEx(0, className, title, style, x, y, width, height, parent);
}

PlatHandle platCreateWindowEx(uint32_t exStyle, const WString& className, const WString& title, uint32_t style,
                              int x, int y, int width, int height, PlatHandle parent) {
  bool announce = false;
  PlatHandle h;
  // Unspecified places and sizes: a cascade from the top-left corner, and
  // most of the screen.
  if (width == PLAT_CW_USEDEFAULT || height == PLAT_CW_USEDEFAULT) {
    // Either size left default replaces both: a child gets 100 x 100, a top-level window three
    // quarters of the screen, 1440 x 810 on 1920 x 1080.
    width = parent ? 100 : platScreenWidth() * 3 / 4;
    height = parent ? 100 : platScreenHeight() * 3 / 4;
  }
  if (x == PLAT_CW_USEDEFAULT || y == PLAT_CW_USEDEFAULT) x = 0, y = 0;
  // Negative sizes become 0 and large ones PLAT_MAX_SURFACE_SIDE.
  width = std::clamp(width, 0, PLAT_MAX_SURFACE_SIDE);
  height = std::clamp(height, 0, PLAT_MAX_SURFACE_SIDE);
  {
    std::lock_guard<std::mutex> g(wmLock);
    WmClass* c = findClassLocked(className);
    if (!c) {
      platSetLastError(PLAT_ERROR_NO_SUCH_CLASS);
      return 0;
    }
    if (parent != 0) {
      WmWindow* p = wmWindowLocked(parent);
      // A parent under destruction takes no new children, so the child loop in platDestroyWindow
      // can run out of children.
      if (!p || p->destroying) {
        platSetLastError(PLAT_ERROR_INVALID_WINDOW);
        return 0;
      }
    }
    h = newHandleLocked();
    WmWindow w;
    w.handle = h;
    // The registered spelling is stored, not the caller's.
    w.className = c->cls.name;
    w.proc = c->cls.proc;
    // The creating thread's queue owns the window; its messages and timers go there.
    w.owner = wmQueueOfCallerLocked(true);
    w.parent = parent;
    w.title = title;
    w.style = style;
    w.x = x, w.y = y, w.width = width, w.height = height;
    w.exStyle = exStyle;
    w.topmost = (exStyle & PLAT_WS_EX_TOPMOST) != 0;
    w.background = c->cls.background;
    // Each new window starts in front of older siblings.
    w.z = wm.zNext++;
    // The first top-level window of a class makes it findable by other processes.
    announce = parent == 0 && !hasOtherTopLevelLocked(c->cls.name, 0);
    wm.windows.emplace(h, std::move(w));
    c->windows++;
  }
  // wmRemoteSync runs after wmLock is released, as the header requires.
  if (announce) wmRemoteSync(className);
  // Showing goes through platShowWindow, so a window created visible gets the same messages as one
  // shown later.
  if (style & PLAT_WS_VISIBLE) platShowWindow(h, PLAT_SW_SHOW);
  return h;
}

bool platDestroyWindow(PlatHandle window) {
  // Windows of other processes cannot be destroyed from here.
  if (window & WM_REMOTE_FLAG) {
    platSetLastError(PLAT_ERROR_ACCESS_DENIED);
    return false;
  }
  PlatWindowProc proc;
  {
    std::lock_guard<std::mutex> g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    // A second destroy of the same window, such as one from its own WM_DESTROY handler, fails
    // here.
    if (!w || w->destroying) {
      platSetLastError(PLAT_ERROR_INVALID_WINDOW);
      return false;
    }
    // Marking before wmLock is released keeps the window findable during WM_DESTROY while refusing
    // it new children.
    w->destroying = true;
    proc = w->proc;
  }
  // The parent hears of its end first, then its children, as on the host.
  proc(window, PLAT_WM_DESTROY, 0, 0);
  // Each pass rescans the table and takes one child not yet being destroyed; the recursive call
  // handles grandchildren, and the loop ends when none remain.
  for (;;) {
    PlatHandle child = 0;
    {
      std::lock_guard<std::mutex> g(wmLock);
      for (auto& [h, w] : wm.windows)
        if (w.parent == window && !w.destroying) {
          child = h;
          break;
        }
    }
    if (child == 0) break;
    platDestroyWindow(child);
  }
  WString className;
  bool retire = false, topLevel = false;
  PlatHandle parent = 0;
  PlatRect covered;
  {
    std::lock_guard<std::mutex> g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return true;  // cannot happen: only this call removes it
    className = w->className;
    // retire means this was the last top-level window of its class, so other processes must stop
    // finding the class.
    retire = w->parent == 0 && !hasOtherTopLevelLocked(className, window);
    // Timers and queued messages for the window are dropped so none arrive after it is gone.
    if (w->owner) wmForgetWindowInQueueLocked(w->owner, window);
    // Lowering the count lets the class be unregistered once its last window goes.
    if (WmClass* c = findClassLocked(className)) c->windows--;
    if (wm.foreground == window) wm.foreground = 0;
    if (wm.active == window) wm.active = 0;
    if (wm.focus == window) wm.focus = 0;
    if (wm.capture == window) wm.capture = 0;
    // Only a window that was ever drawn concerns the display driver (a
    // hidden window made and destroyed must not start one).
    topLevel = w->parent == 0 && w->back != nullptr;
    if (w->parent != 0) {
      // What the child covered shows its parent again.
      if (WmWindow* p = wmWindowLocked(w->parent)) {
        parent = p->handle;
        // The covered rectangle is in the parent's client coordinates, since a child's x and y
        // are.
        covered = PlatRect{w->x, w->y, w->x + w->width, w->y + w->height};
      }
    }
    // w points into the map and is invalid after this erase.
    wm.windows.erase(window);
  }
  // The driver, the parent's repaint and wmRemoteSync are all reached with wmLock released.
  if (topLevel) wmDriver().windowDestroyed(window);
  if (parent) platInvalidateRect(parent, &covered, true);
  if (retire) wmRemoteSync(className);
  return true;
}

bool platIsWindow(PlatHandle window) {
  if (window == 0) return false;
  // Remote handles are answered by window_remote.cpp.
  if (window & WM_REMOTE_FLAG) return wmRemoteIsWindow(window);
  std::lock_guard<std::mutex> g(wmLock);
  return wm.windows.count(window) != 0;
}

intptr_t platSetWindowUserData(PlatHandle window, intptr_t value) {
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w) return 0;
  intptr_t old = w->userData;
  w->userData = value;
  return old;
}

PlatWindowProc platSetWindowProc(PlatHandle window, PlatWindowProc proc) {
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  // A null procedure is refused without setting an error, returning null as for a missing window.
  if (!w || !proc) return nullptr;
  PlatWindowProc old = w->proc;
  w->proc = proc;
  return old;
}

uint32_t platGetWindowStyle(PlatHandle window) {
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  return w ? w->style : 0;
}

PlatResult platCallWindowProc(PlatWindowProc proc, PlatHandle window, uint32_t msg, uintptr_t wParam,
                              intptr_t lParam) {
  return proc ? proc(window, msg, wParam, lParam) : 0;
}

intptr_t platGetWindowUserData(PlatHandle window) {
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  return w ? w->userData : 0;
}

bool platSetWindowText(PlatHandle window, const WString& title) {
  bool top;
  {
    std::lock_guard<std::mutex> g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return false;
    w->title = title;
    top = w->parent == 0;
    if (top && (w->style & PLAT_WS_CAPTION) == PLAT_WS_CAPTION) {
      // The caption shows the title: draw it with the next paint.
      w->frameDirty = true;
      // A 1 x 1 rectangle at the client origin makes the update region non-empty, so a WM_PAINT
      // comes and platBeginPaint draws the caption.
      w->update = gfxRegionCombine(w->update, gfxRegionRect(PlatRect{0, 0, 1, 1}), PLAT_RGN_OR);
      // Wakes the owning thread if it waits for messages.
      if (w->owner) w->owner->wake.notify_all();
    }
  }
  if (top) wmDriver().windowChanged(window);
  return true;
}

WString platGetWindowText(PlatHandle window) {
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  return w ? w->title : WString();
}

PlatHandle platFindWindow(const WString& className, const WString* title) {
  {
    std::lock_guard<std::mutex> g(wmLock);
    // Local windows are searched first; other processes only when none matches.
    if (PlatHandle h = wmFindLocalLocked(className, title)) return h;
  }
  return wmRemoteFind(className, title);
}

bool platSetForegroundWindow(PlatHandle window) {
  if (window & WM_REMOTE_FLAG) return wmRemoteForeground(window);
  std::lock_guard<std::mutex> g(wmLock);
  if (!wmWindowLocked(window)) return false;
  // Only records the handle; no activation or focus messages are sent.
  wm.foreground = window;
  return true;
}

PlatHandle platGetForegroundWindow() {
  std::lock_guard<std::mutex> g(wmLock);
  return wm.foreground;
}

PlatResult platDefWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t) {
  switch (msg) {
    case PLAT_WM_CLOSE: platDestroyWindow(window); return 0;
    case PLAT_WM_PAINT: {  // validates, so that WM_PAINT stops coming
      PlatPaint ps;
      platBeginPaint(window, &ps);
      platEndPaint(window, &ps);
      return 0;
    }
    case PLAT_WM_ERASEBKGND: {
      PlatHandle brush;
      {
        std::lock_guard<std::mutex> g(wmLock);
        WmWindow* w = wmWindowLocked(window);
        // The brush is the one the class had when the window was created.
        brush = w ? w->background : 0;
      }
      // Without a brush 0 is returned, so platBeginPaint reports the background as still needing
      // erasing.
      if (!brush) return 0;
      PlatRect r;
      platGetClientRect(window, &r);
      // wParam carries the drawing handle that platBeginPaint sends with WM_ERASEBKGND.
      platFillRect(PlatHandle(wParam), r, brush);
      // 1 tells platBeginPaint that the background is erased.
      return 1;
    }
    default: return 0;
  }
}
