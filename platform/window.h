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
// Registers a class for this process; false when the name is taken.
bool platRegisterClass(const PlatWindowClass& cls);
bool platUnregisterClass(const WString& name);
// Creates a window of a registered class (hidden until shown).
PlatHandle platCreateWindow(const WString& className, const WString& title, uint32_t style,
                            int x, int y, int width, int height, PlatHandle parent);
bool platDestroyWindow(PlatHandle window);
bool platIsWindow(PlatHandle window);
// Finds a top-level window by class (and title, when not null): first in this
// process, then in other processes of the same user. 0 when none.
PlatHandle platFindWindow(const WString& className, const WString* title);
// Brings a window (possibly of another process) to the foreground.
bool platSetForegroundWindow(PlatHandle window);

// Posts a message to a window's thread queue (to another process's window
// through its socket). False when the window is gone or the queue is full;
// platLastError() then tells why (87: queue full / invalid).
bool platPostMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Posts WM_QUIT with the exit code to the calling thread's queue.
void platPostQuitMessage(int exitCode);
// Calls the window procedure directly (same thread) and returns its answer.
PlatResult platSendMessage(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Waits for the next message of the calling thread; false for WM_QUIT (the
// message is still filled in), true otherwise.
bool platGetMessage(PlatMessage* msg);
// Takes the next message without waiting; false when none.
bool platPeekMessage(PlatMessage* msg);
// Turns key messages into character messages (no-op headless).
void platTranslateMessage(const PlatMessage* msg);
// Hands a message to its window's procedure.
PlatResult platDispatchMessage(const PlatMessage* msg);
// The default processing of a message (WM_CLOSE destroys the window).
PlatResult platDefWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// The last error of the calling thread.
uint32_t platLastError();
