// Natives of zub/ui/Window: creating the native window (placement from
// window_logic), closing it, the wanted-message list, capture, screen
// rotation, the native handle, and the set/get information codes. Changes to
// a window are posted to it with postToWindow and made by the window
// procedure on the window thread.
#include <cstring>
#include <map>

#include "platform/display.h"
#include "platform/window.h"
#include "vm/classes/class_finder.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/native_table.h"
#include "vm/memory/gc.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/ui/window_logic.h"
#include "vm/natives/ui/window_state.h"
#include "vm/startup/cmdline.h"
#include "vm/startup/vm_state.h"
#include "vm/startup/zubmain.h"

// Creates and drives the native windows behind zub/ui/Window objects. Each window object carries
// three native words, found through uiWindowWord: the native handle, the flag word, and a
// wanted-message list number that keys g_wanted. windowCreateNativeWindow places the window with
// uiPlaceWindow, creates it, stores the handle and flags, and links the handle back to the object
// as user data; windowDestroyHook removes that link before destroying the window. Later changes to
// title, rectangle and flags are posted as private messages for the window procedure, and any
// object passed with them is held by a global reference until the procedure uses it.
UiWindowState uiWindows;

namespace {

// Information codes of nativeSetInfo / nativeGetInfo / nativeGetGuiInfo.
enum : int32_t {
  INFO_WINDOW_RECT = 1, INFO_WINDOW_FLAGS = 2, INFO_PARENT_RECT = 3, INFO_CLIENT_RECT = 4,
  INFO_FLAGS_FOR_SIZE = 5, INFO_SCREEN_RECT = 6, INFO_TASKBAR_ICON = 7, INFO_WINDOW_ICON = 8,
  INFO_GUI_FLAGS = 9, INFO_TITLE = 10, INFO_ACCEPT_DROPPED_FILES = 11, INFO_NATIVE_WINDOW = 13,
};
constexpr uint32_t SPECIAL_ROTATE_SCREEN = 6;
constexpr uint32_t GUI_FLAG_HAS_TASKBAR = 1;
constexpr uint32_t kSettableStateFlags = 0x9006;  // RESTORE, MAXIMIZE, IS_ICONIZED, IS_VISIBLE
constexpr uint32_t kClipChildren = 0x06000000;   // WS_CLIPSIBLINGS | WS_CLIPCHILDREN

// Private messages the window procedure carries out.
constexpr uint32_t MSG_SET_RECT = 0x40A, MSG_SET_FLAGS = 0x40B, MSG_SET_FLAGS_OR_TITLE = 0x40D;

// Wanted-message lists: word 2 holds a list number (0: none), since a
// 32-bit word cannot hold an address of the native heap.
std::map<uint32_t, std::vector<uint32_t>> g_wanted;
// Numbering starts at 1 so that 0 in a window's third word always means no list; each window gets
// its number on its first wantToHandle call.
uint32_t g_nextWanted = 1;

// Stays 0 until zub/ui/Window is found; while it is 0, every helper below treats a window as
// having no native words.
uint32_t g_windowWord = 0;  // first native word of zub/ui/Window instances

// zub/fx/Rect fields and the long of a zub/sys/Long.
void writeRect(ObjHandle r, int32_t x, int32_t y, int32_t w, int32_t h) {
  uiField(r, 0) = uint32_t(x), uiField(r, 1) = uint32_t(y), uiField(r, 2) = uint32_t(w), uiField(r, 3) = uint32_t(h);
}
// Slot 0 is the low half and slot 1 the high half: slot 0 = 5 and slot 1 = 1 give 0x100000005.
int64_t readLong(ObjHandle l) { return int64_t(uint64_t(uiField(l, 0)) | uint64_t(uiField(l, 1)) << 32); }

bool isRect(ObjHandle h) { return langIsInstanceOf(h, "zub/fx/Rect"); }
bool isLong(ObjHandle h) { return langIsInstanceOf(h, "zub/sys/Long"); }

// The window class registered for the application at start-up.
WString applicationClassName() {
  // Slashes of the main class name become underscores, so a/b/Main gives a_b_Main.
  WString name = options.mainClass;
  for (char16_t& c : name)
    if (c == u'/') c = u'_';
  return name;
}

void setRotationFrom(uint32_t toSet) {
  // The rotated flag wins when both are set; with neither, the rotation mode stays as it was.
  if (toSet & UI_FLAG_MAIN_WINDOW_ROTATED)
    uiWindows.rotationMode = 1;
  else if (toSet & UI_FLAG_MAIN_WINDOW_COUNTER_ROTATED)
    uiWindows.rotationMode = 2;
}

// availableArea: the parent's client rectangle or the screen.
PlatRect screenArea(PlatHandle parent, bool fullScreen, int rotation) {
  PlatRect client{};
  // With no parent, or when its client rectangle cannot be read, the area is computed from the
  // screen size alone.
  bool haveParent = parent && platGetClientRect(parent, &client);
  return uiAvailableArea(haveParent ? &client : nullptr, fullScreen, rotation, platScreenWidth(), platScreenHeight());
}

// The native handle and the class to create a window with.
WString windowClassFor(ObjHandle creationData) {
  WString appClass = applicationClassName();
  if (!creationData || !langIsInstanceOf(creationData, "zub/ui/WindowCreationData")) return appClass;
  // Field 0 is the doRegisterClass flag, field 1 the class name, read as at most 255 characters.
  if (!uiField(creationData, 0)) return appClass;  // doRegisterClass
  WString name;
  if (!langStringToWide(uiField(creationData, 1), &name, 255) || name.empty()) return appClass;
  PlatWindowClass cls;
  cls.name = name;
  // A copy of the application's class: its procedure is the application's.
  cls.proc = startupWindowProc();
  cls.instance = startup.instance;
  cls.background = platGetStockObject(PLAT_WHITE_BRUSH);
  // When registration fails the window is created with the application's class instead of the
  // named one.
  return platRegisterClass(cls) ? name : appClass;
}

}  // namespace

