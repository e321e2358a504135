// Block transfers: BitBlt, StretchBlt and PatBlt with ternary raster
// operations, transparent and alpha blits. The source rectangle is read into
// a scratch copy first, so source and destination may overlap.
#include <algorithm>
#include <cstring>

#include "platform/linux/gfx_internal.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

bool usesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// The pixels of the source rectangle [sx, sx + sw) x [sy, sy + sh) (device
// coordinates of the source surface), scaled to w x h by nearest sample and
// mirrored for negative sizes; valid marks the pixels that came from inside
// the source surface.
struct Scratch {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  std::vector<uint8_t> valid;
};

bool readSource(const GfxSurface& s, long long sx, long long sy, long long sw, long long sh, int w, int h, Scratch* out) {
  out->w = w, out->h = h;
  out->px.assign(size_t(w) * size_t(h), 0);
  out->valid.assign(size_t(w) * size_t(h), 0);
  if (sw == 0 || sh == 0) return false;
  std::vector<int> colX(static_cast<size_t>(w));
  for (int x = 0; x < w; x++) {
    // Sample at the centre of each destination pixel.
    long long v = sw > 0 ? sx + ((2LL * x + 1) * sw) / (2LL * w) : sx - 1 + ((2LL * x + 1) * sw) / (2LL * w);
    colX[size_t(x)] = (v >= 0 && v < s.width) ? int(v) : -1;
  }
  for (int y = 0; y < h; y++) {
    long long v = sh > 0 ? sy + ((2LL * y + 1) * sh) / (2LL * h) : sy - 1 + ((2LL * y + 1) * sh) / (2LL * h);
    if (v < 0 || v >= s.height) continue;
    const uint32_t* row = s.row(int(v));
    uint32_t* o = &out->px[size_t(y) * size_t(w)];
    uint8_t* ok = &out->valid[size_t(y) * size_t(w)];
    if (sw == w && colX[0] >= 0 && colX[size_t(w - 1)] >= 0) {  // unscaled: one copy
      std::memcpy(o, row + colX[0], size_t(w) * 4);
      std::memset(ok, 1, size_t(w));
      continue;
    }
    for (int x = 0; x < w; x++)
      if (colX[size_t(x)] >= 0) o[x] = row[colX[size_t(x)]], ok[x] = 1;
  }
  return true;
}

// Walks the destination rectangle clipped by the target, calling
// body(destRow, x0, x1, scratchRow offset) per clipped run.
template <typename F>
void eachRun(const GfxTarget& t, int dx, int dy, int w, int h, F body) {
  for (const PlatRect& c : t.clip) {
    PlatRect r;
    if (!platIntersectRect(&r, c, PlatRect{dx, dy, int(std::min<long long>((long long)dx + w, INT32_MAX)),
                                           int(std::min<long long>((long long)dy + h, INT32_MAX))}))
      continue;
    for (int y = r.top; y < r.bottom; y++) body(t.surface->row(y), r.left, r.right, y - dy, dx);
  }
}

struct Blit {
  GfxDC* dst = nullptr;
  GfxTarget t;
  int ox = 0, oy = 0;
  uint32_t pattern = 0xFF000000u;
};

bool beginDest(PlatHandle dc, Blit* b) {
  b->dst = gfxDCLocked(dc);
  if (!b->dst) return false;
  if (GfxObject* br = gfxObjectLocked(b->dst->brush, PLAT_OBJ_BRUSH))
    b->pattern = br->brush.null ? 0xFF000000u : gfxPixelOf(br->brush.color);
  return true;
}

// Destination extents in device coordinates, clamped to a sane size.
bool destRect(const Blit& b, int x, int y, int w, int h, int* dx, int* dy, int* dw, int* dh) {
  long long X = (long long)x + b.ox, Y = (long long)y + b.oy, W = w, H = h;
  if (W < 0) X += W, W = -W;
  if (H < 0) Y += H, H = -H;
  // Only the part over the clip box matters; the rest is cut before scaling
  // by adjusting the source window in the callers, so refuse the absurd.
  if (W == 0 || H == 0 || W > 4LL * PLAT_MAX_SURFACE_SIDE || H > 4LL * PLAT_MAX_SURFACE_SIDE) return false;
  if (X < -(1LL << 30) || Y < -(1LL << 30) || X > (1LL << 30) || Y > (1LL << 30)) return false;
  *dx = int(X), *dy = int(Y), *dw = int(W), *dh = int(H);
  return true;
}

