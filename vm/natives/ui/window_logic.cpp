// Window flags, placement, key tables and rotation (see window_logic.h).
#include "vm/natives/ui/window_logic.h"

#include "platform/window.h"

namespace {

// Capability flags are never kept in a computed flags word; uiComputeWindowFlags strips them.
constexpr uint32_t kCapabilityFlags = UI_FLAG_CAN_MAXIMIZE | UI_FLAG_CAN_MINIMIZE | UI_FLAG_CAN_RESIZE;  // 0x70
// Stands for a coordinate or size left to the platform.
constexpr int kUnspecified = PLAT_CW_USEDEFAULT;

// Virtual keys of the key tables.
enum : int32_t {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35,
  VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
  VK_APPS = 93, VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118,
  VK_F8 = 119, VK_F9 = 120, VK_F10 = 121, VK_F11 = 122, VK_F12 = 123, VK_LBUTTON = 1, VK_ACTION = 134,
};

// The keys both key paths map the same way (virtual key -> library key).
struct KeyRow {
  int32_t vk, key;
};
// Used in both directions: virtual key to library key in the key paths, and library key back to
// virtual key in uiVirtualKeyOf, which skips the VK_APPS row.
constexpr KeyRow kCommonKeys[] = {
    {VK_BACK, UI_KEY_BACKSPACE}, {VK_TAB, UI_KEY_TAB},      {VK_RETURN, UI_KEY_ENTER},  {VK_ESCAPE, UI_KEY_ESCAPE},
    {VK_PRIOR, UI_KEY_PAGE_UP},  {VK_NEXT, UI_KEY_PAGE_DOWN}, {VK_END, UI_KEY_END},      {VK_HOME, UI_KEY_HOME},
    {VK_LEFT, UI_KEY_LEFT},      {VK_UP, UI_KEY_UP},        {VK_RIGHT, UI_KEY_RIGHT},   {VK_DOWN, UI_KEY_DOWN},
    {VK_INSERT, UI_KEY_INSERT},  {VK_DELETE, UI_KEY_DELETE}, {VK_APPS, UI_KEY_MENU},
};

// Sets *key only when a row matches.
bool commonKey(int32_t vk, int32_t* key) {
  for (const KeyRow& r : kCommonKeys)
    if (r.vk == vk) {
      *key = r.key;
      return true;
    }
  return false;
}

// F5 to F12: with Control a navigation key, else a code of their own.
struct FunctionKeyRow {
  int32_t vk, withControl, plain;
};
// With Control each key gives the navigation key of its row, without it the row's own code.
constexpr FunctionKeyRow kFunctionKeys[] = {
    {VK_F5, UI_KEY_PREV_TAB, 75196},      {VK_F6, UI_KEY_NEXT_TAB, 75197},
    {VK_F7, UI_KEY_PREV_CONTROL, 75198},  {VK_F8, UI_KEY_NEXT_CONTROL, 75199},
    {VK_F11, UI_KEY_MENU, 75202},         {VK_F12, UI_KEY_PDA_CANCEL, 75203},
};

// Application keys are the codes 0xC0 to 0xCF (192 to 207).
bool isAppKey(int64_t code) { return code >= UI_APP_KEY_FIRST && code <= UI_APP_KEY_LAST; }

// The WM_KEYDOWN table; false for a key that arrives as a character instead.
bool keyDownKey(int32_t vk, int32_t modifiers, int32_t* key) {
  if (commonKey(vk, key)) return true;
  if (vk == VK_F1 || vk == VK_F2) {
    *key = vk == VK_F1 ? UI_KEY_SOFTKEY1 : UI_KEY_SOFTKEY2;
    return true;
  }
  for (const FunctionKeyRow& r : kFunctionKeys)
    if (r.vk == vk) {
      *key = (modifiers & UI_MOD_CONTROL) ? r.withControl : r.plain;
      return true;
    }
  if (vk == VK_F3 || vk == VK_F4 || vk == VK_F9 || vk == VK_F10) {
    *key = 75080 + vk;
    return true;
  }
  if (isAppKey(vk)) {
    *key = 75000 + vk;
    return true;
  }
  return false;
}

}  // namespace

