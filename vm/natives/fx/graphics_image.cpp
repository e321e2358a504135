// zub/fx/Graphics image drawing and copies between surfaces: images with
// their masks, alpha blending through a scratch bitmap, block copies with
// the draw operation's raster operation, and scaled copies.
#include <algorithm>

#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/fx_objects.h"
#include "vm/natives/fx/graphics_context.h"

namespace {

FxField imageWidth{"zub/fx/Image", "width", "I"}, imageHeight{"zub/fx/Image", "height", "I"},
    imageAlpha{"zub/fx/Image", "alphaChannel", "[B"};
FxClass imageClass{"zub/fx/Image"};

Var* done(Var* result) {
  *result = 0;
  return result;
}

// A memory context with a bitmap selected, released at scope end.
struct BitmapContext {
  PlatHandle dc = 0, old = 0;
  explicit BitmapContext(PlatHandle bitmap) {
    if (!bitmap) return;
    dc = platCreateCompatibleDC(0);
    if (dc && !(old = platSelectObject(dc, bitmap))) {
      platDeleteDC(dc);
      dc = 0;
    }
  }
  ~BitmapContext() {
    if (!dc) return;
    platSelectObject(dc, old);
    platDeleteDC(dc);
  }
  BitmapContext(const BitmapContext&) = delete;
  BitmapContext& operator=(const BitmapContext&) = delete;
};

// The process-wide scratch bitmap of alpha drawing: 32-bit, top-down, grown
// on demand. Rows of a band are the destination's, then the image's.
struct AlphaScratch {
  PlatHandle bitmap = 0;
  uint8_t* bits = nullptr;
  int32_t width = 0, height = 0;
} scratch;

constexpr int64_t BAND_PIXELS = 1 << 20;  // pixels per band of both halves

bool ensureScratch(int32_t width, int32_t height) {
  if (scratch.bitmap && scratch.width >= width && scratch.height >= height) return true;
  if (scratch.bitmap) platDeleteObject(scratch.bitmap);
  scratch = AlphaScratch{};
  PlatBitmapInfo info;
  info.width = width;
  info.height = -height;
  info.bitsPerPixel = 32;
  void* bits = nullptr;
  PlatHandle bm = platCreateDIBSection(info, &bits);
  if (!bm || !bits) return false;
  scratch = AlphaScratch{bm, static_cast<uint8_t*>(bits), width, height};
  return true;
}

inline uint8_t blendChannel(uint32_t alpha, uint32_t image, uint32_t dest) {
  return uint8_t(((alpha * image) >> 8) + dest - ((alpha * dest) >> 8));
}

// Alpha drawing of the image's top-left width x height at x, y; false when
// the scratch bitmap cannot be had (the caller then draws plainly).
bool drawAlpha(PlatHandle dst, ObjHandle image, PlatHandle bitmap, int32_t x, int32_t y, int32_t width,
               int32_t height) {
  // Only what the image holds is drawn, whatever size was asked for.
  int32_t iw = fxInt(image, imageWidth), ih = fxInt(image, imageHeight);
  width = std::min(width, iw);
  height = std::min(height, ih);
  if (width <= 0 || height <= 0) return true;
  int32_t alphaLength = 0;
  if (!fxArray(ObjHandle(fxGet(image, imageAlpha)), 8 /* TYPE_BYTE */, &alphaLength)) return true;
  if (int64_t(alphaLength) < int64_t(iw) * height) return true;  // no alpha for every row: nothing drawn
  int32_t band = int32_t(std::max<int64_t>(1, std::min<int64_t>(height, BAND_PIXELS / width)));
  if (!ensureScratch(width, 2 * band)) return false;
  BitmapContext src(bitmap), tmp(scratch.bitmap);
  if (!src.dc || !tmp.dc) return true;
  const int64_t stride = int64_t(scratch.width) * 4;
  for (int32_t top = 0; top < height; top += band) {
    int32_t rows = std::min(band, height - top);
    int64_t dy = int64_t(y) + top;
    if (dy > INT32_MAX) break;
    platBitBlt(tmp.dc, 0, 0, width, rows, dst, x, int32_t(dy), PLAT_SRCCOPY);
    platBitBlt(tmp.dc, 0, band, width, rows, src.dc, 0, top, PLAT_SRCCOPY);
    int32_t n = 0;
    const uint8_t* alpha = static_cast<const uint8_t*>(fxArray(ObjHandle(fxGet(image, imageAlpha)), 8, &n));
    if (!alpha) break;
    for (int32_t r = 0; r < rows; r++) {
      uint8_t* d = scratch.bits + stride * r;
      const uint8_t* s = scratch.bits + stride * (band + r);
      const uint8_t* a = alpha + int64_t(iw) * (top + r);
      for (int32_t c = 0; c < width; c++, d += 4, s += 4) {
        uint32_t av = a[c];
        if (av == 255) {
          d[0] = s[0], d[1] = s[1], d[2] = s[2];
        } else if (av != 0) {
          for (int k = 0; k < 3; k++) d[k] = blendChannel(av, s[k], d[k]);
        }
      }
    }
    platBitBlt(dst, x, int32_t(dy), width, rows, tmp.dc, 0, 0, PLAT_SRCCOPY);
  }
  return true;
}

// The raster operation of block copies for a draw operation.
uint32_t copyRop(int drawOp) {
  switch (drawOp) {
    case DRAW_AND: return PLAT_SRCPAINT;
    case DRAW_OR: return PLAT_SRCAND;
    case DRAW_XOR: return PLAT_SRCINVERT;
    default: return PLAT_SRCCOPY;
  }
}

}  // namespace

