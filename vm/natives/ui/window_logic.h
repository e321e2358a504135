// The portable logic of application windows: turning the class library's
// window flags into styles and sizes, where a new window goes, the key and
// modifier tables of the window procedure and the coordinate rotation of
// turned screens. Nothing here touches a window; the window natives and the
// window procedure (window_natives.cpp, window_proc.cpp) apply the results.
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "platform/types.h"

// Window flags of zub/ui/WindowConstants.
enum UiWindowFlag : uint32_t {
  UI_FLAG_HAS_CLOSE_BUTTON = 0x1,
  UI_FLAG_IS_VISIBLE = 0x2,
  UI_FLAG_IS_ICONIZED = 0x4,
  UI_FLAG_HAS_TITLE = 0x8,
  UI_FLAG_CAN_MAXIMIZE = 0x10,
  UI_FLAG_CAN_MINIMIZE = 0x20,
  UI_FLAG_CAN_RESIZE = 0x40,
  UI_FLAG_HAS_TASKBAR_ENTRY = 0x200,
  UI_FLAG_SHOW_SIP_BUTTON = 0x400,
  UI_FLAG_MAXIMIZE_ON_PDA = 0x800,
  UI_FLAG_MAXIMIZE = 0x1000,
  UI_FLAG_MAIN_WINDOW_ROTATED = 0x2000,
  UI_FLAG_FULL_SCREEN = 0x4000,
  UI_FLAG_RESTORE = 0x8000,
  UI_FLAG_ALWAYS_ON_TOP = 0x10000,
  UI_FLAG_MAIN_WINDOW_COUNTER_ROTATED = 0x40000,
  UI_FLAG_IS_DEFAULT_SIZE = 0x80000000u,
};
// The flags a new window starts from, and those of a size query.
constexpr uint32_t UI_CREATE_DEFAULT_FLAGS = 0x27B;
constexpr uint32_t UI_SIZE_QUERY_DEFAULT_FLAGS = 0x9;
// Extended style that puts an OK button in the caption.
constexpr uint32_t UI_WS_EX_CAPTIONOKBTN = 0x80000000u;
// Height of the taskbar at the top of the screen that windows leave free.
constexpr int UI_TASKBAR_HEIGHT = 26;

// Event types, keys and modifiers of the class library's event classes.
enum UiEventType : int32_t {
  UI_EVENT_CLOSE = 50,
  UI_EVENT_ACTIVATE = 51,
  UI_EVENT_DEACTIVATE = 52,
  UI_EVENT_APP_TO_FRONT = 54,
  UI_EVENT_KEY_PRESS = 100,
  UI_EVENT_KEY_RELEASE = 101,
  UI_EVENT_TEXT_ENTERED = 150,
  UI_EVENT_TEXT_CHANGED = 151,
  UI_EVENT_PEN_DOWN = 200,
  UI_EVENT_PEN_MOVE = 201,
  UI_EVENT_PEN_UP = 202,
  UI_EVENT_PEN_MOVED_OFF = 205,
  UI_EVENT_SIP_SHOWN = 900,
  UI_EVENT_SIP_HIDDEN = 901,
};
enum UiModifier : int32_t { UI_MOD_ALT = 1, UI_MOD_CONTROL = 2, UI_MOD_SHIFT = 4, UI_MOD_SPECIAL = 8 };
constexpr int32_t UI_PEN_RIGHT_BUTTON = 8;
constexpr int32_t UI_CLOSE_BY_USER = 1;
enum UiKey : int32_t {
  UI_KEY_PAGE_UP = 75000,
  UI_KEY_PAGE_DOWN = 75001,
  UI_KEY_HOME = 75002,
  UI_KEY_END = 75003,
  UI_KEY_UP = 75004,
  UI_KEY_DOWN = 75005,
  UI_KEY_LEFT = 75006,
  UI_KEY_RIGHT = 75007,
  UI_KEY_INSERT = 75008,
  UI_KEY_ENTER = 75009,
  UI_KEY_TAB = 75010,
  UI_KEY_BACKSPACE = 75011,
  UI_KEY_ESCAPE = 75012,
  UI_KEY_DELETE = 75013,
  UI_KEY_MENU = 75014,
  UI_KEY_PDA_CANCEL = 75017,
  UI_KEY_NEXT_TAB = 75018,
  UI_KEY_PREV_TAB = 75019,
  UI_KEY_NEXT_CONTROL = 75020,
  UI_KEY_PREV_CONTROL = 75021,
  UI_KEY_SOFTKEY1 = 75022,
  UI_KEY_SOFTKEY2 = 75023,
  UI_KEY_PEN = 76000,
  UI_KEY_ACTION = 76001,
};
// Message numbers the window procedure handles besides those of platform/window.h.
constexpr uint32_t UI_WM_SETTINGCHANGE = 26, UI_WM_COMMAND = 273, UI_WM_IME_CHAR = 646, UI_WM_HOTKEY = 786;

