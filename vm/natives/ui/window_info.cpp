// Natives that ask about windows and the screen (nativeGetInfo,
// nativeGetGuiInfo), the application keys, and the zub/sys/Vm natives of the
// window layer: the message queue, the input panel, key state and cursors.
#include "platform/display.h"
#include "platform/window.h"
#include "vm/coroutines/sched_table.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/ui/window_logic.h"
#include "vm/natives/ui/window_state.h"
#include "vm/startup/cmdline.h"
#include "vm/startup/vm_state.h"

namespace {

// Codes of nativeGetInfo; each case writes into the dest object and returns it, or returns 0 for
// an unknown code.
enum : int32_t {
  INFO_WINDOW_RECT = 1, INFO_WINDOW_FLAGS = 2, INFO_PARENT_RECT = 3, INFO_CLIENT_RECT = 4,
  INFO_FLAGS_FOR_SIZE = 5, INFO_SCREEN_RECT = 6, INFO_GUI_FLAGS = 9, INFO_NATIVE_WINDOW = 13,
};
// zub/sys/Vm constants.
enum : uint32_t { SIP_ON = 1, SIP_LEAVE_BUTTON = 2, SIP_LOCK = 4, SIP_FREEZE = 8, SIP_UNFREEZE = 16,
                  SIP_OVERRIDE_USE_SIP = 32 };
constexpr int32_t WAIT_CURSOR = 1;
constexpr int kWaitCursorId = 32514;

bool isRect(ObjHandle h) { return langIsInstanceOf(h, "zub/fx/Rect"); }
bool isLong(ObjHandle h) { return langIsInstanceOf(h, "zub/sys/Long"); }
// Fields 0 to 3 of a zub/fx/Rect hold x, y, width and height.
void writeRect(ObjHandle r, int32_t x, int32_t y, int32_t w, int32_t h) {
  uiField(r, 0) = uint32_t(x), uiField(r, 1) = uint32_t(y), uiField(r, 2) = uint32_t(w), uiField(r, 3) = uint32_t(h);
}
// Field 0 takes the low 32 bits and field 1 the high 32 bits; 0x100000002 gives 2 and 1.
void writeLong(ObjHandle l, int64_t v) {
  uiField(l, 0) = uint32_t(uint64_t(v)), uiField(l, 1) = uint32_t(uint64_t(v) >> 32);
}

// The parent's client rectangle when there is a parent and it can be read, else the screen below
// the taskbar; never the full-screen area.
PlatRect areaOf(PlatHandle parent) {
  PlatRect client{};
  bool haveParent = parent && platGetClientRect(parent, &client);
  return uiAvailableArea(haveParent ? &client : nullptr, false, uiWindows.rotationMode, platScreenWidth(),
                         platScreenHeight());
}

// The SIP button of the taskbar: this host has no input panel, so showing
// or hiding it changes nothing on screen.
void setSipButton(PlatHandle, bool) {}

}  // namespace

ZUB_NATIVE("zub/ui/Window", "nativeGetInfo", "(ILjava/lang/Object;Ljava/lang/Object;I)Ljava/lang/Object;",
           windowNativeGetInfo)
