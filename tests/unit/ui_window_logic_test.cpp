// Window flags, window placement, the key tables, modifiers and the rotation
// transform of the application windows, as tables of cases.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "vm/natives/ui/window_logic.h"

namespace {

// Short name for the default-coordinate value. Placement returns it for each of x, y, width and
// height when it falls back to a default-sized window.
constexpr int D = PLAT_CW_USEDEFAULT;

// Each row gives the default flags, the bits to set and to clear, and a simulated screen size. It
// then gives the expected flag word, window style, extended style, and whether the size is forced
// to the simulated one.
TEST(UiWindowFlags, Table) {
  struct Case {
    uint32_t defaults, toSet, toClear;
    int simW, simH;
    uint32_t flags, style, exStyle;
    bool forced;
  };
  const Case cases[] = {
      // Close button, visible, title and taskbar entry stay; the capability flags never do.
      {0x27B, 0, 0, 0, 0, 0x20B, PLAT_WS_CAPTION | PLAT_WS_SYSMENU | PLAT_WS_VISIBLE, UI_WS_EX_CAPTIONOKBTN, false},
      // No title: no caption, no close button.
      {0x27B, 0, UI_FLAG_HAS_TITLE, 0, 0, 0x202, PLAT_WS_VISIBLE, 0, false},
      // Full screen maximises, is default-sized and loses title and close button.
      {0x27B, UI_FLAG_FULL_SCREEN, 0, 0, 0, 0x80005202u, PLAT_WS_VISIBLE, UI_WS_EX_CAPTIONOKBTN, false},
      // ... and with a simulated screen size loses maximise and full screen too, with the size forced.
      {0x27B, UI_FLAG_FULL_SCREEN, 0, 320, 240, 0x80000202u, PLAT_WS_VISIBLE, UI_WS_EX_CAPTIONOKBTN, true},
      // Default size gets a title back (not the close button) but no caption style.
      {0x80000000u | 0x273, 0, 0, 0, 0, 0x8000020Au, PLAT_WS_VISIBLE, 0, false},
      // Restore clears maximise and iconised; maximise clears iconised; iconised clears maximise.
      {0x1004 | 0x8, UI_FLAG_RESTORE, 0, 0, 0, 0x8008, PLAT_WS_CAPTION, 0, false},
      {0x4 | 0x8, UI_FLAG_MAXIMIZE, 0, 0, 0, 0x80001008u, 0, 0, false},
      {0x1000 | 0x8, UI_FLAG_IS_ICONIZED, 0, 0, 0, 0x0000000Cu, PLAT_WS_CAPTION, 0, false},
      // Always on top: no title, no close button.
      {0x27B, UI_FLAG_ALWAYS_ON_TOP, 0, 0, 0, 0x10202, PLAT_WS_VISIBLE, UI_WS_EX_CAPTIONOKBTN, false},
      // A simulated size without maximise changes nothing.
      {0x27B, 0, 0, 320, 240, 0x20B, PLAT_WS_CAPTION | PLAT_WS_SYSMENU | PLAT_WS_VISIBLE, UI_WS_EX_CAPTIONOKBTN, false},
  };
  // Rows run in order with fresh inputs each time, so one failing row does not hide the others.
  for (const Case& c : cases) {
    UiWindowFlags f = uiComputeWindowFlags(c.defaults, c.toSet, c.toClear, c.simW, c.simH);
    // The trace prints the inputs in hex, matching how the rows are written, so a failing row can
    // be told apart from rows that share the same defaults.
    SCOPED_TRACE(testing::Message() << std::hex << "defaults " << c.defaults << " set " << c.toSet << " clear "
                                    << c.toClear);
    EXPECT_EQ(f.flags, c.flags);
    EXPECT_EQ(f.style, c.style);
    EXPECT_EQ(f.exStyle, c.exStyle);
    EXPECT_EQ(f.sizeForced, c.forced);
    // The forced width and height are only meaningful when the size is forced; otherwise they are
    // not checked.
    if (c.forced) {
      EXPECT_EQ(f.forcedWidth, c.simW);
      EXPECT_EQ(f.forcedHeight, c.simH);
    }
  }
}

TEST(UiWindowPlacement, Table) {
  // Without a parent, the area of a 480 by 640 screen starts 26 rows down, or at 0 when full
  // screen is asked. The asserts pin both tops before the table's expected numbers rely on them.
  const PlatRect screen = uiAvailableArea(nullptr, false, 0, 480, 640);  // (0, 26, 480, 640)
  const PlatRect full = uiAvailableArea(nullptr, true, 0, 480, 640);
  ASSERT_EQ(screen.top, 26);
  ASSERT_EQ(full.top, 0);
  // Outer size of a 200 x 100 client area with a caption and a close button.
  PlatRect outer{0, 0, 200, 100};
  // The expected outer size comes from the same frame adjustment the placement uses, so the rows
  // need no hard-coded frame metrics. The assert makes sure the caption really adds height.
  platAdjustWindowRectEx(&outer, PLAT_WS_CAPTION | PLAT_WS_SYSMENU | PLAT_WS_VISIBLE, false, 0);
  const int ow = outer.right - outer.left, oh = outer.bottom - outer.top;
  ASSERT_GT(oh, 100);
  // Inputs are the area, an optional client rect (x, y, width, height), flags to set and clear, a
  // rotation and a simulated size. Outputs are the outer placement, whether the default-size flag
  // is set, and whether the caller's rect is rewritten.
  struct Case {
    const char* what;
    PlatRect area;
    bool hasRect;
    int x, y, w, h;
    uint32_t toSet, toClear;
    int rotation, simW, simH;
    int ex, ey, ew, eh;
    bool defaultSize, rewrite;
  };
  // An x and y of -1 ask for centring: x = (480 - ow) / 2 and y = 26 + (614 - oh) / 2, where 614
  // is the 640 - 26 rows below the area's top. In the last row, 320 by 240 is centred in 480 by
  // 640 as (480 - 320) / 2 = 80 and (640 - 240) / 2 = 200. A width of 481, a zero or negative
  // size, or an outer size that no longer fits all fall back to D for every value.
  const Case cases[] = {
      {"no rect: default size", screen, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, D, D, D, D, true, false},
      {"too wide: default size", screen, true, -1, -1, 481, 100, 0, 0, 0, 0, 0, D, D, D, D, true, false},
      {"zero size: default size", screen, true, 5, 5, 0, 100, 0, 0, 0, 0, 0, D, D, D, D, true, false},
      {"negative size: default size", screen, true, 5, 5, -3, -3, 0, 0, 0, 0, 0, D, D, D, D, true, false},
      // 200x100 client + caption: centred in the area below the taskbar.
      {"centred", screen, true, -1, -1, 200, 100, 0, 0, 0, 0, 0, (480 - ow) / 2, 26 + (614 - oh) / 2, ow, oh, false,
       false},
      {"placed", screen, true, 10, 40, 200, 100, 0, 0, 0, 0, 0, 10, 40, ow, oh, false, false},
      {"outer size too big: default", screen, true, 0, 30, 480, 600, 0, 0, 0, 0, 0, D, D, D, D, true, false},
      {"rotated: width and height exchanged", uiAvailableArea(nullptr, false, 1, 480, 640), true, 0, 30, 100, 200,
       UI_FLAG_MAIN_WINDOW_ROTATED, 0, 1, 0, 0, 0, 30, ow, oh, false, false},
      {"full screen", full, true, 7, 7, 10, 10, UI_FLAG_FULL_SCREEN, 0, 0, 0, 0, 0, 0, 480, 640, true, true},
      {"full screen without rect is centred", full, false, 0, 0, 0, 0, UI_FLAG_FULL_SCREEN, 0, 0, 0, 0, 0, 0, 480,
       640, true, false},
      {"full screen, simulated size", full, false, 0, 0, 0, 0, UI_FLAG_FULL_SCREEN, 0, 0, 320, 240, 80, 200, 320, 240,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiCreateRequest q;
    q.area = c.area;
    q.hasRect = c.hasRect;
    q.x = c.x, q.y = c.y, q.width = c.w, q.height = c.h;
    q.toSet = c.toSet, q.toClear = c.toClear;
    q.rotation = c.rotation, q.simulatedWidth = c.simW, q.simulatedHeight = c.simH;
    // The request starts from the struct's own defaults; only the fields above are set, so
    // hasParent stays as the default here.
    UiCreatePlacement p = uiPlaceWindow(q);
    EXPECT_EQ(p.x, c.ex);
    EXPECT_EQ(p.y, c.ey);
    EXPECT_EQ(p.width, c.ew);
    EXPECT_EQ(p.height, c.eh);
    // Only the default-size bit of the returned flags is checked here; the whole flag word is
    // covered by the flags table.
    EXPECT_EQ((p.flags & UI_FLAG_IS_DEFAULT_SIZE) != 0, c.defaultSize);
    EXPECT_EQ(p.rewriteRect, c.rewrite);
    // A rewritten rect takes the whole area: its width is the area's right edge, since the area's
    // left is 0, and its height is bottom minus top.
    if (c.rewrite) {
      EXPECT_EQ(p.rectWidth, c.area.right);
      EXPECT_EQ(p.rectHeight, c.area.bottom - c.area.top);
    }
  }
}

// A top-level window with a caption gets the caption, system-menu and visible styles, and no
// OK-button extended style. Once it has a parent it becomes a child window and not a popup.
TEST(UiWindowPlacement, StylesOfChildAndSystemMenu) {
  UiCreateRequest q;
  q.area = uiAvailableArea(nullptr, false, 0, 480, 640);
  q.hasRect = true, q.x = 0, q.y = 30, q.width = 100, q.height = 100;
  UiCreatePlacement p = uiPlaceWindow(q);
  EXPECT_EQ(p.style, PLAT_WS_CAPTION | PLAT_WS_SYSMENU | PLAT_WS_VISIBLE);
  EXPECT_EQ(p.exStyle, 0u) << "the OK button goes with a system menu";
  // The style switch comes from hasParent; the area is recomputed from the parent's rect only to
  // keep the request consistent.
  q.hasParent = true;
  PlatRect parent{0, 0, 300, 300};
  q.area = uiAvailableArea(&parent, false, 0, 480, 640);
  p = uiPlaceWindow(q);
  EXPECT_TRUE(p.style & PLAT_WS_CHILD);
  EXPECT_FALSE(p.style & PLAT_WS_POPUP);
}

// A parent's rect is returned unchanged as the area. Without a parent, rotation 2 exchanges the
// screen's 480 and 640 but keeps the top at 26.
TEST(UiAvailableArea, ParentRotationAndScreen) {
  PlatRect parent{0, 0, 200, 100};
  PlatRect a = uiAvailableArea(&parent, false, 0, 480, 640);
  EXPECT_EQ(a.right, 200);
  EXPECT_EQ(a.bottom, 100);
  a = uiAvailableArea(nullptr, false, 2, 480, 640);
  EXPECT_EQ(a.right, 640);
  EXPECT_EQ(a.bottom, 480);
  EXPECT_EQ(a.top, 26);
}

// Each row holds a message, its code, its lParam and the held modifiers, then whether an event
// results with its key and modifiers. Keys from the key-down table gain the special modifier. A
// character keeps control alone, but control with alt together is dropped as AltGr.
TEST(UiKeys, PressTable) {
  const int32_t S = UI_MOD_SPECIAL, C = UI_MOD_CONTROL, A = UI_MOD_ALT, SH = UI_MOD_SHIFT;
  struct Case {
    uint32_t msg;
    uintptr_t wParam;
    intptr_t lParam;
    int32_t mods;
    bool event;
    int32_t key, outMods;
  };
  // Code 116 maps differently with and without control. Codes 0xD0 and 'A' on key-down, and
  // characters 13 without control, 127 and 0, give no event. A set top bit in lParam turns
  // character 0xC3 into a special key. Message 0 passes its code through as a plain key. The two
  // hotkey rows with code 5 differ only in lParam, and only one gives an event.
  const Case cases[] = {
      {PLAT_WM_KEYDOWN, 8, 0, 0, true, UI_KEY_BACKSPACE, S},
      {PLAT_WM_KEYDOWN, 13, 0, SH, true, UI_KEY_ENTER, S | SH},
      {PLAT_WM_KEYDOWN, 33, 0, 0, true, UI_KEY_PAGE_UP, S},
      {PLAT_WM_KEYDOWN, 36, 0, 0, true, UI_KEY_HOME, S},
      {PLAT_WM_KEYDOWN, 38, 0, 0, true, UI_KEY_UP, S},
      {PLAT_WM_KEYDOWN, 46, 0, 0, true, UI_KEY_DELETE, S},
      {PLAT_WM_KEYDOWN, 93, 0, 0, true, UI_KEY_MENU, S},
      {PLAT_WM_KEYDOWN, 112, 0, 0, true, UI_KEY_SOFTKEY1, S},
      {PLAT_WM_KEYDOWN, 113, 0, 0, true, UI_KEY_SOFTKEY2, S},
      {PLAT_WM_KEYDOWN, 114, 0, 0, true, 75194, S},
      {PLAT_WM_KEYDOWN, 121, 0, 0, true, 75201, S},
      {PLAT_WM_KEYDOWN, 116, 0, 0, true, 75196, S},
      {PLAT_WM_KEYDOWN, 116, 0, C, true, UI_KEY_PREV_TAB, S | C},
      {PLAT_WM_KEYDOWN, 117, 0, C, true, UI_KEY_NEXT_TAB, S | C},
      {PLAT_WM_KEYDOWN, 118, 0, C, true, UI_KEY_PREV_CONTROL, S | C},
      {PLAT_WM_KEYDOWN, 119, 0, C, true, UI_KEY_NEXT_CONTROL, S | C},
      {PLAT_WM_KEYDOWN, 122, 0, 0, true, 75202, S},
      {PLAT_WM_KEYDOWN, 122, 0, C, true, UI_KEY_MENU, S | C},
      {PLAT_WM_KEYDOWN, 123, 0, C, true, UI_KEY_PDA_CANCEL, S | C},
      {PLAT_WM_KEYDOWN, 0xC0, 0, 0, true, 75192, S},
      {PLAT_WM_KEYDOWN, 0xCF, 0, 0, true, 75207, S},
      {PLAT_WM_KEYDOWN, 0xD0, 0, 0, false, 0, 0},
      {PLAT_WM_KEYDOWN, 'A', 0, 0, false, 0, 0},  // arrives as a character
      {PLAT_WM_CHAR, 'a', 0, 0, true, 'a', 0},
      {PLAT_WM_CHAR, 'a', 0, C | A, true, 'a', 0},  // AltGr
      {PLAT_WM_CHAR, 'a', 0, C, true, 'a', C},
      {PLAT_WM_CHAR, 13, 0, 0, false, 0, 0},
      {PLAT_WM_CHAR, 13, 0, C, true, UI_KEY_ENTER, C | S},
      {PLAT_WM_CHAR, 27, 0, C, true, UI_KEY_ESCAPE, C | S},
      {PLAT_WM_CHAR, 127, 0, 0, false, 0, 0},
      {PLAT_WM_CHAR, 0, 0, 0, false, 0, 0},
      {PLAT_WM_CHAR, 0xC3, intptr_t(0x80000000u), 0, true, 75195, S},
      {PLAT_WM_CHAR, 0xC3, 0, 0, true, 0xC3, 0},  // a plain character
      {PLAT_WM_CHAR, 0x20AC, 0, 0, true, 0x20AC, 0},
      {UI_WM_IME_CHAR, 'z', 0, 0, true, 'z', 0},
      {0, 'q', 0, 0, true, 'q', 0},
      {UI_WM_HOTKEY, 5, intptr_t(0x700000), 0, true, UI_KEY_SOFTKEY1, S},
      {UI_WM_HOTKEY, 5, intptr_t(0x711000), 0, false, 0, 0},
      {UI_WM_HOTKEY, 0xC1, intptr_t(0xC10000), 0, true, 75193, S},
  };
  // The event is read only when the call reports one, so rows without an event leave its fields
  // unchecked.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "msg " << c.msg << " code " << c.wParam << " mods " << c.mods);
    UiKeyEvent e;
    ASSERT_EQ(uiKeyPress(c.msg, c.wParam, c.lParam, c.mods, &e), c.event);
    if (!c.event) continue;
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.modifiers, c.outMods);
  }
}

