// A small window manager: window classes, windows, the per-thread message
// queue with posted and sent messages, and finding a window of a class in
// this process or in another process of the same user (the latter through a
// per-user UNIX socket named after the class). A display driver (SDL or
// headless, platform/display.h) shows the windows and feeds them input.
#pragma once
#include "platform/types.h"

typedef intptr_t PlatResult;
typedef PlatResult (*PlatWindowProc)(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Message numbers the VM relies on (the host's own numbers).
constexpr uint32_t PLAT_WM_DESTROY = 0x0002, PLAT_WM_MOVE = 0x0003, PLAT_WM_SIZE = 0x0005,
                   PLAT_WM_ACTIVATE = 0x0006, PLAT_WM_SETFOCUS = 0x0007, PLAT_WM_KILLFOCUS = 0x0008,
                   PLAT_WM_PAINT = 0x000F, PLAT_WM_CLOSE = 0x0010, PLAT_WM_QUIT = 0x0012,
                   PLAT_WM_ERASEBKGND = 0x0014, PLAT_WM_SHOWWINDOW = 0x0018,
                   PLAT_WM_KEYDOWN = 0x0100, PLAT_WM_KEYUP = 0x0101, PLAT_WM_CHAR = 0x0102,
                   PLAT_WM_TIMER = 0x0113, PLAT_WM_MOUSEMOVE = 0x0200, PLAT_WM_LBUTTONDOWN = 0x0201,
                   PLAT_WM_LBUTTONUP = 0x0202, PLAT_WM_RBUTTONDOWN = 0x0204, PLAT_WM_RBUTTONUP = 0x0205,
                   PLAT_WM_USER = 0x0400;
// wParam bits of the mouse messages.
constexpr uint32_t PLAT_MK_LBUTTON = 1, PLAT_MK_RBUTTON = 2, PLAT_MK_SHIFT = 4, PLAT_MK_CONTROL = 8;
// Window styles the window manager reads.
constexpr uint32_t PLAT_WS_POPUP = 0x80000000u, PLAT_WS_CHILD = 0x40000000u, PLAT_WS_MINIMIZE = 0x20000000u,
                   PLAT_WS_VISIBLE = 0x10000000u, PLAT_WS_MAXIMIZE = 0x01000000u,
                   PLAT_WS_CAPTION = 0x00C00000u, PLAT_WS_BORDER = 0x00800000u,
                   PLAT_WS_SYSMENU = 0x00080000u, PLAT_WS_THICKFRAME = 0x00040000u;
constexpr uint32_t PLAT_WS_EX_TOPMOST = 0x00000008u;
// Where windows of an unspecified position or size go.
constexpr int PLAT_CW_USEDEFAULT = int(0x80000000u);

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
  PlatHandle background = 0;  // brush that WM_ERASEBKGND fills with by default (0: none)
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
// The same with an extended style (WS_EX_TOPMOST); WS_VISIBLE shows it.
PlatHandle platCreateWindowEx(uint32_t exStyle, const WString& className, const WString& title, uint32_t style,
                              int x, int y, int width, int height, PlatHandle parent);
// Sends WM_DESTROY to the window (on the calling thread), destroys its
// children the same way, then forgets it with its timers and queued messages.
bool platDestroyWindow(PlatHandle window);
// True while the window exists (for another process's window: asks it again).
bool platIsWindow(PlatHandle window);
// The value attached to a window (0 until set); set returns the old value.
intptr_t platSetWindowUserData(PlatHandle window, intptr_t value);
intptr_t platGetWindowUserData(PlatHandle window);
// Replaces a window's procedure (subclassing); the old one, 0 for an unknown
// window. Messages the new procedure passes on go to the old one through
// platCallWindowProc.
PlatWindowProc platSetWindowProc(PlatHandle window, PlatWindowProc proc);
// The style a window was created with (0 for an unknown window).
uint32_t platGetWindowStyle(PlatHandle window);
PlatResult platCallWindowProc(PlatWindowProc proc, PlatHandle window, uint32_t msg, uintptr_t wParam,
                              intptr_t lParam);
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
// The default processing of a message: WM_CLOSE destroys the window,
// WM_PAINT validates it, WM_ERASEBKGND fills with the class's brush (1 when
// it did); every other message is answered with 0.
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

// ---- Geometry, state and painting (window_geometry.cpp, window_paint.cpp).
#include "platform/graphics.h"

// ShowWindow commands.
constexpr int PLAT_SW_HIDE = 0, PLAT_SW_SHOWNORMAL = 1, PLAT_SW_SHOW = 5, PLAT_SW_MINIMIZE = 6,
              PLAT_SW_SHOWNA = 8, PLAT_SW_MAXIMIZE = 12, PLAT_SW_RESTORE = 13;  // the host's CE numbers
// WM_SIZE wParam.
constexpr uint32_t PLAT_SIZE_RESTORED = 0, PLAT_SIZE_MINIMIZED = 1, PLAT_SIZE_MAXIMIZED = 2;
// SetWindowPos flags.
constexpr uint32_t PLAT_SWP_NOSIZE = 0x1, PLAT_SWP_NOMOVE = 0x2, PLAT_SWP_NOZORDER = 0x4,
                   PLAT_SWP_NOACTIVATE = 0x10, PLAT_SWP_SHOWWINDOW = 0x40, PLAT_SWP_HIDEWINDOW = 0x80;
// SetWindowPos insert-after values.
constexpr PlatHandle PLAT_HWND_TOP = 0, PLAT_HWND_BOTTOM = 1, PLAT_HWND_TOPMOST = 0xFFFFFFFFu,
                     PLAT_HWND_NOTOPMOST = 0xFFFFFFFEu;

// Shows, hides, minimises, maximises or restores; true when it was visible.
bool platShowWindow(PlatHandle window, int command);
bool platIsWindowVisible(PlatHandle window);
// Moves and sizes (outer rectangle, parent's client coordinates for a child);
// WM_MOVE and WM_SIZE follow when they change.
bool platMoveWindow(PlatHandle window, int x, int y, int width, int height, bool repaint);
bool platSetWindowPos(PlatHandle window, PlatHandle insertAfter, int x, int y, int width, int height,
                      uint32_t flags);
PlatHandle platGetParent(PlatHandle window);
// Outer rectangle on the screen; client rectangle (left and top 0).
bool platGetWindowRect(PlatHandle window, PlatRect* r);
bool platGetClientRect(PlatHandle window, PlatRect* r);
bool platScreenToClient(PlatHandle window, PlatPoint* p);
bool platClientToScreen(PlatHandle window, PlatPoint* p);
// Grows a client rectangle to the outer one of a window with this style.
bool platAdjustWindowRectEx(PlatRect* r, uint32_t style, bool menu, uint32_t exStyle);
// Sizes of the caption and borders this window manager draws.
constexpr int PLAT_CAPTION_HEIGHT = 20, PLAT_BORDER_WIDTH = 1;
// GetSystemMetrics numbers answered.
constexpr int PLAT_SM_CXSCREEN = 0, PLAT_SM_CYSCREEN = 1, PLAT_SM_CXVSCROLL = 2, PLAT_SM_CYHSCROLL = 3,
              PLAT_SM_CYCAPTION = 4, PLAT_SM_CXBORDER = 5, PLAT_SM_CYBORDER = 6, PLAT_SM_CXICON = 11,
              PLAT_SM_CYICON = 12, PLAT_SM_CXCURSOR = 13, PLAT_SM_CYCURSOR = 14, PLAT_SM_CXSMICON = 49,
              PLAT_SM_CYSMICON = 50;
int platGetSystemMetrics(int index);
// Window from the screen point (the topmost visible, deepest child).
PlatHandle platWindowFromPoint(PlatPoint screen);

// Activation and input focus (WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS sent).
PlatHandle platSetActiveWindow(PlatHandle window);
PlatHandle platGetActiveWindow();
PlatHandle platSetFocus(PlatHandle window);
PlatHandle platGetFocus();
// Mouse capture: pointer messages go to this window wherever the pointer is.
PlatHandle platSetCapture(PlatHandle window);
bool platReleaseCapture();
PlatHandle platGetCapture();
// Key state from the driver's events: bit 0x8000 (and 0x80 of the low byte
// for GetKeyState) while down; GetKeyState's bit 1 toggles on each press.
int16_t platGetKeyState(int vk);
int16_t platGetAsyncKeyState(int vk);
// Cursors: the host's predefined ids (32512 arrow, 32513 I-beam, 32514 wait,
// 32515 cross, 32649 hand); an image cursor from 32-bit pixels.
PlatHandle platLoadCursor(int id);
PlatHandle platCreateImageCursor(const uint32_t* bgra, int width, int height, int hotX, int hotY);
PlatHandle platSetCursor(PlatHandle cursor);
// The window's icon from 32-bit pixels (the SDL driver shows it).
bool platSetWindowIcon(PlatHandle window, const uint32_t* bgra, int width, int height);

// Invalidation: update regions in client coordinates. A window with a
// non-empty update region gets WM_PAINT when its queue has nothing else
// posted. rect null: the whole client area.
bool platInvalidateRect(PlatHandle window, const PlatRect* rect, bool erase);
bool platValidateRect(PlatHandle window, const PlatRect* rect);
bool platGetUpdateRect(PlatHandle window, PlatRect* r);
// Sends WM_PAINT now when the update region is not empty.
bool platUpdateWindow(PlatHandle window);
struct PlatPaint {
  PlatHandle dc = 0;
  bool erase = false;
  PlatRect paint;  // client coordinates
};
// A context clipped to the update region (sends WM_ERASEBKGND when asked),
// then validates the window. EndPaint releases it and shows the pixels.
PlatHandle platBeginPaint(PlatHandle window, PlatPaint* ps);
bool platEndPaint(PlatHandle window, const PlatPaint* ps);
// A context on the client area (clipped to what of it is visible).
PlatHandle platGetDC(PlatHandle window);
// Releases it; what was drawn is shown.
bool platReleaseDC(PlatHandle window, PlatHandle dc);