Var* windowNativeGetInfo(Var* result, Var* args) {
  // args[0] is the window, args[1] the code, args[2] the source and args[3] the destination
  // object.
  ObjHandle self = args[0], source = args[2], dest = args[3];
  int32_t code = int32_t(args[1]);
  PlatHandle h = uiWindowHandle(self);
  *result = dest;
  const bool rotated = uiWindows.rotationMode != 0;
  switch (code) {
    case INFO_WINDOW_RECT: {
      if (!dest || !isRect(dest)) return result;
      PlatRect r{};
      if (h) platGetWindowRect(h, &r);
      int32_t w = r.right - r.left, hh = r.bottom - r.top;
      // On a turned screen width and height are written exchanged.
      writeRect(dest, r.left, r.top, rotated ? hh : w, rotated ? w : hh);
      return result;
    }
    case INFO_CLIENT_RECT: {
      if (!dest || !isRect(dest)) return result;
      PlatRect c{}, wr{};
      PlatPoint origin{};
      if (h) {
        platGetClientRect(h, &c);
        platGetWindowRect(h, &wr);
        origin = PlatPoint{wr.left, wr.top};
        // The window's top-left corner in client coordinates is minus the client area's offset
        // inside the window, so negating it gives that offset: a client area 24 pixels below the
        // window's top gives an origin y of -24 and a written y of 24.
        platScreenToClient(h, &origin);
      }
      int32_t w = c.right - c.left, hh = c.bottom - c.top;
      writeRect(dest, -origin.x, -origin.y, rotated ? hh : w, rotated ? w : hh);
      return result;
    }
    case INFO_WINDOW_FLAGS:
      // The flags word is sign-extended and then masked, so the upper half stays 0: 0x80000000 is
      // written as a positive 0x80000000, not a negative long.
      if (dest && isLong(dest)) writeLong(dest, int64_t(int32_t(uiWindowFlagsWord(self))) & 0xFFFFFFFFll);
      return result;
    case INFO_NATIVE_WINDOW:
      if (dest && isLong(dest)) writeLong(dest, int64_t(int32_t(h)));
      return result;
    case INFO_PARENT_RECT:
    case INFO_SCREEN_RECT: {
      if (!dest || !isRect(dest)) return result;
      // Only INFO_PARENT_RECT on a window with a handle uses that window's parent; otherwise the
      // screen area is used, and right and bottom are written as width and height.
      PlatRect a = areaOf(code == INFO_PARENT_RECT && h ? platGetParent(h) : 0);
      writeRect(dest, 0, 0, a.right, a.bottom);
      return result;
    }
    case INFO_FLAGS_FOR_SIZE: {
      if (!source || !isRect(source)) {
        *result = 0;
        return result;
      }
      // The source Rect carries the request instead of a rectangle: field 0 is the flags to set,
      // field 1 the flags to clear, fields 2 and 3 the width and height.
      uint32_t toSet = uiField(source, 0), toClear = uiField(source, 1);
      int32_t width = int32_t(uiField(source, 2)), height = int32_t(uiField(source, 3));
      // The rotation mode set here stays for later calls; rotated wins when both rotation flags
      // are given.
      if (toSet & UI_FLAG_MAIN_WINDOW_ROTATED)
        uiWindows.rotationMode = 1;
      else if (toSet & UI_FLAG_MAIN_WINDOW_COUNTER_ROTATED)
        uiWindows.rotationMode = 2;
      // The unturned screen area below the taskbar is the measure of whether the size fits.
      PlatRect a = uiAvailableArea(nullptr, false, 0, platScreenWidth(), platScreenHeight());
      uint32_t defaults = UI_SIZE_QUERY_DEFAULT_FLAGS;
      // A negative or too-large size counts as default size; on a 240 by 320 screen a width of 240
      // or more, or a height of 268 or more, does so.
      if (width < 0 || width >= a.right || height < 0 || height >= a.bottom - a.top - UI_TASKBAR_HEIGHT)
        defaults |= UI_FLAG_IS_DEFAULT_SIZE;
      // The configured window size is passed as the simulated screen size, which can force the
      // size and remove maximize and full screen from the result.
      UiWindowFlags f = uiComputeWindowFlags(defaults, toSet, toClear, options.windowWidth, options.windowHeight);
      if (dest && isLong(dest)) writeLong(dest, int64_t(f.flags));
      return result;
    }
    default:
      *result = 0;
      return result;
  }
}

ZUB_NATIVE("zub/ui/Window", "nativeGetGuiInfo", "(ILjava/lang/Object;Ljava/lang/Object;I)Ljava/lang/Object;",
           windowNativeGetGuiInfo)
Var* windowNativeGetGuiInfo(Var* result, Var* args) {
  // Only the screen rectangle and the GUI flags are answered; any other code, or a destination of
  // the wrong type, returns 0.
  int32_t code = int32_t(args[1]);
  ObjHandle dest = args[3];
  *result = 0;
  if (code == INFO_SCREEN_RECT && dest && isRect(dest)) {
    int32_t w = platScreenWidth(), h = platScreenHeight();
    // On a turned screen the width and height are written exchanged.
    if (uiWindows.rotationMode) writeRect(dest, 0, 0, h, w);
    else writeRect(dest, 0, 0, w, h);
    *result = dest;
  } else if (code == INFO_GUI_FLAGS && dest && isLong(dest)) {
    writeLong(dest, 1);  // GUI_FLAG_HAS_TASKBAR
    *result = dest;
  }
  return result;
}

