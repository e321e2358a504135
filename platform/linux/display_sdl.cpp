// The SDL driver: each shown top-level window is an SDL window showing its
// client area from the back buffer (one texture upload per paint). SDL is
// used only on the thread that made the first window (the GUI thread); other
// threads mark what changed and push an SDL event to wake it. That thread's
// message loop waits in SDL_WaitEventTimeout, so posts, SDL events and timers
// all end the same wait and an idle application does not poll.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/display.h"
#include "platform/lazy_library.h"
#include "platform/linux/window_internal.h"
#include "platform/text.h"

// sync treats a non-null result as an image cursor, reading the last four entries as width, height
// and hot spot x and y, with the pixels before them.
const std::vector<uint32_t>* wmImageCursor(PlatHandle h);
// Starts the input script named by ZUB_INPUT, once (input_script.cpp).
void wmStartInputScript();
// Declared ahead because sync answers readback requests before the definition further down.
bool wmSdlReadback(PlatHandle top, GfxSurface* out);

namespace {

// The GUI thread's mirror of one top-level window. x, y, w and h hold the client rectangle last
// given to SDL or reported by it, so sync and handle can tell a real change from the echo of one
// already made.
struct SdlWin {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // The texture's size: upload makes a new texture only when the client size differs from it.
  int texW = 0, texH = 0;
  int x = INT32_MIN, y = INT32_MIN, w = -1, h = -1;
  bool shown = false;
  WString title;
  size_t iconHash = 0;
};

// Guards the three sets, the cursor pair and readbacks. Any thread adds to them; sync swaps them
// out in one step and works on its copies.
std::mutex& pendingLock = *new std::mutex;
std::set<PlatHandle>& changed = *new std::set<PlatHandle>;   // to sync with the window manager
std::set<PlatHandle>& presents = *new std::set<PlatHandle>;  // pixels to upload
std::set<PlatHandle>& destroyed = *new std::set<PlatHandle>;
// Only the last cursor set before a sync is applied.
bool g_cursorChanged = false;
PlatHandle g_cursor = 0;

// A picture of an SDL window asked for by another thread (the input
// script's `shot`): SDL is used only on the GUI thread, which reads the
// pixels back in sync() and marks the request done.
struct Readback {
  PlatHandle top = 0;
  GfxSurface pixels;
  // done is set under pendingLock only after ok and pixels are written, so a waiter that sees done
  // may read them.
  bool ok = false, done = false;
};
// Requests are shared, so one whose waiter gave up after sync took it stays alive until the GUI
// thread has written into it.
std::vector<std::shared_ptr<Readback>>& readbacks = *new std::vector<std::shared_ptr<Readback>>;  // pendingLock
std::condition_variable& readbackDone = *new std::condition_variable;

// Only on the GUI thread.
std::unordered_map<PlatHandle, SdlWin>& sdlWins = *new std::unordered_map<PlatHandle, SdlWin>;
// SDL window id to top-level handle, used to route SDL events; entries go with their SDL window in
// destroyWin.
std::unordered_map<uint32_t, PlatHandle>& byId = *new std::unordered_map<uint32_t, PlatHandle>;
SDL_Cursor* g_sdlCursor = nullptr;

// Set once, by the first adoptGuiThread that finds a window with an owner queue; later calls
// return at once.
WmQueue* g_guiQueue = nullptr;  // guarded by wmLock
// At most one wake event sits in SDL's queue. handle clears the flag when it takes that event, so
// the next pushWake queues another.
std::atomic<bool> g_wakePending{false};
uint32_t g_wakeEvent = 0;
// A cache per thread: set once onGuiThread has proven it, and by sdlWait.
thread_local bool t_isGui = false;

void pushWake() {
  // exchange returns the old value: true means a wake event is already queued.
  if (g_wakePending.exchange(true)) return;
  SDL_Event e{};
  e.type = g_wakeEvent;
  SDL(SDL_PushEvent)(&e);
}

// The GUI thread is the owner of the first top-level window the driver hears of.
void adoptGuiThread(PlatHandle top) {
  std::lock_guard<std::mutex> g(wmLock);
  if (g_guiQueue) return;
  auto it = wm.windows.find(top);
  if (it == wm.windows.end() || !it->second.owner) return;
  g_guiQueue = it->second.owner;
  g_guiQueue->driverThread = true;
}

// Compares the caller's queue with the GUI queue under wmLock only until the answer is first true.
bool onGuiThread() {
  if (t_isGui) return true;
  std::lock_guard<std::mutex> g(wmLock);
  if (g_guiQueue && wmQueueOfCallerLocked(false) == g_guiQueue) t_isGui = true;
  return t_isGui;
}

void sync();

// Adopting first means the thread that makes the first window already counts as the GUI thread, so
// its own call syncs at once.
void sdlChanged(PlatHandle top) {
  adoptGuiThread(top);
  {
    std::lock_guard<std::mutex> g(pendingLock);
    changed.insert(top);
  }
  // Other threads only mark the change; the woken GUI thread applies it in sdlWait's sync.
  if (onGuiThread()) sync();
  else pushWake();
}

void sdlDestroyed(PlatHandle top) {
  {
    std::lock_guard<std::mutex> g(pendingLock);
    destroyed.insert(top);
  }
  if (onGuiThread()) sync();
  else pushWake();
}

void sdlPresent(PlatHandle top) {
  {
    std::lock_guard<std::mutex> g(pendingLock);
    presents.insert(top);
  }
  if (onGuiThread()) sync();
  else pushWake();
}

void sdlCursor(PlatHandle c) {
  {
    std::lock_guard<std::mutex> g(pendingLock);
    g_cursorChanged = true;
    g_cursor = c;
  }
  if (onGuiThread()) sync();
  else pushWake();
}

// Texture and renderer are destroyed before their window; dropping the byId entry makes later
// events for that id be ignored. An unknown handle is a no-op.
void destroyWin(PlatHandle h) {
  auto it = sdlWins.find(h);
  if (it == sdlWins.end()) return;
  SdlWin& s = it->second;
  if (s.texture) SDL(SDL_DestroyTexture)(s.texture);
  if (s.renderer) SDL(SDL_DestroyRenderer)(s.renderer);
  if (s.window) {
    byId.erase(SDL(SDL_GetWindowID)(s.window));
    SDL(SDL_DestroyWindow)(s.window);
  }
  sdlWins.erase(it);
}

// Copies the client area of the back buffer into the texture and shows it.
void upload(PlatHandle h) {
  auto it = sdlWins.find(h);
  // A window not shown is skipped; showing it later queues an upload (see sync).
  if (it == sdlWins.end() || !it->second.shown) return;
  SdlWin& s = it->second;
  // wmLock is held for the whole copy from the back buffer.
  std::lock_guard<std::mutex> g(wmLock);
  WmWindow* w = wmWindowLocked(h);
  if (!w || !w->back) return;
  PlatRect in = wmClientInsetLocked(*w);
  // The client size from the back buffer, capped by the SDL window: a 400-wide buffer with insets
  // of 4 and 4 gives 392, cut to 300 in a 300-wide window.
  int cw = std::min(w->back->width - in.left - in.right, s.w), ch = std::min(w->back->height - in.top - in.bottom, s.h);
  if (cw <= 0 || ch <= 0) return;
  if (!s.texture || s.texW != cw || s.texH != ch) {
    if (s.texture) SDL(SDL_DestroyTexture)(s.texture);
    s.texture = SDL(SDL_CreateTexture)(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
    s.texW = cw, s.texH = ch;
    if (!s.texture) return;
  }
  // src is the first client pixel. The pitch is stride * 4 because each pixel is one uint32_t.
  const uint32_t* src = w->back->row(in.top) + in.left;
  SDL_Rect r{0, 0, cw, ch};
  SDL(SDL_UpdateTexture)(s.texture, &r, src, int(w->back->stride * 4));
  SDL(SDL_RenderClear)(s.renderer);
  SDL(SDL_RenderCopy)(s.renderer, s.texture, nullptr, nullptr);
  SDL(SDL_RenderPresent)(s.renderer);
}

// Brings the SDL windows in line with the window manager. GUI thread only.
void sync() {
  // The pending work is swapped out under pendingLock and done without it. The order is destroyed
  // windows, changed windows, uploads, readbacks, then the cursor.
  std::set<PlatHandle> ch, pr, gone;
  std::vector<std::shared_ptr<Readback>> reads;
  bool cursorChanged;
  PlatHandle cursor;
  {
    std::lock_guard<std::mutex> g(pendingLock);
    ch.swap(changed), pr.swap(presents), gone.swap(destroyed);
    reads.swap(readbacks);
    cursorChanged = g_cursorChanged, cursor = g_cursor;
    g_cursorChanged = false;
  }
  for (PlatHandle h : gone) destroyWin(h);
  for (PlatHandle h : ch) {
    bool exists, visible;
    int x, y, w, hgt;
    WString title;
    std::vector<uint32_t> icon;
    int iw = 0, ih = 0;
    {
      std::lock_guard<std::mutex> g(wmLock);
      WmWindow* win = wmWindowLocked(h);
      exists = win && win->parent == 0;
      if (!exists) {
        visible = false, x = y = w = hgt = 0;
      } else {
        PlatRect in = wmClientInsetLocked(*win);
        visible = win->visible && !win->minimized;
        x = win->x + in.left, y = win->y + in.top;
        // At least 1 on each side: a window 6 wide with insets of 4 and 4 gives 1, not -2.
        w = std::max(1, win->width - in.left - in.right), hgt = std::max(1, win->height - in.top - in.bottom);
        title = win->title;
        icon = win->icon, iw = win->iconW, ih = win->iconH;
      }
    }
    if (!exists) {
      destroyWin(h);
      continue;
    }
    // operator[] makes the entry. A hidden window without an SDL window keeps an empty entry and
    // gets its window on the first sync that finds it visible.
    SdlWin& s = sdlWins[h];
    if (!s.window) {
      if (!visible) continue;
      // Made hidden, then shown further down only after position, size, title and icon are set.
      s.window = SDL(SDL_CreateWindow)(platToUtf8(title).c_str(), x, y, w, hgt, SDL_WINDOW_HIDDEN);
      if (!s.window) {
        sdlWins.erase(h);
        continue;
      }
      s.renderer = SDL(SDL_CreateRenderer)(s.window, -1, 0);
      // When the default renderer cannot be made, the software renderer is tried.
      if (!s.renderer) s.renderer = SDL(SDL_CreateRenderer)(s.window, -1, SDL_RENDERER_SOFTWARE);
      byId[SDL(SDL_GetWindowID)(s.window)] = h;
      s.x = x, s.y = y, s.w = w, s.h = hgt, s.title = title;
    }
    if (s.x != x || s.y != y) SDL(SDL_SetWindowPosition)(s.window, x, y), s.x = x, s.y = y;
    if (s.w != w || s.h != hgt) SDL(SDL_SetWindowSize)(s.window, w, hgt), s.w = w, s.h = hgt;
    if (s.title != title) SDL(SDL_SetWindowTitle)(s.window, platToUtf8(title).c_str()), s.title = title;
    // The icon's fingerprint is its size xor its middle pixel, and the icon is sent again only
    // when that differs: 1024 pixels with middle pixel 0xFF000000 give 0xFF000400.
    size_t iconHash = icon.size() ^ (icon.empty() ? 0 : icon[icon.size() / 2]);
    if (!icon.empty() && iconHash != s.iconHash) {
      SDL_Surface* is = SDL(SDL_CreateRGBSurfaceWithFormatFrom)(icon.data(), iw, ih, 32, iw * 4, SDL_PIXELFORMAT_ARGB8888);
      if (is) SDL(SDL_SetWindowIcon)(s.window, is), SDL(SDL_FreeSurface)(is);
      s.iconHash = iconHash;
    }
    if (visible && !s.shown) {
      SDL(SDL_ShowWindow)(s.window);
      s.shown = true;
      // A window just shown gets its pixels in this same sync.
      pr.insert(h);
      wmStartInputScript();
    } else if (!visible && s.shown) {
      SDL(SDL_HideWindow)(s.window);
      s.shown = false;
    }
  }
  // Uploads come after every window change, so they use the synced sizes.
  for (PlatHandle h : pr) upload(h);
  if (!reads.empty()) {
    for (auto& r : reads) r->ok = wmSdlReadback(r->top, &r->pixels);
    {
      std::lock_guard<std::mutex> g(pendingLock);
      // done is set under pendingLock, the lock the waiters' predicate is read under.
      for (auto& r : reads) r->done = true;
    }
    readbackDone.notify_all();
  }
  if (cursorChanged) {
    SDL_Cursor* c = nullptr;
    if (const std::vector<uint32_t>* img = wmImageCursor(cursor)) {
      size_t n = img->size() - 4;
      int iw = int((*img)[n]), ih = int((*img)[n + 1]);
      SDL_Surface* s = SDL(SDL_CreateRGBSurfaceWithFormatFrom)(const_cast<uint32_t*>(img->data()), iw, ih, 32, iw * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
      if (s) c = SDL(SDL_CreateColorCursor)(s, int((*img)[n + 2]), int((*img)[n + 3])), SDL(SDL_FreeSurface)(s);
    } else {
      SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
      // The handles matched here map to the SDL system cursors named; any other handle gets the
      // arrow.
      switch (cursor) {
        case 32513: id = SDL_SYSTEM_CURSOR_IBEAM; break;
        case 32514: id = SDL_SYSTEM_CURSOR_WAIT; break;
        case 32515: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case 32649: id = SDL_SYSTEM_CURSOR_HAND; break;
        default: break;
      }
      c = SDL(SDL_CreateSystemCursor)(id);
    }
    // The new cursor is set before the old one is freed, so SDL never holds a freed cursor. When
    // creation fails, the old one stays.
    if (c) {
      SDL(SDL_SetCursor)(c);
      if (g_sdlCursor) SDL(SDL_FreeCursor)(g_sdlCursor);
      g_sdlCursor = c;
    }
  }
}

// SDL key codes to the host's virtual keys.
int virtualKey(SDL_Keycode k) {
  // Letters become upper-case ASCII, digits keep their codes and F1..F12 become 0x70 onward (F3
  // gives 0x72). Other keys give 0, which handle drops.
  if (k >= SDLK_a && k <= SDLK_z) return int('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return int(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + int(k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
    case SDLK_LALT: case SDLK_RALT: return 0x12;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    default: return 0;
  }
}

// x goes in the low 16 bits and y in the high 16, each cut to 16 bits: (10, 20) gives 0x0014000A,
// and x = -1 gives 0xFFFF.
intptr_t packPoint(int x, int y) { return intptr_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); }

// The button bits of the held left and right buttons, sent as wParam with every pointer message.
uint32_t g_buttons = 0;

// SDL's coordinates are relative to the client area of the top-level window. They go to screen, to
// the capture window or else the window under the point, then to that window's client coordinates.
void pointer(uint32_t sdlWindow, uint32_t msg, int x, int y) {
  auto it = byId.find(sdlWindow);
  if (it == byId.end()) return;
  PlatPoint p{x, y};
  platClientToScreen(it->second, &p);
  PlatHandle target = platGetCapture();
  if (!target) target = platWindowFromPoint(p);
  if (!target) return;
  platScreenToClient(target, &p);
  platPostMessage(target, msg, g_buttons, packPoint(p.x, p.y));
}

PlatHandle keyTarget() {
  PlatHandle t = platGetFocus();
  return t ? t : platGetActiveWindow();
}

void handle(const SDL_Event& e) {
  if (e.type == g_wakeEvent) {
    // Only clears the flag; the sync after the wait does the work this wake asked for.
    g_wakePending = false;
    return;
  }
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      bool right = e.button.button == SDL_BUTTON_RIGHT;
      // Only the left and right buttons reach the windows; the others are dropped.
      if (e.button.button != SDL_BUTTON_LEFT && !right) return;
      uint32_t bit = right ? PLAT_MK_RBUTTON : PLAT_MK_LBUTTON;
      g_buttons = down ? (g_buttons | bit) : (g_buttons & ~bit);
      wmNoteKey(right ? 0x02 : 0x01, down);
      uint32_t msg = right ? (down ? PLAT_WM_RBUTTONDOWN : PLAT_WM_RBUTTONUP)
                           : (down ? PLAT_WM_LBUTTONDOWN : PLAT_WM_LBUTTONUP);
      pointer(e.button.windowID, msg, e.button.x, e.button.y);
      return;
    }
    case SDL_MOUSEMOTION: pointer(e.motion.windowID, PLAT_WM_MOUSEMOVE, e.motion.x, e.motion.y); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int vk = virtualKey(e.key.keysym.sym);
      if (!vk) return;
      bool down = e.type == SDL_KEYDOWN;
      wmNoteKey(vk, down);
      // Key repeats carry a different lParam from first presses; key-ups carry one fixed value.
      if (PlatHandle t = keyTarget())
        platPostMessage(t, down ? PLAT_WM_KEYDOWN : PLAT_WM_KEYUP, uintptr_t(vk),
                        down ? intptr_t(e.key.repeat ? 0x40000001 : 1) : intptr_t(0xC0000001u));
      return;
    }
    case SDL_TEXTINPUT: {
      // Composed text (an input method's result included) as characters.
      WString text = platFromUtf8(e.text.text, std::strlen(e.text.text));
      if (PlatHandle t = keyTarget())
        for (char16_t c : text) platPostMessage(t, PLAT_WM_CHAR, c, 1);
      return;
    }
    case SDL_WINDOWEVENT: {
      auto it = byId.find(e.window.windowID);
      if (it == byId.end()) return;
      PlatHandle h = it->second;
      switch (e.window.event) {
        // Closing the SDL window only posts a close message; the window stays until the window
        // manager destroys it.
        case SDL_WINDOWEVENT_CLOSE: platPostMessage(h, PLAT_WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_EXPOSED: upload(h); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: platSetActiveWindow(h); break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          SdlWin& s = sdlWins[h];
          int x, y, w, hh;
          SDL(SDL_GetWindowPosition)(s.window, &x, &y);
          SDL(SDL_GetWindowSize)(s.window, &w, &hh);
          if (x == s.x && y == s.y && w == s.w && hh == s.h) break;  // our own change
          s.x = x, s.y = y, s.w = w, s.h = hh;
          PlatRect in;
          {
            std::lock_guard<std::mutex> g(wmLock);
            WmWindow* win = wmWindowLocked(h);
            if (!win) break;
            in = wmClientInsetLocked(*win);
          }
          // SDL gives the client rectangle and the window manager wants the whole frame, so the
          // insets are added back. At 100,80 and 300x200, with insets of 4, 24, 4 and 4, this
          // moves to 96,56 at 308x228.
          platMoveWindow(h, x - in.left, y - in.top, w + in.left + in.right, hh + in.top + in.bottom, true);
          break;
        }
        default: break;
      }
      return;
    }
    default: return;
  }
}