// Builds the result in steps whose order matters: exclusive state flags, then capabilities, title
// and default size, then styles, then the simulated size.
UiWindowFlags uiComputeWindowFlags(uint32_t defaults, uint32_t toSet, uint32_t toClear, int simulatedWidth,
                                   int simulatedHeight) {
  uint32_t clear = toClear;
  // Restore, maximize and iconize exclude each other: setting one clears the other two, or just
  // the other one for maximize and iconize.
  if (toSet & UI_FLAG_RESTORE) clear |= UI_FLAG_MAXIMIZE | UI_FLAG_IS_ICONIZED;
  if (toSet & UI_FLAG_MAXIMIZE) clear |= UI_FLAG_IS_ICONIZED;
  if (toSet & UI_FLAG_IS_ICONIZED) clear |= UI_FLAG_MAXIMIZE;
  // Capability flags are removed whatever the defaults or toSet contain.
  uint32_t f = (defaults | toSet) & ~clear & ~kCapabilityFlags;
  if (f & UI_FLAG_FULL_SCREEN) f |= UI_FLAG_MAXIMIZE;
  if (!(f & UI_FLAG_HAS_TITLE)) f &= ~(UI_FLAG_HAS_CLOSE_BUTTON | UI_FLAG_CAN_MAXIMIZE | UI_FLAG_CAN_MINIMIZE);
  // A maximized window, or one that maximizes on a PDA, counts as default size.
  if (f & (UI_FLAG_MAXIMIZE_ON_PDA | UI_FLAG_MAXIMIZE)) f |= UI_FLAG_IS_DEFAULT_SIZE;
  UiWindowFlags r;
  // The OK-button style is chosen before full screen or always-on-top may remove the close button
  // below.
  r.exStyle = (f & UI_FLAG_HAS_CLOSE_BUTTON) ? UI_WS_EX_CAPTIONOKBTN : 0;
  if (f & (UI_FLAG_FULL_SCREEN | UI_FLAG_ALWAYS_ON_TOP))
    f &= ~(UI_FLAG_HAS_CLOSE_BUTTON | UI_FLAG_HAS_TITLE);
  else if (f & UI_FLAG_IS_DEFAULT_SIZE)
    f |= UI_FLAG_HAS_TITLE;
  // A caption is given only to a titled window of explicit size, with a system menu when it has a
  // close button.
  if (!(f & UI_FLAG_IS_DEFAULT_SIZE) && (f & UI_FLAG_HAS_TITLE))
    r.style = (f & UI_FLAG_HAS_CLOSE_BUTTON) ? (PLAT_WS_CAPTION | PLAT_WS_SYSMENU) : PLAT_WS_CAPTION;
  if (f & UI_FLAG_IS_VISIBLE) r.style |= PLAT_WS_VISIBLE;
  if (!(f & UI_FLAG_HAS_TITLE)) f &= ~(UI_FLAG_HAS_CLOSE_BUTTON | kCapabilityFlags);
  // With a simulated screen of both sizes non-zero, a maximized or full-screen window gets exactly
  // that size and loses both flags.
  if (simulatedWidth != 0 && simulatedHeight != 0 && (f & (UI_FLAG_MAXIMIZE | UI_FLAG_FULL_SCREEN))) {
    r.sizeForced = true;
    r.forcedWidth = simulatedWidth;
    r.forcedHeight = simulatedHeight;
    f &= ~(UI_FLAG_MAXIMIZE | UI_FLAG_FULL_SCREEN);
  }
  r.flags = f;
  return r;
}

// Example: a 240 by 320 screen not full screen gives (0, 26, 240, 320); turned it gives right 320
// and bottom 240 while top stays 26.
PlatRect uiAvailableArea(const PlatRect* parentClient, bool fullScreen, int rotation, int screenWidth,
                         int screenHeight) {
  PlatRect a;
  if (parentClient) {
    a = *parentClient;
  } else {
    a.left = 0;
    a.top = fullScreen ? 0 : UI_TASKBAR_HEIGHT;
    a.right = screenWidth;
    a.bottom = screenHeight;
  }
  if (rotation != 0) {
    int t = a.right;
    a.right = a.bottom;
    a.bottom = t;
  }
  return a;
}

