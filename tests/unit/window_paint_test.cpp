// The window manager's visible side on the headless driver: paint messages
// and update regions, erasing, child clipping, geometry with the frame,
// activation and focus, key state, the input script and screenshots.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/linux/window_internal.h"
#include "platform/text.h"
#include "platform/window.h"

// Runs one line of the input script; on false, error holds a message naming what was expected or
// unknown, as the malformed-line checks below look for.
bool wmRunScriptLine(const std::string& line, std::string* error);

// These tests are about the headless driver, whatever desktop is around.
static const int g_headless = setenv("ZUB_VIDEO", "headless", 1);

namespace {

// One message as the procedure received it, kept so tests can check order and parameters
// afterward.
struct Seen {
  PlatHandle window;
  uint32_t msg;
  uintptr_t wParam;
  intptr_t lParam;
};
// Guards g_seen, because in the screenshot test the procedure runs on the app thread while the
// main thread reads.
std::mutex g_lock;
std::vector<Seen> g_seen;
// Colour the procedure fills with at each paint; it is global, so a test that changes it affects
// every later paint until reset.
PlatColor g_fill = 0x0000FF;

// Records every message; paints its client area in g_fill.
PlatResult paintingProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  {
    std::lock_guard<std::mutex> g(g_lock);
    g_seen.push_back(Seen{window, msg, wParam, lParam});
  }
  // Painting through platBeginPaint/platEndPaint validates the update region, so the same paint is
  // not queued again.
  if (msg == PLAT_WM_PAINT) {
    PlatPaint ps;
    PlatHandle dc = platBeginPaint(window, &ps);
    PlatRect r;
    platGetClientRect(window, &r);
    // A brush is made for each paint and deleted after the fill.
    PlatHandle brush = platCreateSolidBrush(g_fill);
    platFillRect(dc, r, brush);
    platDeleteObject(brush);
    platEndPaint(window, &ps);
    return 0;
  }
  // Everything else goes to the default procedure, which for example destroys the window on
  // WM_CLOSE.
  return platDefWindowProc(window, msg, wParam, lParam);
}

// Swapping under the lock empties the log, so the next call returns only messages seen since this
// one.
std::vector<Seen> takeSeen() {
  std::lock_guard<std::mutex> g(g_lock);
  std::vector<Seen> out;
  out.swap(g_seen);
  return out;
}

// The body runs on a new thread and is joined, so its message queue starts empty.
void onFreshThread(const std::function<void()>& body) { std::thread(body).join(); }

// The static initializer registers the class once per process; registering the same name again
// would fail.
void registerOnce() {
  static bool done = [] {
    PlatWindowClass c;
    c.name = u"PaintTest";
    c.proc = paintingProc;
    c.background = platGetStockObject(PLAT_WHITE_BRUSH);
    return platRegisterClass(c);
  }();
  (void)done;
}

// Handles everything queued now (paints included), without waiting.
void pump() {
  // Returns as soon as nothing is queued, so it never blocks.
  PlatMessage m;
  while (platPeekMessage(&m)) platDispatchMessage(&m);
}

// A caption and system menu give the window a frame, which shifts the client origin by
// PLAT_BORDER_WIDTH across and PLAT_BORDER_WIDTH + PLAT_CAPTION_HEIGHT down.
constexpr uint32_t FRAMED = PLAT_WS_CAPTION | PLAT_WS_SYSMENU;