bool stretch(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw, int sh,
             uint32_t rop, bool scaled) {
  Guard g(gfxLock);
  Blit b;
  if (!beginDest(dst, &b)) return false;
  uint8_t code = uint8_t(rop >> 16);
  bool needSource = usesSource(code);
  GfxDC* s = needSource ? gfxDCLocked(src) : nullptr;
  if (needSource && !s) return false;
  bool drew = gfxTargetLocked(b.dst, &b.t, &b.ox, &b.oy);
  int dx, dy, dw, dh;
  if (!drew || !destRect(b, x, y, w, h, &dx, &dy, &dw, &dh)) {
    gfxDoneLocked(b.dst);
    return drew;  // nothing visible is success; an absurd size too
  }
  // Mirroring: a negative destination size flips the source the other way.
  long long ssw = scaled ? sw : w, ssh = scaled ? sh : h, ssx = sx, ssy = sy;
  if (w < 0) ssx += ssw, ssw = -ssw;  // the flipped destination starts at the source's far edge
  if (h < 0) ssy += ssh, ssh = -ssh;
  Scratch sc;
  if (needSource) {
    int sox, soy;
    GfxSurface* ss = gfxSourceLocked(s, &sox, &soy);
    if (!ss) {
      gfxDoneLocked(b.dst);
      return false;
    }
    if (code == 0xCC && ssw == dw && ssh == dh && ss != b.t.surface) {
      // A plain copy between two surfaces: straight from row to row.
      long long offX = ssx + sox - dx, offY = ssy + soy - dy;  // source = destination + offset
      eachRun(b.t, dx, dy, dw, dh, [&](uint32_t* row, int x0, int x1, int sy2, int) {
        long long srcY = (long long)dy + sy2 + offY;
        if (srcY < 0 || srcY >= ss->height) return;
        long long a = std::max<long long>(x0, -offX), z = std::min<long long>(x1, ss->width - offX);
        if (a < z) std::memcpy(row + a, ss->row(int(srcY)) + (a + offX), size_t(z - a) * 4);
      });
      if (s != b.dst) gfxDoneLocked(s);
      gfxDoneLocked(b.dst);
      return true;
    }
    // A negative source size reads leftwards (upwards) from (sx, sy).
    readSource(*ss, ssx + sox, ssy + soy, ssw, ssh, dw, dh, &sc);
    if (s != b.dst) gfxDoneLocked(s);
  }
  eachRun(b.t, dx, dy, dw, dh, [&](uint32_t* row, int x0, int x1, int sy2, int dx0) {
    const uint32_t* sp = needSource ? &sc.px[size_t(sy2) * size_t(dw)] : nullptr;
    const uint8_t* ok = needSource ? &sc.valid[size_t(sy2) * size_t(dw)] : nullptr;
    if (code == 0xCC) {
      for (int X = x0; X < x1; X++)
        if (ok[X - dx0]) row[X] = sp[X - dx0] | 0xFF000000u;
      return;
    }
    if (code == 0xF0) {
      std::fill(row + x0, row + x1, b.pattern);
      return;
    }
    for (int X = x0; X < x1; X++) {
      if (needSource && !ok[X - dx0]) continue;
      row[X] = gfxRop3(code, b.pattern, needSource ? sp[X - dx0] : 0, row[X]);
    }
  });
  gfxDoneLocked(b.dst);
  return true;
}

}  // namespace

bool platBitBlt(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, uint32_t rop) {
  return stretch(dst, x, y, w, h, src, sx, sy, w, h, rop, false);
}

bool platStretchBlt(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw, int sh,
                    uint32_t rop) {
  return stretch(dst, x, y, w, h, src, sx, sy, sw, sh, rop, true);
}

bool platPatBlt(PlatHandle dc, int x, int y, int w, int h, uint32_t rop) {
  if (usesSource(uint8_t(rop >> 16))) return false;
  return stretch(dc, x, y, w, h, 0, 0, 0, w, h, rop, false);
}

namespace {

template <typename F>
bool blend(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw, int sh, F mix) {
  Guard g(gfxLock);
  Blit b;
  if (!beginDest(dst, &b) || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
  GfxDC* s = gfxDCLocked(src);
  if (!s) return false;
  bool drew = gfxTargetLocked(b.dst, &b.t, &b.ox, &b.oy);
  int dx, dy, dw, dh;
  if (!drew || !destRect(b, x, y, w, h, &dx, &dy, &dw, &dh)) {
    gfxDoneLocked(b.dst);
    return drew;
  }
  int sox, soy;
  GfxSurface* ss = gfxSourceLocked(s, &sox, &soy);
  if (!ss) {
    gfxDoneLocked(b.dst);
    return false;
  }
  Scratch sc;
  readSource(*ss, (long long)sx + sox, (long long)sy + soy, sw, sh, dw, dh, &sc);
  if (s != b.dst) gfxDoneLocked(s);
  eachRun(b.t, dx, dy, dw, dh, [&](uint32_t* row, int x0, int x1, int sy2, int dx0) {
    const uint32_t* sp = &sc.px[size_t(sy2) * size_t(dw)];
    const uint8_t* ok = &sc.valid[size_t(sy2) * size_t(dw)];
    for (int X = x0; X < x1; X++)
      if (ok[X - dx0]) row[X] = mix(sp[X - dx0], row[X]);
  });
  gfxDoneLocked(b.dst);
  return true;
}

}  // namespace

bool platTransparentBlt(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw, int sh,
                        PlatColor transparent) {
  uint32_t key = gfxPixelOf(transparent) & 0xFFFFFF;
  return blend(dst, x, y, w, h, src, sx, sy, sw, sh,
               [key](uint32_t s, uint32_t d) { return (s & 0xFFFFFF) == key ? d : s | 0xFF000000u; });
}

bool platAlphaBlend(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw, int sh,
                    uint8_t constAlpha, bool perPixel) {
  uint32_t ca = constAlpha;
  return blend(dst, x, y, w, h, src, sx, sy, sw, sh, [ca, perPixel](uint32_t s, uint32_t d) {
    // Source colours count as premultiplied by their alpha when perPixel.
    uint32_t sa = perPixel ? (s >> 24) : 255;
    uint32_t a = (sa * ca + 127) / 255;  // effective source alpha
    uint32_t out = 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8) {
      uint32_t sc = s >> sh & 255, dc = d >> sh & 255;
      uint32_t v = perPixel ? (sc * ca + 127) / 255 + (dc * (255 - a) + 127) / 255
                            : (sc * a + dc * (255 - a) + 127) / 255;
      out |= std::min<uint32_t>(v, 255) << sh;
    }
    return out;
  });
}