// Placement of a new window. "Full screen" is the request (toSet): a
// simulated screen size takes the flag out of the result, and the window
// still gets exactly that size.
UiCreatePlacement uiPlaceWindow(const UiCreateRequest& q) {
  const bool fullScreen = (q.toSet & UI_FLAG_FULL_SCREEN) != 0;
  // The usable width is the area's right edge and the height its bottom minus top; for (0, 26,
  // 240, 320) that is 240 by 294.
  const int areaWidth = q.area.right, areaHeight = q.area.bottom - q.area.top;
  UiCreatePlacement p{};
  int x = kUnspecified, y = kUnspecified, w = kUnspecified, h = kUnspecified;
  int rx = q.x, ry = q.y, rw = q.width, rh = q.height;
  // Full screen takes the whole area's size, and a requested rectangle is replaced by (0, 0, area
  // size), which the caller is told to write back.
  if (fullScreen) {
    w = areaWidth;
    h = areaHeight;
    if (q.hasRect) {
      p.rewriteRect = true;
      p.rectWidth = areaWidth;
      p.rectHeight = areaHeight;
      rx = 0, ry = 0, rw = areaWidth, rh = areaHeight;
    }
  }
  // A requested width or height is used only from 0 to the area's size; if either is out of range
  // both become unspecified, and a position of -1 means no position.
  if (q.hasRect) {
    if (rw >= 0 && rw <= areaWidth) w = rw;
    if (rh >= 0 && rh <= areaHeight) h = rh;
    if (w == kUnspecified || h == kUnspecified) w = h = kUnspecified;
    x = rx == -1 ? kUnspecified : rx;
    y = ry == -1 ? kUnspecified : ry;
  }
  // A position without a size is dropped, and a size of 0 becomes unspecified.
  if (w == kUnspecified) x = kUnspecified;
  if (h == kUnspecified) y = kUnspecified;
  if (w != kUnspecified && w <= 0) w = kUnspecified;
  if (h != kUnspecified && h <= 0) h = kUnspecified;

  // Any unspecified dimension makes the window default size.
  uint32_t defaults = UI_CREATE_DEFAULT_FLAGS;
  if (w == kUnspecified || h == kUnspecified) defaults |= UI_FLAG_IS_DEFAULT_SIZE;
  UiWindowFlags f = uiComputeWindowFlags(defaults, q.toSet, q.toClear, q.simulatedWidth, q.simulatedHeight);
  if (f.sizeForced) {
    w = f.forcedWidth;
    h = f.forcedHeight;
  }
  // A default-size window that is not full screen leaves position and size to the platform.
  if ((f.flags & UI_FLAG_IS_DEFAULT_SIZE) && !fullScreen) x = y = w = h = kUnspecified;
  // On a turned screen the size is exchanged after the flags are computed.
  if (q.rotation != 0) {
    int t = w;
    w = h;
    h = t;
  }
  // The frame is added to the client size; if the outer size does not fit the area, the window
  // falls back to default size and the styles are computed again without a simulated size.
  if (w != kUnspecified && h != kUnspecified && !fullScreen) {
    PlatRect outer{0, 0, w, h};
    platAdjustWindowRectEx(&outer, f.style, false, 0);
    int ow = outer.right - outer.left, oh = outer.bottom - outer.top;
    if (ow >= areaWidth || oh >= areaHeight) {
      x = y = w = h = kUnspecified;
      UiWindowFlags again =
          uiComputeWindowFlags(f.flags | UI_FLAG_IS_DEFAULT_SIZE, q.toSet, q.toClear, 0, 0);
      f.flags = f.flags | UI_FLAG_IS_DEFAULT_SIZE;
      f.style = again.style;
      f.exStyle = again.exStyle;
    } else {
      w = ow;
      h = oh;
    }
  }
  // A missing position centres the window: a 100 by 50 window in (0, 26, 240, 320) goes to x =
  // (240 - 100) / 2 = 70 and y = 26 + (294 - 50) / 2 = 148.
  if ((x == kUnspecified || y == kUnspecified) && w != kUnspecified && h != kUnspecified) {
    x = q.area.left + (q.area.right - w) / 2;
    y = q.area.top + (areaHeight - h) / 2;
  }
  // A system menu and the caption OK button are not used together.
  if (f.style & PLAT_WS_SYSMENU) f.exStyle &= ~UI_WS_EX_CAPTIONOKBTN;
  // A window with a parent becomes a child window instead of a popup.
  if (q.hasParent) f.style = (f.style & ~PLAT_WS_POPUP) | PLAT_WS_CHILD;
  p.x = x, p.y = y, p.width = w, p.height = h;
  p.flags = f.flags, p.style = f.style, p.exStyle = f.exStyle;
  return p;
}

int32_t uiKeyboardModifiers(bool control, bool shift, bool alt) {
  return (control ? UI_MOD_CONTROL : 0) | (shift ? UI_MOD_SHIFT : 0) | (alt ? UI_MOD_ALT : 0);
}