TEST(WindowPaint, InvalidationBringsOnePaintThatValidates) {
  onFreshThread([] {
    registerOnce();
    PlatHandle w = platCreateWindow(u"PaintTest", u"p", 0, 10, 10, 100, 80, 0);
    platShowWindow(w, PLAT_SW_SHOW);
    pump();
    // Drops the show and first-paint messages so later checks see only their own.
    takeSeen();
    PlatRect r{5, 5, 20, 20};
    platInvalidateRect(w, &r, false);
    // Invalidating twice still yields a single paint, which the validation check relies on.
    platInvalidateRect(w, &r, false);
    PlatMessage m;
    // With false the message is only looked at and stays queued, so the next call with true takes
    // the same paint.
    ASSERT_TRUE(platPeekMessageFor(&m, 0, false));
    EXPECT_EQ(m.message, PLAT_WM_PAINT);
    EXPECT_TRUE(platPeekMessageFor(&m, 0, true));
    PlatPaint ps;
    platBeginPaint(w, &ps);
    // The paint rectangle is the invalidated {5, 5, 20, 20}.
    EXPECT_EQ(ps.paint.left, 5); EXPECT_EQ(ps.paint.bottom, 20);
    platEndPaint(w, &ps);
    EXPECT_FALSE(platPeekMessage(&m)) << "validated: no more paint";
    // Posted messages come before a due paint.
    platInvalidateRect(w, nullptr, true);
    platPostMessage(w, PLAT_WM_USER, 0, 0);
    // Taken without dispatch, so the procedure never sees WM_USER; the first thing pump dispatches
    // is the paint.
    ASSERT_TRUE(platPeekMessage(&m));
    EXPECT_EQ(m.message, PLAT_WM_USER);
    pump();
    auto seen = takeSeen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, PLAT_WM_PAINT);
    // An erase request sends WM_ERASEBKGND from BeginPaint.
    bool erased = false;
    for (const Seen& s : seen) erased |= s.msg == PLAT_WM_ERASEBKGND;
    EXPECT_TRUE(erased);
    // A hidden window gets no paint.
    platShowWindow(w, PLAT_SW_HIDE);
    platInvalidateRect(w, nullptr, true);
    // Invalidation still happens, but a hidden window has no paint due.
    EXPECT_FALSE(platPeekMessage(&m));
    platDestroyWindow(w);
  });
}

TEST(WindowPaint, GeometryMatchesTheFrame) {
  onFreshThread([] {
    registerOnce();
    PlatRect want{0, 0, 200, 150};
    // The rectangle grows outward by the frame: for a 200x150 client, left becomes -B and top
    // -B-C, with B the border and C the caption height.
    platAdjustWindowRectEx(&want, FRAMED, false, 0);
    EXPECT_EQ(want.left, -PLAT_BORDER_WIDTH);
    EXPECT_EQ(want.top, -PLAT_BORDER_WIDTH - PLAT_CAPTION_HEIGHT);
    // Passing the adjusted outer size makes the client area come out at exactly 200x150.
    PlatHandle w = platCreateWindow(u"PaintTest", u"framed", FRAMED, 30, 40, want.right - want.left,
                                    want.bottom - want.top, 0);
    PlatRect client, outer;
    platGetClientRect(w, &client);
    platGetWindowRect(w, &outer);
    EXPECT_EQ(client.right, 200); EXPECT_EQ(client.bottom, 150);
    EXPECT_EQ(outer.left, 30); EXPECT_EQ(outer.top, 40);
    PlatPoint p{0, 0};
    platClientToScreen(w, &p);
    // Client origin in screen coordinates: window position plus border, plus caption downward.
    EXPECT_EQ(p.x, 30 + PLAT_BORDER_WIDTH); EXPECT_EQ(p.y, 40 + PLAT_BORDER_WIDTH + PLAT_CAPTION_HEIGHT);
    platScreenToClient(w, &p);
    EXPECT_EQ(p.x, 0); EXPECT_EQ(p.y, 0);
    // A child sits in its parent's client coordinates.
    PlatHandle c = platCreateWindow(u"PaintTest", u"child", PLAT_WS_CHILD, 10, 20, 50, 30, w);
    PlatRect cr;
    platGetWindowRect(c, &cr);
    // Window rects are in screen coordinates, so the child is at the parent's client origin plus
    // its own 10,20.
    EXPECT_EQ(cr.left, 30 + PLAT_BORDER_WIDTH + 10);
    EXPECT_EQ(cr.top, 40 + PLAT_BORDER_WIDTH + PLAT_CAPTION_HEIGHT + 20);
    // Moving and sizing tell the window.
    takeSeen();
    platMoveWindow(w, 5, 6, 120, 90, true);
    auto seen = takeSeen();
    bool moved = false, sized = false;
    for (const Seen& s : seen) {
      if (s.msg == PLAT_WM_MOVE) moved = true;
      if (s.msg == PLAT_WM_SIZE) {
        sized = true;
        // The low 16 bits of lParam hold the new client width: 120 outer minus a border on each
        // side.
        EXPECT_EQ(s.lParam & 0xFFFF, 120 - 2 * PLAT_BORDER_WIDTH);
      }
    }
    EXPECT_TRUE(moved && sized);
    EXPECT_EQ(platGetSystemMetrics(PLAT_SM_CYCAPTION), PLAT_CAPTION_HEIGHT);
    platDestroyWindow(w);
    // Destroying the parent took the child with it.
    EXPECT_FALSE(platIsWindow(c));
  });
}