ZUB_NATIVE("zub/fx/Graphics", "nativeDrawImage", "(Lzub/fx/Image;Lzub/fx/Image;Lzub/fx/Color;IIII)V",
           graphicsDrawImage)
Var* graphicsDrawImage(Var* result, Var* args) {
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  ObjHandle image = args[1], mask = args[2];
  int32_t x = int32_t(args[4]), y = int32_t(args[5]), width = int32_t(args[6]), height = int32_t(args[7]);
  if (!fxIsInstance(image, imageClass)) return done(result);
  PlatHandle bitmap = fxImageBitmap(image), maskBitmap = fxImageBitmap(mask);
  DrawingContext ctx = acquireDrawingContext(w);
  if (!ctx.dc) return done(result);
  if (int32_t(w[GW_DRAW_OP]) == DRAW_ALPHA) {
    if (drawAlpha(ctx.dc, image, bitmap, x, y, width, height)) {
      releaseDrawingContext(ctx);
      return done(result);
    }
    w = graphicsWords(args[0]);
    w[GW_DRAW_OP] = DRAW_OVER;  // no scratch bitmap: plain drawing from now on
  }
  if (maskBitmap) {
    BitmapContext m(maskBitmap);
    if (m.dc) platBitBlt(ctx.dc, x, y, width, height, m.dc, 0, 0, PLAT_SRCPAINT);
  }
  {
    BitmapContext src(bitmap);
    if (src.dc) platBitBlt(ctx.dc, x, y, width, height, src.dc, 0, 0, mask ? PLAT_SRCAND : PLAT_SRCCOPY);
  }
  releaseDrawingContext(ctx);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "nativeDrawImage",
           "(Lzub/fx/Image;Lzub/fx/Image;Lzub/fx/Color;Lzub/fx/Rect;Lzub/fx/Rect;I)V", graphicsDrawImageScaled)
Var* graphicsDrawImageScaled(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  ObjHandle image = args[1], mask = args[2];
  FxRect s, d;
  if (!fxIsInstance(image, imageClass) || !fxReadRect(args[4], &s) || !fxReadRect(args[5], &d)) return done(result);
  PlatHandle bitmap = fxImageBitmap(image), maskBitmap = fxImageBitmap(mask);
  DrawingContext ctx = acquireDrawingContext(w);
  if (!ctx.dc) return done(result);
  if (maskBitmap) {
    BitmapContext m(maskBitmap);
    if (m.dc) platStretchBlt(ctx.dc, d.x, d.y, d.width, d.height, m.dc, s.x, s.y, s.width, s.height, PLAT_SRCPAINT);
  }
  {
    BitmapContext src(bitmap);
    if (src.dc)
      platStretchBlt(ctx.dc, d.x, d.y, d.width, d.height, src.dc, s.x, s.y, s.width, s.height,
                     maskBitmap ? PLAT_SRCAND : PLAT_SRCCOPY);
  }
  releaseDrawingContext(ctx);
  return done(result);
}

namespace {

// Source and destination contexts of a copy; one context when both name the
// same bitmap (a bitmap is selected into one context at a time).
struct CopyContexts {
  DrawingContext dst, src;
  PlatHandle srcDC = 0;
  bool open(const uint32_t* dw, const uint32_t* sw) {
    dst = acquireDrawingContext(dw);
    if (!dst.dc) return false;
    if (sw[GW_BITMAP] && sw[GW_BITMAP] == dw[GW_BITMAP] && !dw[GW_WINDOW]) {
      srcDC = dst.dc;
      return true;
    }
    src = acquireDrawingContext(sw);
    srcDC = src.dc;
    return srcDC != 0;
  }
  ~CopyContexts() {
    releaseDrawingContext(src);
    releaseDrawingContext(dst);
  }
};

}  // namespace

ZUB_NATIVE("zub/fx/Graphics", "copyGraphics", "(Lzub/fx/Graphics;IIIIII)V", graphicsCopyGraphics)
Var* graphicsCopyGraphics(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  const uint32_t* sw = graphicsUsable(args[1]);
  if (!sw) return done(result);
  int32_t x = int32_t(args[2]), y = int32_t(args[3]), width = int32_t(args[4]), height = int32_t(args[5]);
  int32_t dx = int32_t(args[6]), dy = int32_t(args[7]);
  int op = int32_t(w[GW_DRAW_OP]);
  CopyContexts c;
  if (!c.open(w, sw)) return done(result);
  platBitBlt(c.dst.dc, dx, dy, width, height, c.srcDC, x, y, copyRop(op));
  if (op == DRAW_XOR) platPatBlt(c.dst.dc, dx, dy, width, height, PLAT_DSTINVERT);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "scaleGraphics", "(Lzub/fx/Graphics;Lzub/fx/Rect;Lzub/fx/Rect;)Z", graphicsScaleGraphics)
Var* graphicsScaleGraphics(Var* result, Var* args) {
  *result = 0;  // false in every case
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return result;
  const uint32_t* sw = graphicsUsable(args[1]);
  FxRect s, d;
  if (!sw || !fxReadRect(args[2], &s) || !fxReadRect(args[3], &d)) return result;
  CopyContexts c;
  if (c.open(w, sw))
    platStretchBlt(c.dst.dc, d.x, d.y, d.width, d.height, c.srcDC, s.x, s.y, s.width, s.height, PLAT_SRCCOPY);
  return result;
}