uint32_t uiWindowWord(ObjHandle window) {
  if (!g_windowWord) {
    static const char kName[] = "zub/ui/Window";
    ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
    // The result is cached only once the class is found; until then the lookup is retried on each
    // call.
    if (cls) g_windowWord = firstExtraWord(cls);
  }
  (void)window;
  return g_windowWord;
}

PlatHandle uiWindowHandle(ObjHandle window) {
  uint32_t w = window ? uiWindowWord(window) : 0;
  return w ? handleToPointer(window)[w] : 0;
}

uint32_t uiWindowFlagsWord(ObjHandle window) {
  uint32_t w = window ? uiWindowWord(window) : 0;
  return w ? handleToPointer(window)[w + 1] : 0;
}

const std::vector<uint32_t>* uiWantedMessages(ObjHandle window) {
  uint32_t w = window ? uiWindowWord(window) : 0;
  if (!w) return nullptr;
  // An id of 0, or one already erased by the destroy hook, finds no entry and gives null.
  auto it = g_wanted.find(handleToPointer(window)[w + 2]);
  return it == g_wanted.end() ? nullptr : &it->second;
}

void windowDestroyHook(ObjHandle window, int32_t) {
  uint32_t w = uiWindowWord(window);
  if (!w) return;
  uint32_t* o = handleToPointer(window);
  PlatHandle h = o[w];
  // The words are cleared and the user data reset before the window is destroyed, so messages sent
  // during destruction find no object and go to the default procedure.
  o[w] = 0;
  g_wanted.erase(o[w + 2]);
  o[w + 2] = 0;
  if (h) {
    platSetWindowUserData(h, 0);
    platDestroyWindow(h);
  }
}

ZUB_NATIVE("zub/ui/Window", "createNativeWindow", "(Lzub/fx/Rect;Ljava/lang/String;IILjava/lang/Object;)Z",
           windowCreateNativeWindow)
