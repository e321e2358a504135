// The window procedure of the application's windows: native messages become
// upcalls on the window object (_postEvent, _doPaint, appResized,
// _onTimerTick, handleNativeMessage, iconPressed), and the private messages
// the window natives post are carried out here, on the window thread.
#include <cstring>
#include <utility>

#include "platform/dialog.h"
#include "platform/window.h"
#include "vm/classes/class_lookup.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/memory/gc.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/ui/window_logic.h"
#include "vm/natives/ui/window_state.h"
#include "vm/startup/errors.h"
#include "vm/startup/subsystems.h"
#include "vm/startup/vm_state.h"

namespace {

// These numbers match those the window natives post; changing one side alone breaks the link.
constexpr uint32_t MSG_POINTER_LEFT = 0x403, MSG_SET_RECT = 0x40A, MSG_SET_FLAGS = 0x40B, MSG_TASKBAR_ICON = 0x40C,
                   MSG_SET_FLAGS_OR_TITLE = 0x40D, MSG_TO_FRONT = 0x40E, MSG_POINTER_MOVED = 0x40F;
constexpr uint32_t kOkCommand = 1;
constexpr int kVkShift = 16, kVkControl = 17, kVkMenu = 18;

// One cached lookup per upcall name: the class last seen and its method.
struct UpcallCache {
  // Callers pass the same literals that fill the table, so the name pointer usually matches
  // without a string compare.
  const char* name;
  const char* desc;
  ClassRec* cls;
  MethodRec* method;
  ClassRec* declaring;
};

UpcallCache g_cache[] = {
    {"_postEvent", "(IIIIII)V", nullptr, nullptr, nullptr},
    {"_doPaint", "(IIII)V", nullptr, nullptr, nullptr},
    {"handleNativeMessage", "(IIII)Z", nullptr, nullptr, nullptr},
    {"_onTimerTick", "()V", nullptr, nullptr, nullptr},
    {"appResized", "(III)V", nullptr, nullptr, nullptr},
    {"iconPressed", "()V", nullptr, nullptr, nullptr},
    {"_textEvent", "(IILjava/lang/Object;I)V", nullptr, nullptr, nullptr},
};

MethodRec* findUpcall(ClassRec* cls, const char* name, const char* desc, ClassRec** declaring) {
  for (UpcallCache& c : g_cache) {
    if (c.name != name && std::strcmp(c.name, name) != 0) continue;
    // The cache holds the method for the last class seen only; a different class redoes the lookup
    // and replaces it.
    if (c.cls != cls) {
      c.declaring = nullptr;
      c.method = lookupMethod(cls, name, desc, true, &c.declaring);
      c.cls = cls;
    }
    *declaring = c.declaring;
    return c.method;
  }
  // Names not in the table are looked up on every call.
  return lookupMethod(cls, name, desc, true, declaring);
}

// The 16-bit halves are sign-extended, so lParam 0xFFFF0010 gives x = 16 and y = -1.
int32_t lowSigned(intptr_t v) { return int32_t(int16_t(uint16_t(uint32_t(v) & 0xFFFF))); }
int32_t highSigned(intptr_t v) { return int32_t(int16_t(uint16_t((uint32_t(v) >> 16) & 0xFFFF))); }

void pointerEvent(PlatHandle window, ObjHandle obj, uint32_t msg, intptr_t lParam) {
  int32_t type;
  int32_t mods = uiCurrentModifiers();
  switch (msg) {
    case PLAT_WM_LBUTTONDOWN:
    case PLAT_WM_RBUTTONDOWN:
      // Capture on button down keeps move and up messages coming when the pointer leaves the
      // window; button up releases it.
      platSetCapture(window);
      type = UI_EVENT_PEN_DOWN;
      break;
    case PLAT_WM_LBUTTONUP:
    case PLAT_WM_RBUTTONUP:
      platReleaseCapture();
      type = UI_EVENT_PEN_UP;
      break;
    case MSG_POINTER_LEFT: type = UI_EVENT_PEN_MOVED_OFF; break;
    case MSG_TO_FRONT: type = UI_EVENT_APP_TO_FRONT; break;
    // Mouse moves and MSG_POINTER_MOVED both become pen moves.
    default: type = UI_EVENT_PEN_MOVE; break;
  }
  if (msg == PLAT_WM_RBUTTONDOWN || msg == PLAT_WM_RBUTTONUP) mods |= UI_PEN_RIGHT_BUTTON;
  uiPostEvent(window, obj, type, 0, lowSigned(lParam), highSigned(lParam), mods);
}

void setFlags(PlatHandle window, uintptr_t how, uint32_t flags) {
  // Mode 1 sets the given flags and mode 0 clears them; maximize is chosen before iconize, and
  // iconize before restore.
  if (how == 1) {
    if (flags & UI_FLAG_IS_VISIBLE) {
      platShowWindow(window, PLAT_SW_SHOW);
      platSetActiveWindow(window);
    }
    if (flags & UI_FLAG_ALWAYS_ON_TOP)
      platSetWindowPos(window, PLAT_HWND_TOPMOST, 0, 0, 0, 0, PLAT_SWP_NOSIZE | PLAT_SWP_NOMOVE);
    if (flags & UI_FLAG_MAXIMIZE) platShowWindow(window, PLAT_SW_MAXIMIZE);
    else if (flags & UI_FLAG_IS_ICONIZED) platShowWindow(window, PLAT_SW_MINIMIZE);
    else if (flags & UI_FLAG_RESTORE) platShowWindow(window, PLAT_SW_RESTORE);
  } else if (how == 0) {
    if (flags & UI_FLAG_IS_VISIBLE) platShowWindow(window, PLAT_SW_HIDE);
    if (flags & UI_FLAG_ALWAYS_ON_TOP)
      platSetWindowPos(window, PLAT_HWND_NOTOPMOST, 0, 0, 0, 0, PLAT_SWP_NOSIZE | PLAT_SWP_NOMOVE);
  }
}

void setRect(PlatHandle window, uintptr_t clientSize, ObjHandle rect) {
  if (rect && langIsInstanceOf(rect, "zub/fx/Rect")) {
    int32_t x = int32_t(uiField(rect, 0)), y = int32_t(uiField(rect, 1));
    int32_t w = int32_t(uiField(rect, 2)), h = int32_t(uiField(rect, 3));
    // Mode 0 moves and sizes the outer window to the Rect as given.
    if (clientSize == 0) {
      platMoveWindow(window, x, y, w, h, true);
    } else {
      PlatRect outer{}, client{};
      platGetWindowRect(window, &outer);
      platGetClientRect(window, &client);
      int32_t frameW = (outer.right - outer.left) - (client.right - client.left);
      int32_t frameH = (outer.bottom - outer.top) - (client.bottom - client.top);
      // The client-size mode keeps the window's position and adds the frame to the size: outer
      // 250x340 with client 240x300 gives a frame of 10x40, so a 200x200 request makes the window
      // 210x240.
      platMoveWindow(window, outer.left, outer.top, w + frameW, h + frameH, true);
    }
  }
  // Released in every case, even for a non-Rect, to balance the reference taken in nativeSetInfo.
  removeGlobalRef(rect);
}

void paint(PlatHandle window, ObjHandle obj) {
  PlatPaint ps;
  platBeginPaint(window, &ps);
  int32_t x = ps.paint.left, y = ps.paint.top, w = ps.paint.right - ps.paint.left, h = ps.paint.bottom - ps.paint.top;
  // With any rotation the dirty area's axes are swapped before the upcall.
  if (uiWindows.rotationMode != 0) {
    std::swap(x, y);
    std::swap(w, h);
  }
  Var args[4] = {Var(x), Var(y), Var(w), Var(h)};
  uiUpcall(window, obj, "_doPaint", "(IIII)V", args, 4);
  platEndPaint(window, &ps);
}

// The key paths; the application keys (F-keys of this host's table) too.
PlatResult keyMessage(PlatHandle window, ObjHandle obj, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  UiKeyEvent e;
  int32_t mods = uiCurrentModifiers();
  if (msg == PLAT_WM_KEYUP) {
    // Repeat detection is done only for keys in the application-key range.
    bool repeat = wParam >= UI_APP_KEY_FIRST && wParam <= UI_APP_KEY_LAST &&
                  (uint16_t(platGetAsyncKeyState(int(wParam))) & 0x1000);
    if (!uiKeyRelease(wParam, mods, repeat, &e)) return 0;
    uiPostEvent(window, obj, UI_EVENT_KEY_RELEASE, e.key, 0, 0, e.modifiers);
    return 0;
  }
  if (uiKeyPress(msg, wParam, lParam, mods, &e)) uiPostEvent(window, obj, UI_EVENT_KEY_PRESS, e.key, 0, 0, e.modifiers);
  // Key messages always report 0 to the system, whether or not an event was posted.
  return 0;
}

// The window procedure proper (vmLock held by the wrapper).
PlatResult windowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // Set first, before any early return, so helpers can find the window whose message is in
  // progress.
  uiWindows.currentMessageWindow = window;
  if (schedHandleMessage(window, msg, wParam, lParam)) return 0;  // 0x401, 0x402
  ObjHandle obj = ObjHandle(platGetWindowUserData(window));
  // No object means the window is not yet linked or already unlinked by the destroy hook; after a
  // VM error no upcalls are made.
  if (!obj || startup.vmError) return platDefWindowProc(window, msg, wParam, lParam);