// UI_WM_HOTKEY is handled as a key-down: for F1 and F2 the virtual key comes from the high word of
// lParam, and no event is given when bit 0x1000 of lParam is set; other hot keys keep wParam as
// the code.
bool uiKeyPress(uint32_t msg, uintptr_t wParam, intptr_t lParam, int32_t mods, UiKeyEvent* out) {
  int32_t key = 0, special = 0;
  uint32_t code = uint32_t(wParam);
  if (msg == UI_WM_HOTKEY) {
    uint32_t vk = (uint32_t(lParam) >> 16) & 0xFFFF;
    if (vk == VK_F1 || vk == VK_F2) {
      if (lParam & 0x1000) return false;
      code = vk;
    }
    msg = PLAT_WM_KEYDOWN;
  }
  if (msg == PLAT_WM_CHAR || msg == UI_WM_IME_CHAR || msg == 0) {
    // Backspace, Tab, Enter and Escape as characters give an event only with Control held, as the
    // library key from the common table.
    if (code == 8 || code == 9 || code == 13 || code == 27) {
      if (!(mods & UI_MOD_CONTROL)) return false;  // the key-down delivered it
      commonKey(int32_t(code), &key);
      special = UI_MOD_SPECIAL;
    } else if (code == 127 || code == 0) {
      return false;
    } else if (isAppKey(code) && (uint32_t(lParam) & 0x80000000u)) {
      key = int32_t(75000 + code);
      special = UI_MOD_SPECIAL;
    } else {
      key = int32_t(code);
    }
  } else if (msg == PLAT_WM_KEYDOWN) {
    // Keys the key-down table does not know give no event here, since they arrive again as
    // characters.
    if (!keyDownKey(int32_t(code), mods, &key)) return false;
    special = UI_MOD_SPECIAL;
  } else {
    return false;
  }
  int32_t m = mods;
  if ((m & UI_MOD_CONTROL) && (m & UI_MOD_ALT)) m &= ~(UI_MOD_CONTROL | UI_MOD_ALT);  // AltGr
  out->key = key;
  out->modifiers = m | special;
  return true;
}

// Application keys map the same way on release as on press (0xC0 to 0xCF).
bool uiKeyRelease(uintptr_t wParam, int32_t mods, bool appKeyRepeat, UiKeyEvent* out) {
  int32_t code = int32_t(wParam);
  if (code == 0) return false;
  int32_t key;
  if (commonKey(code, &key)) {
    out->key = key;
    out->modifiers = mods | UI_MOD_SPECIAL;
  } else if (isAppKey(code)) {
    // While the application key's repeat bit is set no event is given.
    if (appKeyRepeat) return false;
    out->key = 75000 + code;
    out->modifiers = mods | UI_MOD_SPECIAL;
  } else {
    out->key = code;
    out->modifiers = mods;
  }
  return true;
}

// Codes 75192 to 75208 go back to their virtual key by subtracting 75000 (75192 gives 192); a key
// with no mapping is returned as it stands.
int32_t uiVirtualKeyOf(int32_t k) {
  for (const KeyRow& r : kCommonKeys)
    if (r.key == k && r.vk != VK_APPS) return r.vk;
  if (k >= 75192 && k <= 75208) return k - 75000;
  if (k == UI_KEY_PEN) return VK_LBUTTON;
  if (k == UI_KEY_ACTION) return VK_ACTION;
  return k;
}

// Mode 1 maps (x, y) to (y, height - x) and mode 2 to (width - y, x); with height 320, mode 1
// turns (10, 20) into (20, 310). Other modes change nothing.
void uiRotateEvent(int rotation, int32_t width, int32_t height, int32_t* key, int32_t* x, int32_t* y) {
  if (rotation != 1 && rotation != 2) return;
  int32_t ox = *x, oy = *y;
  if (rotation == 1) {
    *x = oy;
    *y = height - ox;
  } else {
    *x = width - oy;
    *y = ox;
  }
  // Indexed by the key minus UI_KEY_UP, in the order up, down, left, right; mode 1 turns up into
  // left, and kTurn2 turns each arrow the opposite way.
  static const int32_t kTurn1[4] = {UI_KEY_LEFT, UI_KEY_RIGHT, UI_KEY_DOWN, UI_KEY_UP};   // for UP, DOWN, LEFT, RIGHT
  static const int32_t kTurn2[4] = {UI_KEY_RIGHT, UI_KEY_LEFT, UI_KEY_UP, UI_KEY_DOWN};
  if (*key >= UI_KEY_UP && *key <= UI_KEY_RIGHT) *key = (rotation == 1 ? kTurn1 : kTurn2)[*key - UI_KEY_UP];
}