Var* windowCreateNativeWindow(Var* result, Var* args) {
  ObjHandle self = args[0], rect = args[1], title = args[2], creationData = args[5];
  uint32_t toSet = args[3], toClear = args[4];
  *result = 0;
  uint32_t w = uiWindowWord(self);
  if (!w) return result;
  WString titleText;
  langStringToWide(title, &titleText);
  setRotationFrom(toSet);
  // Keeps the window object alive while the native window refers to it; windowCloseWindow releases
  // this reference.
  addGlobalRef(self);

  PlatHandle parent = 0;
  if (creationData && langIsInstanceOf(creationData, "zub/ui/WindowCreationData")) {
    ObjHandle parentWindow = uiField(creationData, 3);
    if (parentWindow && langIsInstanceOf(parentWindow, "zub/ui/Window")) parent = uiWindowHandle(parentWindow);
  }
  const bool fullScreen = (toSet & UI_FLAG_FULL_SCREEN) != 0;
  UiCreateRequest q;
  q.area = screenArea(parent, fullScreen, 0);
  if (rect && isRect(rect)) {
    q.hasRect = true;
    q.x = int32_t(uiField(rect, 0)), q.y = int32_t(uiField(rect, 1));
    q.width = int32_t(uiField(rect, 2)), q.height = int32_t(uiField(rect, 3));
  }
  q.toSet = toSet, q.toClear = toClear;
  q.rotation = uiWindows.rotationMode;
  q.simulatedWidth = options.windowWidth, q.simulatedHeight = options.windowHeight;
  q.hasParent = parent != 0;
  UiCreatePlacement p = uiPlaceWindow(q);
  // The placement may change the requested size, and the caller's Rect is then overwritten with
  // origin 0,0 and the placed width and height.
  if (p.rewriteRect) writeRect(rect, 0, 0, p.rectWidth, p.rectHeight);

  WString cls = windowClassFor(creationData);
  // The extended style keeps only what the window manager knows (always on
  // top is applied later through a posted message).
  PlatHandle h = platCreateWindowEx(0, cls, titleText, p.style | kClipChildren, p.x, p.y, p.width, p.height, parent);
  if (!h) return result;
  // The first window created becomes the application's main window.
  if (!startup.mainWindow) startup.mainWindow = h;
  uint32_t* o = handleToPointer(self);
  o[w] = h;
  o[w + 1] = p.flags;
  platSetWindowUserData(h, intptr_t(self));
  PlatRect client{};
  platGetClientRect(h, &client);
  o = handleToPointer(self);
  // These are the object's first four fields, as uiField slots 0 to 3; uiPostEvent later reads
  // slots 2 and 3 as width and height for the rotation transform.
  o[1] = uint32_t(client.left), o[2] = uint32_t(client.top);
  o[3] = uint32_t(client.right - client.left), o[4] = uint32_t(client.bottom - client.top);
  uint32_t cw = uint32_t(client.right - client.left), ch = uint32_t(client.bottom - client.top);
  // Width goes in the low 16 bits and height in the high 16: 240 by 320 gives 0x014000F0, which
  // the procedure's size case splits back into 240 and 320.
  postToWindow(h, PLAT_WM_SIZE, 0, intptr_t((ch << 16) | (cw & 0xFFFF)));
  if (p.flags & UI_FLAG_IS_VISIBLE) {
    platSetForegroundWindow(h);
    postToWindow(h, PLAT_WM_ACTIVATE, 1, 0);
  }
  // Only one of the two is posted, always on top taking precedence over full screen.
  if (p.flags & UI_FLAG_ALWAYS_ON_TOP)
    postToWindow(h, MSG_SET_FLAGS, 1, UI_FLAG_ALWAYS_ON_TOP);
  else if (p.flags & UI_FLAG_FULL_SCREEN)
    postToWindow(h, MSG_SET_FLAGS, 1, UI_FLAG_FULL_SCREEN);
  return result;
}

