// A second process for the window manager's tests, so that finding and
// posting to windows of another process is tried for real.
//   window_peer serve CLASS [TITLE]  makes a window (title "peer" by default),
//       prints "ready" and runs its message loop. Message 0x040E ends it with
//       41 when the window was brought to the foreground before, else 40; no
//       message within 5 seconds ends it with 2.
//   window_peer find CLASS [MSG]     finds a window of CLASS and posts it MSG
//       (0x040E by default). Exit 0 posted, 3 not found, 4 refused (error 5),
//       6 other failure.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/text.h"
#include "platform/window.h"

namespace {

constexpr uint32_t MSG_TO_FRONT = PLAT_WM_USER + 14;
PlatHandle g_window = 0;

PlatResult peerProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == MSG_TO_FRONT) {
    platPostQuitMessage(platGetForegroundWindow() == window ? 41 : 40);
    return 0;
  }
  if (msg == PLAT_WM_TIMER) {
    platPostQuitMessage(2);
    return 0;
  }
  return platDefWindowProc(window, msg, wParam, lParam);
}

int serve(const char* cls, const char* title) {
  PlatWindowClass c;
  c.name = platFromUtf8(cls);
  c.proc = peerProc;
  if (!platRegisterClass(c)) return 7;
  g_window = platCreateWindow(c.name, platFromUtf8(title), 0, 0, 0, 100, 100, 0);
  if (!g_window) return 8;
  platSetTimer(g_window, 1, 5000);
  printf("ready\n");
  fflush(stdout);
  PlatMessage m;
  while (platGetMessage(&m)) {
    platTranslateMessage(&m);
    platDispatchMessage(&m);
  }
  platDestroyWindow(g_window);
  return int(m.wParam);
}

int find(const char* cls, uint32_t msg) {
  PlatHandle h = platFindWindow(platFromUtf8(cls), nullptr);
  if (!h) return 3;
  if (platPostMessage(h, msg, 0, 0)) return 0;
  return platLastError() == PLAT_ERROR_ACCESS_DENIED ? 4 : 6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && strcmp(argv[1], "serve") == 0) return serve(argv[2], argc > 3 ? argv[3] : "peer");
  if (argc >= 3 && strcmp(argv[1], "find") == 0)
    return find(argv[2], argc > 3 ? uint32_t(strtoul(argv[3], nullptr, 0)) : MSG_TO_FRONT);
  fprintf(stderr, "usage: window_peer serve CLASS [TITLE] | find CLASS [MSG]\n");
  return 1;
}