TEST(WindowPaint, ChildrenAndSiblingsAreClippedOut) {
  onFreshThread([] {
    registerOnce();
    PlatHandle w = platCreateWindow(u"PaintTest", u"clip", 0, 0, 0, 60, 40, 0);
    // The child is created visible, then appears when its parent is shown.
    PlatHandle c = platCreateWindow(u"PaintTest", u"c", PLAT_WS_CHILD | PLAT_WS_VISIBLE, 10, 10, 20, 10, w);
    platShowWindow(w, PLAT_SW_SHOW);
    g_fill = 0x00FF00;  // the child paints green when it paints first...
    PlatPaint ps;
    // The child is painted directly here rather than through its procedure.
    PlatHandle dc = platBeginPaint(c, &ps);
    PlatHandle green = platCreateSolidBrush(0x00FF00);
    platFillRect(dc, PlatRect{0, 0, 20, 10}, green);
    platEndPaint(c, &ps);
    // ...and the parent's red covers all but the child.
    dc = platGetDC(w);
    PlatHandle red = platCreateSolidBrush(0x0000FF);
    platFillRect(dc, PlatRect{0, 0, 60, 40}, red);
    // Reading inside the clipped-out child area yields 0xFFFFFFFF rather than either fill.
    EXPECT_EQ(platGetPixel(dc, 15, 15), 0xFFFFFFFFu) << "the child is outside the parent's clip";
    EXPECT_EQ(platGetPixel(dc, 5, 5), 0x0000FFu);
    platReleaseDC(w, dc);
    dc = platGetDC(c);
    // Child coordinates: (5,5) in the child is (15,15) in the frameless parent at the screen
    // origin.
    EXPECT_EQ(platGetPixel(dc, 5, 5), 0x00FF00u);
    platReleaseDC(c, dc);
    platDeleteObject(green), platDeleteObject(red);
    // Points are in screen coordinates; with the parent at 0,0 and unframed, (15,15) lies in the
    // child.
    EXPECT_EQ(platWindowFromPoint(PlatPoint{15, 15}), c);
    EXPECT_EQ(platWindowFromPoint(PlatPoint{5, 5}), w);
    platDestroyWindow(w);
  });
}