// A release takes the key code, the modifiers and a repeat flag. Unlike a press, F1 and 0xD0 come
// back raw without the special modifier, and control with alt is kept. A repeated release of 0xC5
// and a release of code 0 give no event.
TEST(UiKeys, ReleaseTableAgreesWithPress) {
  const int32_t S = UI_MOD_SPECIAL;
  struct Case {
    uintptr_t vk;
    int32_t mods;
    bool repeat, event;
    int32_t key, outMods;
  };
  const Case cases[] = {
      {0, 0, false, false, 0, 0},
      {8, 0, false, true, UI_KEY_BACKSPACE, S},
      {40, UI_MOD_SHIFT, false, true, UI_KEY_DOWN, S | UI_MOD_SHIFT},
      {93, 0, false, true, UI_KEY_MENU, S},
      {112, 0, false, true, 112, 0},  // F1 comes raw
      {'A', UI_MOD_CONTROL | UI_MOD_ALT, false, true, 'A', UI_MOD_CONTROL | UI_MOD_ALT},  // no AltGr rule
      {0xC0, 0, false, true, 75192, S},
      {0xCF, 0, false, true, 75207, S},
      {0xC5, 0, true, false, 0, 0},
      {0xD0, 0, false, true, 0xD0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << c.vk);
    UiKeyEvent e;
    ASSERT_EQ(uiKeyRelease(c.vk, c.mods, c.repeat, &e), c.event);
    if (!c.event) continue;
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.modifiers, c.outMods);
  }
  // Every application key gives the same key on press and on release.
  for (uintptr_t vk = 0xC0; vk <= 0xCF; vk++) {
    UiKeyEvent press, release;
    ASSERT_TRUE(uiKeyPress(PLAT_WM_KEYDOWN, vk, 0, 0, &press));
    ASSERT_TRUE(uiKeyRelease(vk, 0, false, &release));
    EXPECT_EQ(press.key, release.key);
    EXPECT_EQ(press.modifiers, release.modifiers);
  }
}

