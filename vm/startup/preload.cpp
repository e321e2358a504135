// The resident VM kept by "--" and ended by "-". Its hidden window is found by
// class and title from other processes of the same user.
#include "vm/startup/preload.h"

#include "platform/window.h"
#include "vm/startup/zubmain.h"
#include "vm/startup/vm_state.h"

namespace {

const WString kPreloadName = u"Preloaded Zub VM";

PlatHandle findResident() { return platFindWindow(kPreloadName, &kPreloadName); }

// A close request ends the resident VM's loop; all else is default work.
PlatResult preloadWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == PLAT_WM_CLOSE) {
    platPostMessage(window, PLAT_WM_QUIT, 0, 0);
    return 0;
  }
  return platDefWindowProc(window, msg, wParam, lParam);
}

}  // namespace

void runPreloadedVm() {
  startup.quitAndExit = true;
  if (findResident()) {
    startup.quietFailure = true;
    return;
  }
  PlatWindowClass cls;
  cls.name = kPreloadName;
  cls.proc = preloadWindowProc;
  cls.instance = startup.instance;
  platRegisterClass(cls);
  constexpr uint32_t kCaptionStyle = 0x00C00000;
  PlatHandle window = platCreateWindow(kPreloadName, kPreloadName, kCaptionStyle, 0, 0, 100, 100, 0);
  if (!window) return;
  PlatMessage msg;
  for (;;) {
    bool more = platGetMessage(&msg);
    recordMessageTime(msg.time);
    if (!more || msg.message == PLAT_WM_QUIT) break;
    platDispatchMessage(&msg);
    platTranslateMessage(&msg);
  }
  platDestroyWindow(window);
}

void quitPreloadedVm() {
  startup.quitAndExit = true;
  if (PlatHandle resident = findResident()) platPostMessage(resident, PLAT_WM_QUIT, 0, 0);
}

bool isPreloadedVmLoaded(bool quit) {
  PlatHandle resident = findResident();
  if (!resident) return false;
  if (quit) {
    platPostMessage(resident, PLAT_WM_QUIT, 0, 0);
    return false;
  }
  return true;
}