  if (const std::vector<uint32_t>* wanted = uiWantedMessages(obj)) {
    bool listed = false;
    for (uint32_t m : *wanted) listed = listed || m == msg;
    if (listed) {
      Var args[4] = {Var(window), Var(msg), Var(uint32_t(wParam)), Var(uint32_t(lParam))};
      Var handled = 0;
      // A true result from handleNativeMessage consumes the message and skips the normal handling
      // below.
      if (uiUpcall(window, obj, "handleNativeMessage", "(IIII)Z", args, 4, &handled) && handled) return 1;
      // The user data is read again because the upcall may have closed the window, which clears
      // it.
      obj = ObjHandle(platGetWindowUserData(window));
      if (!obj) return platDefWindowProc(window, msg, wParam, lParam);
    }
  }

  switch (msg) {
    case PLAT_WM_SIZE: {
      int32_t w = int32_t(uint32_t(lParam) & 0xFFFF), h = int32_t((uint32_t(lParam) >> 16) & 0xFFFF);
      // The rotation swap makes the application see its own axes, matching the swap in paint and
      // the event transform.
      if (uiWindows.rotationMode != 0) std::swap(w, h);
      Var args[3] = {Var(w), Var(h), Var(uint32_t(wParam))};
      uiUpcall(window, obj, "appResized", "(III)V", args, 3);
      return 1;
    }
    case PLAT_WM_ACTIVATE: {
      bool active = (wParam & 0xFFFF) != 0;
      uiPostEvent(window, obj, active ? UI_EVENT_ACTIVATE : UI_EVENT_DEACTIVATE, 0, 0, 0, 0);
      PlatResult r = platDefWindowProc(window, msg, wParam, lParam);
      // Focus moves back to the native text input's edit control when one runs.
      if (PlatHandle edit = uiTextInputControl()) platSetFocus(edit);
      return r;
    }
    case PLAT_WM_PAINT:
      // The cursor is reset once, on whichever of paint or close comes first.
      if (!uiWindows.firstPaintSeen) {
        platSetCursor(0);
        uiWindows.firstPaintSeen = true;
      }
      paint(window, obj);
      return 0;
    case PLAT_WM_CLOSE:
      if (!uiWindows.firstPaintSeen) {
        platSetCursor(0);
        uiWindows.firstPaintSeen = true;
      }
      // A close before the application has started is swallowed without an event.
      if (!startup.appStarted) return 0;
      uiPostEvent(window, obj, UI_EVENT_CLOSE, 0, 0, 0, 0);
      return 1;
    case UI_WM_COMMAND:
      // The OK command is turned into a close event marked as made by the user.
      if ((wParam & 0xFFFF) == kOkCommand) {
        uiPostEvent(window, obj, UI_EVENT_CLOSE, 0, 0, 0, UI_CLOSE_BY_USER);
        return 1;
      }
      return platDefWindowProc(window, msg, wParam, lParam);
    case UI_WM_SETTINGCHANGE:
      return 0;  // no input panel on this host: its changes never come
    case PLAT_WM_TIMER:
      // Coroutines run only on the scheduler thread: every tick is the window's own.
      uiUpcall(window, obj, "_onTimerTick", "()V", nullptr, 0);
      return 0;
    case PLAT_WM_MOUSEMOVE:
    case PLAT_WM_LBUTTONDOWN:
    case PLAT_WM_LBUTTONUP:
    case PLAT_WM_RBUTTONDOWN:
    case PLAT_WM_RBUTTONUP:
    case MSG_POINTER_LEFT:
    case MSG_TO_FRONT:
    case MSG_POINTER_MOVED:
      // The default procedure runs first, then the pen event is posted.
      platDefWindowProc(window, msg, wParam, lParam);
      pointerEvent(window, obj, msg, lParam);
      return 0;
    case PLAT_WM_KEYDOWN:
    case PLAT_WM_CHAR:
    case UI_WM_IME_CHAR:
    // Message 0 is also sent down the key path.
    case 0:
    case UI_WM_HOTKEY:
    case PLAT_WM_KEYUP:
      return keyMessage(window, obj, msg, wParam, lParam);
    case MSG_SET_RECT:
      setRect(window, wParam, ObjHandle(lParam));
      return 1;
    case MSG_SET_FLAGS:
      setFlags(window, wParam, uint32_t(lParam));
      return 1;
    case MSG_TASKBAR_ICON:
      if (lParam == PLAT_WM_LBUTTONDOWN) uiUpcall(window, obj, "iconPressed", "()V", nullptr, 0);
      return 1;
    case MSG_SET_FLAGS_OR_TITLE:
      // Parameter 10 marks a title change; the string was held by a global reference taken in
      // nativeSetInfo, released here after use.
      if (wParam == 10) {
        WString title;
        langStringToWide(ObjHandle(lParam), &title);
        platSetWindowText(window, title);
        removeGlobalRef(ObjHandle(lParam));
      } else {
        setFlags(window, wParam, uint32_t(lParam));
      }
      return 1;
    default:
      return platDefWindowProc(window, msg, wParam, lParam);
  }
}

}  // namespace

