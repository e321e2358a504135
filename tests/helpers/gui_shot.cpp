// Paints one window (shapes and text) with whichever display driver
// ZUB_VIDEO chooses and writes its client area as a PNG: under SDL as read
// back from the SDL renderer (what was uploaded), headless from the back
// buffer. "gui_shot compare A.png B.png" compares two such pictures.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/linux/window_internal.h"
#include "platform/window.h"

bool wmSdlReadback(PlatHandle top, GfxSurface* out);

namespace {

PlatResult proc(PlatHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg != PLAT_WM_PAINT) return platDefWindowProc(w, msg, wp, lp);
  PlatPaint ps;
  PlatHandle dc = platBeginPaint(w, &ps);
  PlatHandle bg = platCreateSolidBrush(0xFFFFFF), red = platCreateSolidBrush(0x0000FF);
  platFillRect(dc, PlatRect{0, 0, 160, 120}, bg);
  PlatHandle old = platSelectObject(dc, red);
  platEllipse(dc, 10, 10, 70, 50);
  platRectangle(dc, 80, 10, 150, 50);
  platSelectObject(dc, old);
  platMoveToEx(dc, 10, 60, nullptr);
  platLineTo(dc, 150, 70);
  platSetBkMode(dc, PLAT_TRANSPARENT);
  std::u16string text = u"Hello, zub";
  platExtTextOut(dc, 10, 80, nullptr, text.data(), int(text.size()));
  platDeleteObject(bg), platDeleteObject(red);
  platEndPaint(w, &ps);
  return 0;
}

int compare(const char* a, const char* b) {
  GfxSurface x, y;
  if (!gfxReadPng(a, &x) || !gfxReadPng(b, &y)) return std::fprintf(stderr, "cannot read pictures\n"), 2;
  if (x.width != y.width || x.height != y.height)
    return std::fprintf(stderr, "sizes differ: %dx%d, %dx%d\n", x.width, x.height, y.width, y.height), 1;
  int diff = 0;
  for (int r = 0; r < x.height; r++)
    for (int c = 0; c < x.width; c++) diff += (x.row(r)[c] & 0xFFFFFF) != (y.row(r)[c] & 0xFFFFFF);
  std::printf("%d pixels differ\n", diff);
  return diff == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return compare(argv[2], argv[3]);
  if (argc != 2) return std::fprintf(stderr, "usage: gui_shot OUT.png | compare A.png B.png\n"), 2;
  PlatWindowClass cls;
  cls.name = u"GuiShot";
  cls.proc = proc;
  platRegisterClass(cls);
  PlatRect r{0, 0, 160, 120};
  platAdjustWindowRectEx(&r, PLAT_WS_CAPTION, false, 0);
  PlatHandle w = platCreateWindow(u"GuiShot", u"shot", PLAT_WS_CAPTION | PLAT_WS_VISIBLE, 20, 20,
                                  r.right - r.left, r.bottom - r.top, 0);
  PlatMessage m;
  // Paint, then let the driver settle (its events arrive through the loop).
  platSetTimer(w, 1, 300);
  while (platGetMessage(&m)) {
    if (m.message == PLAT_WM_TIMER) break;
    platDispatchMessage(&m);
  }
  GfxSurface out;
  bool sdl = std::strcmp(platDisplayDriverName(), "sdl") == 0;
  if (sdl) {
    if (!wmSdlReadback(w, &out)) return std::fprintf(stderr, "no SDL picture\n"), 1;
  } else {
    std::lock_guard<std::mutex> g(wmLock);
    WmWindow* win = wmWindowLocked(w);
    PlatRect in = wmClientInsetLocked(*win);
    gfxSurfaceInit(&out, 160, 120);
    for (int y = 0; y < 120; y++)
      std::memcpy(out.row(y), win->back->row(y + in.top) + in.left, 160 * 4);
  }
  std::printf("%s driver\n", platDisplayDriverName());
  return gfxWritePng(argv[1], out) ? 0 : 1;
}