// This host has no association of the application keys with a window:
// they reach the window with the focus like any key. The choice is kept.
ZUB_NATIVE("zub/ui/Window", "captureAppKeys", "(ILzub/ui/Window;)V", windowCaptureAppKeys)
Var* windowCaptureAppKeys(Var* result, Var* args) {
  // With capture set the target is the given window's handle, or the main window when none is
  // given; with capture clear it is 0.
  int32_t capture = int32_t(args[1]);
  ObjHandle window = args[2];
  PlatHandle target = 0;
  if (capture && window) target = uiWindowHandle(window);
  else if (capture) target = startup.mainWindow;
  uiWindows.appKeysWindow = target;
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "getMessage", "(Lzub/sys/SystemMessage;ZZ)I", vmGetMessage)
Var* vmGetMessage(Var* result, Var* args) {
  ObjHandle msgObj = args[0];
  bool peek = args[1] != 0, remove = args[2] != 0;
  PlatMessage m;
  bool got;
  // A peek returns at once and removes the message only when asked.
  if (peek) {
    got = platPeekMessageFor(&m, startup.mainWindow, remove);
  } else {
    // Waiting for a message must let the scheduler and other threads run.
    platLockLeave(startup.vmLock);
    got = platGetMessageFor(&m, startup.mainWindow);
    platLockEnter(startup.vmLock);
  }
  // GetMessage always retrieves one (WM_QUIT gives false); PeekMessage maybe none.
  if ((got || !peek) && msgObj && langIsInstanceOf(msgObj, "zub/sys/SystemMessage")) {
    // Fields 0 to 3 take the message number, wParam, lParam and time; fields 4 and 5 are set to 0,
    // and field 6 is 0 for a paint message and 1 otherwise.
    uiField(msgObj, 0) = m.message;
    uiField(msgObj, 1) = uint32_t(m.wParam);
    uiField(msgObj, 2) = uint32_t(m.lParam);
    uiField(msgObj, 3) = m.time;
    uiField(msgObj, 4) = 0;
    uiField(msgObj, 5) = 0;
    uiField(msgObj, 6) = m.message == PLAT_WM_PAINT ? 0 : 1;
  }
  *result = got ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "getSIP", "()I", vmGetSip)
Var* vmGetSip(Var* result, Var*) {
  *result = uiWindows.sipShown ? 1 : 0;
  return result;
}

// The input-panel state logic; this host has no panel, so it is never shown
// and SipShowIM changes nothing, but the lock and freeze states behave as the
// class library expects.
ZUB_NATIVE("zub/sys/Vm", "setSIP", "(ILzub/ui/Window;)V", vmSetSip)
Var* vmSetSip(Var* result, Var* args) {
  uint32_t opts = args[0];
  ObjHandle window = args[1];
  *result = 0;
  // Without the useSip scheduler setting the call does nothing unless SIP_OVERRIDE_USE_SIP is
  // given.
  if (!schedParams.useSip && !(opts & SIP_OVERRIDE_USE_SIP)) return result;
  // Without a window the target is the window of the message being handled.
  PlatHandle target = window ? uiWindowHandle(window) : uiWindows.currentMessageWindow;
  // While frozen, every call except an unfreeze is ignored.
  if (uiWindows.sipFrozen && !(opts & SIP_UNFREEZE)) return result;
  uint32_t lockState;
  // A freeze drops the lock and goes on as an unlocked call; an unfreeze drops the lock and
  // returns without touching the button.
  if (opts & SIP_FREEZE) {
    uiWindows.sipLockState = 0;
    uiWindows.sipFrozen = true;
    lockState = 0;
  } else if (opts & SIP_UNFREEZE) {
    uiWindows.sipLockState = 0;
    uiWindows.sipFrozen = false;
    return result;
  } else {
    lockState = uiWindows.sipLockState;
  }
  // Showing keeps any existing lock and adds SIP_LOCK when given.
  if (opts & (SIP_ON | SIP_LEAVE_BUTTON)) {
    uiWindows.sipLockState = lockState | (opts & SIP_LOCK);
    setSipButton(target, true);
  } else if ((opts & SIP_LOCK) || lockState == 0) {
    uiWindows.sipLockState = 0;
    if (uiWindows.sipShown) {
      uiWindows.sipShown = false;
      // When hidden, the button stays only for a window whose flags ask for the SIP button.
      setSipButton(target, window && (uiWindowFlagsWord(window) & UI_FLAG_SHOW_SIP_BUTTON));
    }
  }
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "getAsyncKeyState", "(I)I", vmGetAsyncKeyState)
Var* vmGetAsyncKeyState(Var* result, Var* args) {
  // The library key is mapped to a virtual key; only codes 1 to 255 are asked about, and the state
  // is cut to its low 16 bits.
  int32_t vk = uiVirtualKeyOf(int32_t(args[0]));
  *result = (vk > 0 && vk < 256) ? Var(uint16_t(platGetAsyncKeyState(vk))) : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "getCursorHandle", "(I)I", vmGetCursorHandle)
Var* vmGetCursorHandle(Var* result, Var* args) {
  // The wait cursor is loaded on its first request and then reused; any other cursor type gives 0.
  if (int32_t(args[0]) == WAIT_CURSOR && !uiWindows.waitCursor) uiWindows.waitCursor = platLoadCursor(kWaitCursorId);
  *result = int32_t(args[0]) == WAIT_CURSOR ? uiWindows.waitCursor : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "setCursorHandle", "(Lzub/ui/Window;I)I", vmSetCursorHandle)
Var* vmSetCursorHandle(Var* result, Var* args) {
  // Returns the cursor that was current before this call.
  PlatHandle old = uiWindows.currentCursor;
  uiWindows.currentCursor = args[1];
  platSetCursor(args[1]);
  *result = old;
  return result;
}