// Each true argument adds its own modifier bit, and none gives 0. The table then maps keys back to
// key codes; the last two rows show that a plain character, or a value with no mapping, comes back
// unchanged.
TEST(UiKeys, ModifiersAndVirtualKeys) {
  EXPECT_EQ(uiKeyboardModifiers(true, false, false), UI_MOD_CONTROL);
  EXPECT_EQ(uiKeyboardModifiers(false, true, true), UI_MOD_SHIFT | UI_MOD_ALT);
  EXPECT_EQ(uiKeyboardModifiers(false, false, false), 0);
  const int32_t table[][2] = {{UI_KEY_PAGE_UP, 33}, {UI_KEY_PAGE_DOWN, 34}, {UI_KEY_HOME, 36}, {UI_KEY_END, 35},
                              {UI_KEY_UP, 38},      {UI_KEY_DOWN, 40},      {UI_KEY_LEFT, 37}, {UI_KEY_RIGHT, 39},
                              {UI_KEY_INSERT, 45},  {UI_KEY_ENTER, 13},     {UI_KEY_TAB, 9},   {UI_KEY_BACKSPACE, 8},
                              {UI_KEY_ESCAPE, 27},  {UI_KEY_DELETE, 46},    {75192, 0xC0},     {75208, 0xD0},
                              {UI_KEY_PEN, 1},      {UI_KEY_ACTION, 134},   {'a', 'a'},        {75014, 75014}};
  for (const auto& row : table) EXPECT_EQ(uiVirtualKeyOf(row[0]), row[1]) << row[0];
}

