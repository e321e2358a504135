// Drives the graphics device with random primitives, pens, brushes, mix
// modes, clip regions and raster operations over small bitmaps of every
// depth. Coordinates and sizes come straight from the input, so they reach
// the extremes of int; AddressSanitizer catches any write outside a bitmap.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics.h"

namespace {

// Reads the fuzz input front to back; once it is used up every read gives 0, so a short input
// still drives whole calls with zero arguments.
struct Input {
  const uint8_t* p;
  size_t n;
  uint8_t byte() {
    if (n == 0) return 0;
    n--;
    return *p++;
  }
  int32_t i32() {
    // Mostly small numbers near the bitmap, sometimes anything at all.
    uint8_t kind = byte();
    // Kind bytes 0 to 199 give a signed byte plus 16, from -112 to 143, around bitmaps of at most
    // 69 pixels; the rest take four bytes big-endian, so 80 00 00 00 gives INT_MIN.
    if (kind < 200) return int32_t(int8_t(byte())) + 16;
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v = v << 8 | byte();
    return int32_t(v);
  }
};

// A bitmap of 0 to 69 pixels each way, the height's sign from one bit, at one of six depths;
// depths up to 8 get a full palette of 2^bits entries in one colour, and 16 bits uses explicit
// masks half the time. Returns 0 when refused.
PlatHandle makeBitmap(Input& in) {
  static const int depths[] = {1, 4, 8, 16, 24, 32};
  PlatBitmapInfo info;
  info.width = in.byte() % 70;  // 0 is refused: then the default bitmap stays
  info.height = int(in.byte() % 70) * (in.byte() & 1 ? -1 : 1);
  info.bitsPerPixel = depths[in.byte() % 6];
  if (info.bitsPerPixel <= 8) info.colors.assign(size_t(1) << info.bitsPerPixel, 0x336699);
  if (info.bitsPerPixel == 16 && (in.byte() & 1)) {
    info.compression = PLAT_BI_BITFIELDS;
    info.masks[0] = 0xF800, info.masks[1] = 0x07E0, info.masks[2] = 0x001F;
  }
  void* bits = nullptr;
  return platCreateDIBSection(info, &bits);
}

}  // namespace

// fontconfig keeps its configuration for the life of the process (the
// default font is matched once); that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libfreetype\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  PlatHandle bmp[2] = {makeBitmap(in), makeBitmap(in)};
  PlatHandle dc[2] = {platCreateCompatibleDC(0), platCreateCompatibleDC(0)};
  // A context whose bitmap was refused keeps what it was created with and is still drawn on.
  for (int i = 0; i < 2; i++)
    if (bmp[i]) platSelectObject(dc[i], bmp[i]);
  // Pens and brushes made along the way; they are deleted only after both contexts, so none goes
  // while still selected.
  std::vector<PlatHandle> made;
  static const uint32_t rops[] = {PLAT_SRCCOPY,  PLAT_SRCPAINT, PLAT_SRCAND,    PLAT_SRCINVERT, PLAT_PATCOPY,
                                  PLAT_PATINVERT, PLAT_DSTINVERT, PLAT_BLACKNESS, PLAT_WHITENESS, PLAT_MERGEPAINT};
  for (int steps = 0; steps < 64 && in.n > 0; steps++) {
    // Destination and source are each picked by one bit, so a blit can read and write the same
    // context.
    PlatHandle d = dc[in.byte() & 1], s = dc[in.byte() & 1];
    // Four numbers are read before the operation is chosen, so every case consumes them whether it
    // uses them or not.
    int a = in.i32(), b = in.i32(), c = in.i32(), e = in.i32();
    switch (in.byte() % 22) {
      case 0: platMoveToEx(d, a, b, nullptr), platLineTo(d, c, e); break;
      case 1: platRectangle(d, a, b, c, e); break;
      case 2: platEllipse(d, a, b, c, e); break;
      case 3: platRoundRect(d, a, b, c, e, in.i32(), in.i32()); break;
      case 4: platArc(d, a, b, c, e, in.i32(), in.i32(), in.i32(), in.i32()); break;
      case 5: platPie(d, a, b, c, e, in.i32(), in.i32(), in.i32(), in.i32()); break;
      case 6: platChord(d, a, b, c, e, in.i32(), in.i32(), in.i32(), in.i32()); break;
      case 7:
      case 8: {
        std::vector<PlatPoint> pts(in.byte() % 12);
        for (PlatPoint& p : pts) p = PlatPoint{in.i32(), in.i32()};
        if (in.byte() & 1) platPolygon(d, pts.data(), int(pts.size()));
        else platPolyline(d, pts.data(), int(pts.size()));
        break;
      }
      case 9: platBitBlt(d, a, b, c, e, s, in.i32(), in.i32(), rops[in.byte() % 10]); break;
      case 10: platStretchBlt(d, a, b, c, e, s, in.i32(), in.i32(), in.i32(), in.i32(), rops[in.byte() % 10]); break;
      case 11: platPatBlt(d, a, b, c, e, rops[in.byte() % 10]); break;
      case 12: platTransparentBlt(d, a, b, c, e, s, in.i32(), in.i32(), in.i32(), in.i32(), 0xFFFFFF); break;
      case 13: platAlphaBlend(d, a, b, c, e, s, in.i32(), in.i32(), in.i32(), in.i32(), in.byte(), in.byte() & 1); break;
      case 14: {
        PlatHandle pen = platCreatePen(in.byte() % 6, in.i32(), uint32_t(a));
        made.push_back(pen);
        platSelectObject(d, pen);
        break;
      }
      case 15: {
        PlatHandle br = in.byte() & 1 ? platGetStockObject(PLAT_NULL_BRUSH) : platCreateSolidBrush(uint32_t(a));
        made.push_back(br);
        platSelectObject(d, br);
        break;
      }
      case 16: platSetROP2(d, in.byte() % 18); break;
      case 17: {
        PlatHandle r1 = platCreateRectRgn(a, b, c, e), r2 = platCreateRectRgn(in.i32(), in.i32(), in.i32(), in.i32());
        // The combination mode is 0 to 5; r1 is then moved, either selected as the clip or the
        // clip dropped with 0, and both regions are deleted only after the selection.
        platCombineRgn(r1, r1, r2, in.byte() % 6);
        platOffsetRgn(r1, in.i32(), in.i32());
        platSelectClipRgn(d, in.byte() & 1 ? r1 : 0);
        platDeleteObject(r1), platDeleteObject(r2);
        break;
      }
      // Sets the pixel at (a, b) in colour c, then reads the one at (c, e).
      case 18: platSetPixel(d, a, b, uint32_t(c)), platGetPixel(d, c, e); break;
      case 19: platSetViewportOrgEx(d, a, b, nullptr); break;
      case 20: {
        PlatRect r{a, b, c, e};
        platDrawEdge(d, &r, in.byte(), in.byte());
        PlatHandle br = platCreateSolidBrush(0x123456);
        platFillRect(d, r, br);
        platDeleteObject(br);
        break;
      }
      // One plus one bit gives 1 or 2 for both the background mode and the fill mode.
      case 21: platSetBkMode(d, 1 + (in.byte() & 1)), platSetPolyFillMode(d, 1 + (in.byte() & 1)); break;
    }
  }
  // Contexts go first, then the pens and brushes selected into them, then the bitmaps.
  for (int i = 0; i < 2; i++) platDeleteDC(dc[i]);
  for (PlatHandle h : made) platDeleteObject(h);
  for (PlatHandle b : bmp)
    if (b) platDeleteObject(b);
  return 0;
}
