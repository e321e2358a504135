// A small window manager: window classes, windows, the per-thread message
// queue with posted and sent messages, and finding a window of a class in
// this process or in another process of the same user (the latter through a
// per-user UNIX socket named after the class). The display driver underneath
// is headless for now: windows exist but are never drawn.
#pragma once
#include "platform/types.h"

typedef intptr_t PlatResult;
typedef PlatResult (*PlatWindowProc)(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Message numbers the VM relies on (the host's own numbers).
constexpr uint32_t PLAT_WM_DESTROY = 0x0002, PLAT_WM_CLOSE = 0x0010, PLAT_WM_QUIT = 0x0012,
                   PLAT_WM_TIMER = 0x0113, PLAT_WM_USER = 0x0400;

// Error codes left by the window functions (the host's numbers).
constexpr uint32_t PLAT_ERROR_ACCESS_DENIED = 5,          // not allowed (another process's window)
                   PLAT_ERROR_INVALID_PARAMETER = 87,     // bad argument, or the queue is full
                   PLAT_ERROR_INVALID_WINDOW = 1400,      // no such window
                   PLAT_ERROR_NO_SUCH_CLASS = 1407,       // window class not registered
                   PLAT_ERROR_CLASS_EXISTS = 1410,        // window class registered twice
                   PLAT_ERROR_CLASS_HAS_WINDOWS = 1412;   // class still has windows

// Most messages a thread's queue holds before posting fails with 87.
constexpr size_t PLAT_QUEUE_LIMIT = 10000;

struct PlatMessage {
  PlatHandle window = 0;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint32_t time = 0;  // tick count when posted
};

struct PlatWindowClass {
  WString name;
  PlatWindowProc proc = nullptr;
  uint32_t style = 0;
  PlatModule instance = 0;
};
// Registers a class for this process (names compare without case); false
// when the name is taken.
bool platRegisterClass(const PlatWindowClass& cls);
// Forgets a class; false while windows of it exist or when it is unknown.
bool platUnregisterClass(const WString& name);
// Creates a window of a registered class (hidden until shown), owned by the
// calling thread, whose queue receives its messages. 0 on failure.
PlatHandle platCreateWindow(const WString& className, const WString& title, uint32_t style,
                            int x, int y, int width, int height, PlatHandle parent);
// Sends WM_DESTROY to the window (on the calling thread), destroys its
// children the same way, then forgets it with its timers and queued messages.
bool platDestroyWindow(PlatHandle window);
// True while the window exists (for another process's window: asks it again).
bool platIsWindow(PlatHandle window);
// The value attached to a window (0 until set); set returns the old value.
intptr_t platSetWindowUserData(PlatHandle window, intptr_t value);
intptr_t platGetWindowUserData(PlatHandle window);
// A window's title.
bool platSetWindowText(PlatHandle window, const WString& title);
WString platGetWindowText(PlatHandle window);
// Finds a top-level window by class (and title, when not null): first in this
// process, then in other processes of the same user. 0 when none.
PlatHandle platFindWindow(const WString& className, const WString* title);
// Brings a window (possibly of another process) to the foreground.
bool platSetForegroundWindow(PlatHandle window);
// The window of this process last brought to the foreground (0 when none).
PlatHandle platGetForegroundWindow();
// Lets other processes post this message number to our windows. WM_CLOSE,
// WM_QUIT and WM_USER + 14 (a second start asking the first to come forward)
// are allowed from the start; every other number posted from outside is
// refused, since its parameters may mean addresses inside this process.
void platAllowRemoteMessage(uint32_t msg);

// Posts a message to a window's thread queue (to another process's window
// through its socket; window 0: to the calling thread's own queue). False
// when the window is gone or the queue is full; platLastError() then tells
// why (87: queue full, 1400: no such window, 5: refused by the other process).
bool platPostMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Posts WM_QUIT with the exit code to the calling thread's queue.
void platPostQuitMessage(int exitCode);
// Calls the window procedure and returns its answer: directly for a window of
// the calling thread; for another thread's window the message waits in that
// thread's queue until its message loop handles it (the caller meanwhile
// handles messages sent to itself). 0 with error 1400 when the window is gone.
PlatResult platSendMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Waits for the next message of the calling thread; false for WM_QUIT (the
// message is still filled in, wParam = the exit code), true otherwise.
// Messages sent from other threads are handled while waiting. Order: posted
// messages first in first out, then the quit request, then due timers.
bool platGetMessage(PlatMessage* msg);
// The same for one window (and its children) only; WM_QUIT still comes.
bool platGetMessageFor(PlatMessage* msg, PlatHandle window);
// Takes the next message without waiting; false when none.
bool platPeekMessage(PlatMessage* msg);
// Looks at the next message of a window (0: any) without waiting, taking it
// off the queue only when remove is true; false when none.
bool platPeekMessageFor(PlatMessage* msg, PlatHandle window, bool remove);
// Turns key messages into character messages (no-op headless).
void platTranslateMessage(const PlatMessage* msg);
// Hands a message to its window's procedure.
PlatResult platDispatchMessage(const PlatMessage* msg);
// The default processing of a message (WM_CLOSE destroys the window; every
// other message is answered with 0).
PlatResult platDefWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Starts (or restarts) timer id of a window of this process: every elapseMs
// (at least 10) a WM_TIMER with wParam = id becomes due in the owner thread's
// queue. Like the host, a timer has at most one WM_TIMER pending: ticks missed
// while the thread was busy are not made up. False for an unknown window.
bool platSetTimer(PlatHandle window, uint32_t id, uint32_t elapseMs);
// Stops a timer; false when there was none.
bool platKillTimer(PlatHandle window, uint32_t id);
// The last error of the calling thread (0 after success is not promised:
// read it only after a call reported failure).
uint32_t platLastError();
void platSetLastError(uint32_t code);