bool uiUpcall(PlatHandle window, ObjHandle obj, const char* name, const char* desc, const Var* args, int argCount,
              Var* result) {
  if (!obj) return false;
  ClassRec* declaring = nullptr;
  // Lookup is virtual on the object's actual class, through the per-name cache.
  MethodRec* m = findUpcall(classOf(handleToPointer(obj)), name, desc, &declaring);
  if (!m) return false;
  Var slots[8];
  // Slot 0 is the receiver; at most seven arguments follow it.
  slots[0] = obj;
  for (int i = 0; i < argCount && i < 7; i++) slots[i + 1] = args[i];
  startup.inSystemQueue = true;
  Var r[2] = {0, 0};
  // The declaring class from the lookup is used when known, otherwise the method's owner.
  bool ok = runMethod(declaring ? declaring : methodOwner(m), m, slots, argCount + 1, r, nullptr);
  startup.inSystemQueue = false;
  // Waking the scheduler lets it notice whatever the upcall changed.
  if (startup.wakeEvent) platEventSet(startup.wakeEvent);
  // An exception from an upcall is reported and the message loop goes on.
  if (interp.pendingException) reportUncaught();
  if (startup.vmError) showProgramError(window, startup.vmError);
  // Only the first result word is returned, so a boolean or int result fits.
  if (result) *result = r[0];
  return ok;
}

int32_t uiEventTime() { return int32_t(startup.lastMessageTime - startup.firstMessageTime); }

int32_t uiCurrentModifiers() {
  auto down = [](int vk) { return (uint16_t(platGetKeyState(vk)) & 0x80) != 0; };
  return uiKeyboardModifiers(down(kVkControl), down(kVkShift), down(kVkMenu));
}

void uiPostEvent(PlatHandle window, ObjHandle obj, int32_t type, int32_t key, int32_t x, int32_t y,
                 int32_t modifiers) {
  if (uiWindows.rotationMode != 0) {
    // Width and height come from the window object's fields 2 and 3, filled with the client size
    // when the window was created.
    int32_t width = int32_t(uiField(obj, 2)), height = int32_t(uiField(obj, 3));
    uiRotateEvent(uiWindows.rotationMode, width, height, &key, &x, &y);
  }
  Var args[6] = {Var(type), Var(key), Var(x), Var(y), Var(modifiers), Var(uiEventTime())};
  uiUpcall(window, obj, "_postEvent", "(IIIIII)V", args, 6);
}

PlatResult applicationWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return windowProc(window, msg, wParam, lParam);
}