TEST(WindowPaint, ActivationFocusAndKeyState) {
  onFreshThread([] {
    registerOnce();
    PlatHandle a = platCreateWindow(u"PaintTest", u"a", 0, 0, 0, 50, 50, 0);
    PlatHandle b = platCreateWindow(u"PaintTest", u"b", 0, 0, 0, 50, 50, 0);
    platShowWindow(a, PLAT_SW_SHOW);
    // Drops a's activation messages so only those caused by showing b are counted.
    takeSeen();
    platShowWindow(b, PLAT_SW_SHOW);
    EXPECT_EQ(platGetActiveWindow(), b);
    EXPECT_EQ(platGetFocus(), b);
    std::vector<uint32_t> order;
    for (const Seen& s : takeSeen())
      if (s.msg == PLAT_WM_ACTIVATE || s.msg == PLAT_WM_KILLFOCUS || s.msg == PLAT_WM_SETFOCUS) order.push_back(s.msg);
    // Two activations, then focus leaves one window before reaching the other.
    EXPECT_EQ(order, (std::vector<uint32_t>{PLAT_WM_ACTIVATE, PLAT_WM_ACTIVATE, PLAT_WM_KILLFOCUS, PLAT_WM_SETFOCUS}));
    platSetCapture(a);
    EXPECT_EQ(platGetCapture(), a);
    platReleaseCapture();
    EXPECT_EQ(platGetCapture(), 0u);
    wmNoteKey(0x41, true);
    // The async state reports a held key in bit 0x8000, the queue key state in bit 0x80.
    EXPECT_EQ(platGetAsyncKeyState(0x41) & 0x8000, 0x8000);
    EXPECT_EQ(platGetKeyState(0x41) & 0x80, 0x80);
    wmNoteKey(0x41, false);
    EXPECT_EQ(platGetAsyncKeyState(0x41), 0);
    // Bit 1 of the key state flips with each press, so one press and release leave it set.
    EXPECT_EQ(platGetKeyState(0x41) & 1, 1) << "toggled by one press";
    platDestroyWindow(a);
    platDestroyWindow(b);
  });
}

TEST(WindowPaint, InputScriptDrivesTheQueues) {
  onFreshThread([] {
    registerOnce();
    PlatHandle w = platCreateWindow(u"PaintTest", u"script", FRAMED, 20, 30, 100, 80, 0);
    platShowWindow(w, PLAT_SW_SHOW);
    pump();
    takeSeen();
    std::string err;
    // Screen position of the client origin for a framed window at 20,30; script coordinates are
    // screen coordinates.
    int cy = 30 + PLAT_BORDER_WIDTH + PLAT_CAPTION_HEIGHT, cx = 20 + PLAT_BORDER_WIDTH;
    // Comment and blank lines are accepted and produce nothing.
    for (const char* line : {"pen down 25 60", "pen move 26 61", "pen up 27 62", "right down 25 60",
                             "key LEFT", "key 65 down", "type hé", "# a comment", "", "wait 1"})
      EXPECT_TRUE(wmRunScriptLine(line, &err)) << line << ": " << err;
    pump();
    std::vector<Seen> input;
    for (const Seen& s : takeSeen())
      if (s.msg >= PLAT_WM_KEYDOWN && s.msg <= PLAT_WM_RBUTTONUP) input.push_back(s);
    // Nine: three pen messages, one right press, a down and up for "key LEFT", one down for "key
    // 65 down", and one WM_CHAR for each typed character.
    ASSERT_EQ(input.size(), 9u);
    EXPECT_EQ(input[0].msg, PLAT_WM_LBUTTONDOWN);
    // Client x goes in the low 16 bits and client y in the high 16.
    EXPECT_EQ(input[0].lParam, intptr_t((25 - cx) | (60 - cy) << 16));
    EXPECT_EQ(input[0].wParam, PLAT_MK_LBUTTON);
    EXPECT_EQ(input[1].msg, PLAT_WM_MOUSEMOVE);
    EXPECT_EQ(input[2].msg, PLAT_WM_LBUTTONUP);
    EXPECT_EQ(input[3].msg, PLAT_WM_RBUTTONDOWN);
    // The script maps LEFT to key code 0x25.
    EXPECT_EQ(input[4].msg, PLAT_WM_KEYDOWN); EXPECT_EQ(input[4].wParam, 0x25u);
    EXPECT_EQ(input[5].msg, PLAT_WM_KEYUP);
    EXPECT_EQ(input[6].msg, PLAT_WM_KEYDOWN); EXPECT_EQ(input[6].wParam, 0x41u);
    EXPECT_EQ(input[7].msg, PLAT_WM_CHAR); EXPECT_EQ(input[7].wParam, uintptr_t(u'h'));
    // The non-ASCII character arrives as one WM_CHAR carrying its UTF-16 value.
    EXPECT_EQ(input[8].wParam, uintptr_t(u'é'));
    // Releases what the script left held, so later tests do not see the key or right button as
    // down.
    wmRunScriptLine("key 65 up", &err);
    wmRunScriptLine("right up 25 60", &err);
    // Malformed lines say what is wrong.
    struct Bad {
      const char* line;
      const char* says;
    };
    for (Bad b : {Bad{"pen down 1", "expected"}, Bad{"pen sideways 1 2", "unknown action"},
                  Bad{"wait soon", "expected: wait"}, Bad{"key NOSUCHKEY", "expected: key"},
                  Bad{"jump 3", "unknown command"}, Bad{"shot", "expected: shot"},
                  Bad{"close now", "expected: close"}}) {
      err.clear();
      EXPECT_FALSE(wmRunScriptLine(b.line, &err)) << b.line;
      // Each error only needs to contain the given text.
      EXPECT_NE(err.find(b.says), std::string::npos) << b.line << ": " << err;
    }
    platDestroyWindow(w);
  });
}