// What computeWindowFlags gives.
struct UiWindowFlags {
  uint32_t flags = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  bool sizeForced = false;  // the simulated screen size replaces the window's size
  int forcedWidth = 0, forcedHeight = 0;
};
// The new flags word, styles and (with a simulated screen size of both
// values non-zero) the forced size, from the defaults and the flags to set
// and to clear.
UiWindowFlags uiComputeWindowFlags(uint32_t defaults, uint32_t toSet, uint32_t toClear, int simulatedWidth,
                                   int simulatedHeight);

// The rectangle windows may use: a parent's client rectangle, or the screen
// below the taskbar (all of it for full screen); right and bottom exchanged
// for a turned screen.
PlatRect uiAvailableArea(const PlatRect* parentClient, bool fullScreen, int rotation, int screenWidth,
                         int screenHeight);

// Input and result of placing a new window.
struct UiCreateRequest {
  PlatRect area;               // uiAvailableArea of the parent (or screen)
  bool hasRect = false;        // a requested rectangle was given
  int x = 0, y = 0, width = 0, height = 0;  // the requested rectangle
  uint32_t toSet = 0, toClear = 0;
  int rotation = 0;            // the rotation mode after toSet was applied
  int simulatedWidth = 0, simulatedHeight = 0;
  bool hasParent = false;
};
struct UiCreatePlacement {
  int x, y, width, height;     // PLAT_CW_USEDEFAULT where unspecified
  uint32_t flags, style, exStyle;
  bool rewriteRect = false;    // full screen: the caller's Rect becomes (0, 0, rectWidth, rectHeight)
  int rectWidth = 0, rectHeight = 0;
};
// Where a new window goes and with which style; frame sizes come from
// platAdjustWindowRectEx.
UiCreatePlacement uiPlaceWindow(const UiCreateRequest& request);

// Keyboard modifiers from the key states of Control, Shift and Alt.
int32_t uiKeyboardModifiers(bool control, bool shift, bool alt);

// A key event to deliver.
struct UiKeyEvent {
  int32_t key = 0;
  int32_t modifiers = 0;
};
// The key-press path: WM_KEYDOWN, WM_CHAR, WM_IME_CHAR, message 0 and
// WM_HOTKEY with the keyboard modifiers; false when the message gives no event.
bool uiKeyPress(uint32_t msg, uintptr_t wParam, intptr_t lParam, int32_t keyboardModifiers, UiKeyEvent* out);
// The key-release path: WM_KEYUP. appKeyRepeat is the 0x1000 bit of the async
// key state of an application key; false when no event (consume says
// whether the message is consumed without one).
bool uiKeyRelease(uintptr_t wParam, int32_t keyboardModifiers, bool appKeyRepeat, UiKeyEvent* out);
// The library key of an application key's virtual-key code (0xC0 to 0xCF),
// and whether a code is one.
constexpr int32_t UI_APP_KEY_FIRST = 0xC0, UI_APP_KEY_LAST = 0xCF;

// The virtual-key code getAsyncKeyState asks about for a library key.
int32_t uiVirtualKeyOf(int32_t libraryKey);

// The rotation transform of postEvent: coordinates mirrored against the
// window's size and arrow keys turned, for rotation modes 1 and 2.
void uiRotateEvent(int rotation, int32_t windowWidth, int32_t windowHeight, int32_t* key, int32_t* x, int32_t* y);
