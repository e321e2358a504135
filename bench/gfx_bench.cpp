// The graphics device's speed on a 1920x1080 surface: solid fill and opaque
// blit in MPixel/s next to memset and memcpy of the same bytes in the same
// run, lines per second, glyphs per second of 12-pixel text, and the time
// from a paint request to the pixels handed to the display driver for a
// full-size window (the SDL driver's texture upload when it runs; headless:
// to the end of the paint).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/window.h"

namespace {

constexpr int W = 1920, H = 1080;

double seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

PlatHandle surfaceDC(PlatHandle* bmp) {
  PlatBitmapInfo info;
  info.width = W, info.height = -H, info.bitsPerPixel = 32;
  void* bits;
  *bmp = platCreateDIBSection(info, &bits);
  PlatHandle dc = platCreateCompatibleDC(0);
  platSelectObject(dc, *bmp);
  return dc;
}

PlatResult benchProc(PlatHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == PLAT_WM_PAINT) {
    PlatPaint ps;
    PlatHandle dc = platBeginPaint(w, &ps);
    PlatHandle b = platCreateSolidBrush(0x336699);
    platFillRect(dc, PlatRect{0, 0, W, H}, b);
    platDeleteObject(b);
    platEndPaint(w, &ps);
    return 0;
  }
  return platDefWindowProc(w, msg, wp, lp);
}

}  // namespace

int main() {
  const size_t bytes = size_t(W) * H * 4;
  const double mpix = double(W) * H / 1e6;
  const int rounds = 20, batches = 10;
  std::vector<uint8_t> a(bytes, 1), b(bytes, 2);
  PlatHandle bmpA, bmpB;
  PlatHandle dcA = surfaceDC(&bmpA), dcB = surfaceDC(&bmpB);
  PlatHandle brush = platCreateSolidBrush(0x112233);
  // The machine is shared: the best of interleaved batches of each.
  double memsetRate = 0, memcpyRate = 0, fillRate = 0, blitRate = 0;
  auto best = [&](double* rate, auto body) {
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; i++) body(i);
    *rate = std::max(*rate, mpix * rounds / seconds(t));
  };
  for (int k = 0; k < batches; k++) {
    best(&memsetRate, [&](int i) {
      std::memset(a.data(), i, bytes);
      asm volatile("" : : "r"(a.data()) : "memory");
    });
    best(&fillRate, [&](int) { platFillRect(dcA, PlatRect{0, 0, W, H}, brush); });
    best(&memcpyRate, [&](int) {
      std::memcpy(b.data(), a.data(), bytes);
      asm volatile("" : : "r"(b.data()) : "memory");
    });
    best(&blitRate, [&](int) { platBitBlt(dcB, 0, 0, W, H, dcA, 0, 0, PLAT_SRCCOPY); });
  }

  std::mt19937 rng(1);
  const int lines = 200000;
  std::vector<PlatPoint> ends(lines * 2);
  for (auto& p : ends) p = PlatPoint{int(rng() % W), int(rng() % H)};
  auto t = std::chrono::steady_clock::now();
  for (int i = 0; i < lines; i++) {
    // Short lines of up to 100 pixels, as user interfaces draw them.
    PlatPoint p = ends[i * 2];
    platMoveToEx(dcA, p.x, p.y, nullptr);
    platLineTo(dcA, p.x + int(rng() % 200) - 100, p.y + int(rng() % 200) - 100);
  }
  double lineRate = lines / seconds(t);

  PlatLogFont lf;
  lf.height = -12;
  PlatHandle font = platCreateFontIndirect(lf);
  platSelectObject(dcA, font);
  platSetBkMode(dcA, PLAT_TRANSPARENT);
  std::u16string text = u"The quick brown fox jumps over the lazy dog 0123456789 ABCDEF";
  const int runs = 40000;
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; i++) platExtTextOut(dcA, int(rng() % (W - 400)), int(rng() % (H - 20)), nullptr,
                                                text.data(), int(text.size()));
  double glyphRate = double(runs) * text.size() / seconds(t);

  // Paint request to pixels shown, full-size window.
  PlatWindowClass cls;
  cls.name = u"GfxBench";
  cls.proc = benchProc;
  platRegisterClass(cls);
  platSetScreenSize(W, H);
  PlatHandle win = platCreateWindow(u"GfxBench", u"bench", PLAT_WS_POPUP | PLAT_WS_VISIBLE, 0, 0, W, H, 0);
  PlatMessage m;
  while (platPeekMessage(&m)) platDispatchMessage(&m);
  const int paints = 50;
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < paints; i++) {
    platInvalidateRect(win, nullptr, false);
    while (platPeekMessage(&m)) platDispatchMessage(&m);
  }
  double paintMs = seconds(t) * 1000 / paints;
  platDestroyWindow(win);

  std::printf("memset            %8.0f MPixel/s\n", memsetRate);
  std::printf("solid fill        %8.0f MPixel/s  (%.2fx memset)\n", fillRate, memsetRate / fillRate);
  std::printf("memcpy            %8.0f MPixel/s\n", memcpyRate);
  std::printf("opaque blit       %8.0f MPixel/s  (%.2fx memcpy)\n", blitRate, memcpyRate / blitRate);
  std::printf("lines (<=100 px)  %8.0f lines/s\n", lineRate);
  std::printf("12-px text        %8.0f glyphs/s\n", glyphRate);
  std::printf("paint to shown    %8.2f ms per 1920x1080 paint (%s driver)\n", paintMs, platDisplayDriverName());
  return 0;
}