ZUB_NATIVE("zub/ui/Window", "closeWindow", "()Z", windowCloseWindow)
Var* windowCloseWindow(Var* result, Var* args) {
  windowDestroyHook(args[0], 0);
  removeGlobalRef(args[0]);
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/ui/Window", "windowToFront", "()Z", windowToFront)
Var* windowToFront(Var* result, Var* args) {
  if (PlatHandle h = uiWindowHandle(args[0])) platSetForegroundWindow(h);
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/ui/Window", "wantToHandle", "(I)Z", windowWantToHandle)
Var* windowWantToHandle(Var* result, Var* args) {
  uint32_t w = uiWindowWord(args[0]);
  *result = 0;
  if (!w) return result;
  uint32_t& id = handleToPointer(args[0])[w + 2];
  // Repeated calls append to the same list, so a message number can appear more than once.
  if (!id) id = g_nextWanted++;
  g_wanted[id].push_back(args[1]);
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/ui/Window", "releaseMouseCapture", "()V", windowReleaseMouseCapture)
Var* windowReleaseMouseCapture(Var* result, Var*) {
  platReleaseCapture();
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/ui/Window", "doSpecialOperation", "(ILjava/lang/Object;)Z", windowDoSpecialOperation)
Var* windowDoSpecialOperation(Var* result, Var* args) {
  uint32_t op = args[1];
  *result = 0;
  // The low byte selects the operation and bits 8 and 9 give the rotation mode: op 0x106 selects
  // rotation with mode 1.
  if ((op & 0xFF) == SPECIAL_ROTATE_SCREEN) {
    uiWindows.rotationMode = int((op >> 8) & 3);
    *result = 1;
  }
  return result;
}

ZUB_NATIVE("zub/ui/Window", "nativeGetNativeWindow", "()J", windowNativeGetNativeWindow)
Var* windowNativeGetNativeWindow(Var* result, Var* args) {
  // The handle is cut to 32 bits and sign-extended into the long.
  return nativeReturnLong(result, int64_t(int32_t(uiWindowHandle(args[0]))));
}

ZUB_NATIVE("zub/ui/Window", "nativeSetInfo", "(ILjava/lang/Object;Ljava/lang/Object;I)Z", windowNativeSetInfo)
Var* windowNativeSetInfo(Var* result, Var* args) {
  ObjHandle self = args[0], source = args[2];
  int32_t code = int32_t(args[1]);
  uint32_t opts = args[4];
  PlatHandle h = uiWindowHandle(self);
  *result = 0;
  switch (code) {
    case INFO_WINDOW_RECT:
    case INFO_CLIENT_RECT:
      if (!source || !isRect(source)) return result;
      // The global reference keeps the Rect alive while the message waits; setRect in the window
      // procedure releases it after use.
      addGlobalRef(source);
      if (!postToWindow(h, MSG_SET_RECT, code == INFO_CLIENT_RECT ? 1 : 0, intptr_t(source)))
        removeGlobalRef(source);  // never queued: nobody else will release it
      *result = 1;
      return result;
    case INFO_WINDOW_FLAGS: {
      // A missing or non-Long source gives no flags; only the low 32 bits of the long are used,
      // masked to the settable states.
      uint32_t flags = (source && isLong(source)) ? uint32_t(readLong(source)) : 0;
      flags &= kSettableStateFlags;
      uint32_t w = uiWindowWord(self);
      if (!w) return result;
      // Bit 0 of the options chooses setting (1) or clearing (0) the given flags.
      bool set = opts & 1;
      uint32_t old = handleToPointer(self)[w + 1];
      UiWindowFlags f = uiComputeWindowFlags(old, set ? flags : 0, set ? 0 : flags, options.windowWidth,
                                             options.windowHeight);
      postToWindow(h, MSG_SET_FLAGS, set ? 1 : 0, intptr_t(flags));
      // The stored flag word is updated at once, while the window itself changes when the posted
      // message is handled.
      handleToPointer(self)[w + 1] = f.flags;
      *result = 1;
      return result;
    }
    case INFO_TASKBAR_ICON:  // no notification area on this host: accepted
    case INFO_WINDOW_ICON:   // icons of images arrive with the image natives
      *result = 1;
      return result;
    case INFO_TITLE:
      if (source) addGlobalRef(source);
      // Parameter 10 sends the message to the procedure's title branch, which releases the
      // reference.
      if (!postToWindow(h, MSG_SET_FLAGS_OR_TITLE, 10, intptr_t(source)) && source) removeGlobalRef(source);
      *result = 1;
      return result;
    case INFO_ACCEPT_DROPPED_FILES:
      postToWindow(h, MSG_SET_FLAGS, 2, intptr_t(opts));
      // The result stays 0 although the message is posted.
      return result;
    default:
      // Any other code (parent, screen or GUI rectangle and flags, the native window) is refused
      // with false.
      return result;
  }
}