TEST(WindowPaint, ScreenshotsShowTheComposedScreen) {
  std::string dir = ::testing::TempDir();
  registerOnce();
  // The app thread owns the window and runs its loop, so the screenshot and close commands issued
  // from this thread are handled there.
  std::thread app([] {
    // Resets the colour, which the clipping test left green.
    g_fill = 0x0000FF;
    PlatHandle w = platCreateWindow(u"PaintTest", u"Shot Me", FRAMED | PLAT_WS_VISIBLE, 40, 50, 60, 50, 0);
    PlatMessage m;
    while (platGetMessage(&m)) {
      platDispatchMessage(&m);
      // Without this check the loop would keep waiting once the window is gone.
      if (!platIsWindow(w)) break;  // closed by the script
    }
  });
  WString title = u"Shot Me";
  // Waits up to 2 s (400 times 5 ms) for the window to exist.
  for (int i = 0; i < 400 && !platFindWindow(u"PaintTest", &title); i++) usleep(5000);
  std::string err;
  std::string whole = dir + "screen.png", one = dir + "window.png";
  EXPECT_TRUE(wmRunScriptLine("shot " + whole, &err)) << err;
  // With a title before the path, the shot is of that window alone.
  EXPECT_TRUE(wmRunScriptLine("shot Shot Me " + one, &err)) << err;
  EXPECT_FALSE(wmRunScriptLine("shot No Such Window " + dir + "x.png", &err));
  EXPECT_NE(err.find("no window"), std::string::npos) << err;
  EXPECT_TRUE(wmRunScriptLine("close", &err)) << err;
  app.join();  // the default procedure destroyed the window on WM_CLOSE
  GfxSurface s;
  ASSERT_TRUE(gfxReadPng(whole, &s));
  EXPECT_EQ(s.width, platScreenWidth());
  EXPECT_EQ(s.row(0)[0] & 0xFFFFFF, 0x3A6EA5u) << "the desktop";
  int x = 40 + PLAT_BORDER_WIDTH + 5, y = 50 + PLAT_BORDER_WIDTH + PLAT_CAPTION_HEIGHT + 5;
  // The procedure's 0x0000FF reads back from the PNG as 0xFF0000, so the channel order differs
  // between the two.
  EXPECT_EQ(s.row(y)[x] & 0xFFFFFF, 0xFF0000u) << "the client area painted red";
  // (40,50) is the window's outer corner, which lies on the frame.
  EXPECT_EQ(s.row(50)[40] & 0xFFFFFF, 0x404040u) << "the border";
  GfxSurface w;
  ASSERT_TRUE(gfxReadPng(one, &w));
  EXPECT_EQ(w.width, 60);
  // The window shot starts at the window's outer corner, so screen points shift by (40,50).
  EXPECT_EQ(w.row(y - 50)[x - 40] & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