// Rotation on a 320 by 240 window. Mode 1 maps (x, y) to (y, 240 - x), so (10, 20) becomes (20,
// 230). Mode 2 maps it to (320 - y, x), giving (300, 10). Mode 0 changes nothing. The arrows turn
// with the mode, and other keys such as Enter are left as they are.
TEST(UiRotation, CoordinatesAndArrows) {
  struct Case {
    int mode;
    int32_t key, x, y;
    int32_t ekey, ex, ey;
  };
  const Case cases[] = {
      {0, UI_KEY_UP, 10, 20, UI_KEY_UP, 10, 20},
      {1, 0, 10, 20, 0, 20, 230},  // window 320 x 240
      {2, 0, 10, 20, 0, 300, 10},
      {1, UI_KEY_UP, 0, 0, UI_KEY_LEFT, 0, 240},
      {1, UI_KEY_DOWN, 0, 0, UI_KEY_RIGHT, 0, 240},
      {1, UI_KEY_LEFT, 0, 0, UI_KEY_DOWN, 0, 240},
      {1, UI_KEY_RIGHT, 0, 0, UI_KEY_UP, 0, 240},
      {2, UI_KEY_UP, 0, 0, UI_KEY_RIGHT, 320, 0},
      {2, UI_KEY_DOWN, 0, 0, UI_KEY_LEFT, 320, 0},
      {2, UI_KEY_LEFT, 0, 0, UI_KEY_UP, 320, 0},
      {2, UI_KEY_RIGHT, 0, 0, UI_KEY_DOWN, 320, 0},
      {1, UI_KEY_ENTER, 0, 0, UI_KEY_ENTER, 0, 240},
  };
  for (const Case& c : cases) {
    // Copies are needed because uiRotateEvent rewrites the key and both coordinates in place
    // through the pointers.
    int32_t key = c.key, x = c.x, y = c.y;
    uiRotateEvent(c.mode, 320, 240, &key, &x, &y);
    EXPECT_EQ(key, c.ekey) << "mode " << c.mode << " key " << c.key;
    EXPECT_EQ(x, c.ex) << "mode " << c.mode;
    EXPECT_EQ(y, c.ey) << "mode " << c.mode;
  }
}

}  // namespace