// The queue lock is released while SDL waits, so other threads can post. The first sync applies
// pending changes; the second applies those the handled events made. A negative timeout waits at
// most an hour.
void sdlWait(std::unique_lock<std::mutex>& lk, WmQueue*, int timeoutMs) {
  t_isGui = true;
  lk.unlock();
  sync();
  SDL_Event e;
  // After the first event, every event already queued is handled before returning.
  if (SDL(SDL_WaitEventTimeout)(&e, timeoutMs < 0 ? 1000 * 60 * 60 : timeoutMs)) {
    handle(e);
    while (SDL(SDL_PollEvent)(&e)) handle(e);
  }
  sync();
  lk.lock();
}

void sdlWake(WmQueue*) { pushWake(); }

const WmDriver kSdl = {"sdl", sdlChanged, sdlDestroyed, sdlPresent, sdlCursor, sdlWait, sdlWake};

}  // namespace

// Null at any failed step, so chooseDriver falls back to the headless driver. One user event type
// is registered for wakes; -1 means none could be had. Text input is started so SDL_TEXTINPUT
// events arrive.
const WmDriver* wmSdlDriver() {
  if (!lazyLibrary(ZUB_SDL_LIBRARY)) return nullptr;  // no desktop library: the headless driver
  if (SDL(SDL_Init)(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
  g_wakeEvent = SDL(SDL_RegisterEvents)(1);
  if (g_wakeEvent == uint32_t(-1)) return nullptr;
  SDL(SDL_StartTextInput)();
  return &kSdl;
}

bool wmSdlScreenSize(int* w, int* h) {
  SDL_DisplayMode m;
  if (SDL(SDL_GetDesktopDisplayMode)(0, &m) != 0) return false;
  *w = m.w, *h = m.h;
  return true;
}

// What the SDL window of a top-level window shows, read back from its
// renderer (for comparing with the headless picture); false when none.
bool wmSdlReadback(PlatHandle top, GfxSurface* out) {
  // Draws the texture again and reads the renderer back. False when no texture exists yet, before
  // the window's first upload.
  auto it = sdlWins.find(top);
  if (it == sdlWins.end() || !it->second.texture) return false;
  SdlWin& s = it->second;
  SDL(SDL_RenderClear)(s.renderer);
  SDL(SDL_RenderCopy)(s.renderer, s.texture, nullptr, nullptr);
  if (!gfxSurfaceInit(out, s.texW, s.texH)) return false;
  SDL_Rect r{0, 0, s.texW, s.texH};
  return SDL(SDL_RenderReadPixels)(s.renderer, &r, SDL_PIXELFORMAT_ARGB8888, out->pixels, int(out->stride * 4)) == 0;
}

// The same from any thread: another thread hands the request to the GUI
// thread and waits for it (false when it does not answer in time).
bool wmSdlReadbackAnyThread(PlatHandle top, GfxSurface* out, uint32_t timeoutMs) {
  // On the GUI thread the read is direct; any other thread queues a request for sync.
  if (onGuiThread()) return wmSdlReadback(top, out);
  auto r = std::make_shared<Readback>();
  r->top = top;
  std::unique_lock<std::mutex> lk(pendingLock);
  readbacks.push_back(r);
  // pendingLock is released while the wake event is pushed.
  lk.unlock();
  pushWake();
  lk.lock();
  if (!readbackDone.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return r->done; })) {
    // On timeout the request is removed if still queued. If sync already took it, the shared
    // pointer keeps it alive for the GUI thread's write.
    readbacks.erase(std::remove(readbacks.begin(), readbacks.end(), r), readbacks.end());
    return false;
  }
  if (!r->ok) return false;
  *out = std::move(r->pixels);
  // After the move, pixels is pointed again at the surface's own buffer.
  if (!out->own.empty()) out->pixels = out->own.data();
  return true;
}
