// The object table of the graphics device: stock objects, pens, brushes,
// regions, bitmaps in their own pixel formats, device contexts and what is
// selected into them.
#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

#include "platform/linux/gfx_internal.h"

// Allocated with new and never freed, so the lock stays usable while static destructors run at
// exit. It is recursive, so a public call holding it can call other functions that take it again.
std::recursive_mutex& gfxLock = *new std::recursive_mutex;

namespace {

// Every live object, keyed by its handle. The map is also never destroyed. Pointers to its
// elements stay valid when other handles are added, because unordered_map keeps element addresses
// on insert and rehash. So a GfxDC* or GfxObject* taken earlier under the lock survives
// gfxAddLocked, but not the erasing of its own handle.
std::unordered_map<PlatHandle, GfxObject>& objects = *new std::unordered_map<PlatHandle, GfxObject>;
// Handles of the graphics device start high so that they never look like
// window handles in a debugger; 0 is never used.
PlatHandle g_nextHandle = 0x10000;
// Handles of the stock objects, indexed by the PLAT_* stock ids that platGetStockObject accepts.
// An entry is 0 until makeStockLocked or stockFontLocked creates it.
PlatHandle g_stock[14] = {};
// The shared 1x1 bitmap that newDCLocked selects into each new memory context.
PlatHandle g_defaultBitmap = 0;

// The system font, made when first asked for: matching it starts the font
// library, which costs more than the rest of a small program's start-up
// (a window class's white brush must not pay for it).
PlatHandle stockFontLocked() {
  // Created on first demand from a default PlatLogFont and then reused. platGetStockObject and
  // newDCLocked are the two callers.
  if (!g_stock[PLAT_SYSTEM_FONT]) {
    GfxObject f;
    f.type = PLAT_OBJ_FONT;
    f.stock = true;
    f.font = gfxCreateFont(PlatLogFont{});
    g_stock[PLAT_SYSTEM_FONT] = gfxAddLocked(std::move(f));
  }
  return g_stock[PLAT_SYSTEM_FONT];
}

void makeStockLocked() {
  // The white brush doubles as the "already made" flag for the whole set, since it is made first.
  // The font is deliberately not part of this set.
  if (g_stock[PLAT_WHITE_BRUSH]) return;
  auto brush = [](PlatColor c, bool null) {
    GfxObject o;
    o.type = PLAT_OBJ_BRUSH;
    o.brush = GfxBrush{null, c};
    o.stock = true;
    return gfxAddLocked(std::move(o));
  };
  auto pen = [](int style, PlatColor c) {
    GfxObject o;
    o.type = PLAT_OBJ_PEN;
    o.pen = GfxPen{style, 1, c};
    o.stock = true;
    return gfxAddLocked(std::move(o));
  };
  g_stock[PLAT_WHITE_BRUSH] = brush(0xFFFFFF, false);
  g_stock[PLAT_LTGRAY_BRUSH] = brush(0xC0C0C0, false);
  g_stock[PLAT_GRAY_BRUSH] = brush(0x808080, false);
  g_stock[PLAT_DKGRAY_BRUSH] = brush(0x404040, false);
  g_stock[PLAT_BLACK_BRUSH] = brush(0, false);
  g_stock[PLAT_NULL_BRUSH] = brush(0, true);
  g_stock[PLAT_WHITE_PEN] = pen(PLAT_PS_SOLID, 0xFFFFFF);
  g_stock[PLAT_BLACK_PEN] = pen(PLAT_PS_SOLID, 0);
  g_stock[PLAT_NULL_PEN] = pen(PLAT_PS_NULL, 0);
  // The 1x1 bitmap a new memory context starts with.
  GfxObject b;
  b.type = PLAT_OBJ_BITMAP;
  b.stock = true;
  b.bitmap = std::make_unique<GfxBitmap>();
  b.bitmap->info.width = b.bitmap->info.height = 1;
  b.bitmap->bytesPerLine = 4;
  gfxSurfaceInit(&b.bitmap->surface, 1, 1);
  g_defaultBitmap = gfxAddLocked(std::move(b));
}

// Bytes per row, rounded up to a whole 32-bit word. Example: width 3 at 24 bits gives 72 bits,
// (72+31)>>5 = 3 words = 12 bytes. Width 10 at 1 bit gives (10+31)>>5 = 1 word = 4 bytes. The
// int64 product keeps width*bits from overflowing.
int bytesPerLineOf(int width, int bits) { return int(((int64_t(width) * bits + 31) >> 5) * 4); }

// Converts between a bitmap's own bytes and its 32-bit working surface.
uint32_t maskShift(uint32_t m) { return m ? __builtin_ctz(m) : 0; }
// Channel width in bits. This assumes the mask is one contiguous run.
uint32_t maskBits(uint32_t m) { return m ? __builtin_popcount(m) : 0; }
// Scales a channel of `bits` width to 8 bits by repeating its top bits. Example: a 5-bit value
// 0x1F gives 0xF8, then OR 0xF8>>5 = 0xFF. A 5-bit 0x10 gives 0x80 | 0x04 = 0x84. Channels wider
// than 8 bits just keep their top 8.
uint32_t expand(uint32_t v, uint32_t bits) {  // to 8 bits, replicating high bits
  if (bits == 0) return 0;
  if (bits >= 8) return v >> (bits - 8);
  uint32_t r = v << (8 - bits);
  for (uint32_t have = bits; have < 8; have += bits) r |= r >> bits;
  return r & 255;
}

void masksOf(const GfxBitmap& b, uint32_t m[3]) {
  // Explicit masks only come with BI_BITFIELDS. Otherwise 16-bit pixels are 5-5-5 and 32-bit
  // pixels are 8-8-8. Palette and 24-bit paths never read the masks.
  if (b.info.compression == PLAT_BI_BITFIELDS) {
    std::memcpy(m, b.info.masks, sizeof b.info.masks);
  } else if (b.info.bitsPerPixel == 16) {
    m[0] = 0x7C00, m[1] = 0x03E0, m[2] = 0x001F;
  } else {
    m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF;
  }
}

uint8_t* rowBytes(GfxBitmap* b, int y) {
  int h = b->info.height < 0 ? -b->info.height : b->info.height;
  int line = b->info.height < 0 ? y : h - 1 - y;  // positive height: rows bottom-up
  return b->bytes.data() + size_t(line) * size_t(b->bytesPerLine);
}

// A bitmap whose surface is its own bytes: 32 bits, top-down, standard masks.
bool isDirect(const GfxBitmap& b) {
  // Only then can the surface alias the bytes without conversion. A bottom-up 32-bit bitmap still
  // goes through load and store, which flip its rows.
  if (b.info.bitsPerPixel != 32 || b.info.height > 0) return false;
  if (b.info.compression != PLAT_BI_BITFIELDS) return true;
  return b.info.masks[0] == 0xFF0000 && b.info.masks[1] == 0xFF00 && b.info.masks[2] == 0xFF;
}

}  // namespace

void gfxBitmapLoad(GfxBitmap* b) {
  // Compatible and stock bitmaps have only their surface and need no conversion. Direct DIBs
  // already share their bytes with the surface.
  if (!b->isDib || isDirect(*b)) return;
  int w = b->surface.width, h = b->surface.height, bits = b->info.bitsPerPixel;
  uint32_t m[3];
  masksOf(*b, m);
  for (int y = 0; y < h; y++) {
    const uint8_t* src = rowBytes(b, y);
    uint32_t* dst = b->surface.row(y);
    for (int x = 0; x < w; x++) {
      uint32_t p;
      // Palette pixels are packed from the most significant bit. Example: at 4 bits, x=3 has
      // perByte 2, shift (2-1-1)*4 = 0, so it is the low nibble of byte 1. An index beyond the
      // palette reads as black.
      if (bits <= 8) {
        int perByte = 8 / bits;
        uint32_t idx = src[x / perByte] >> ((perByte - 1 - x % perByte) * bits) & ((1u << bits) - 1);
        p = idx < b->info.colors.size() ? b->info.colors[idx] : 0;
      } else if (bits == 24) {
        // 24-bit pixels are stored blue, green, red, which is the byte order of the surface word.
        p = src[x * 3] | src[x * 3 + 1] << 8 | src[x * 3 + 2] << 16;
      } else {
        uint32_t v = bits == 16 ? uint32_t(src[x * 2] | src[x * 2 + 1] << 8)
                                : uint32_t(src[x * 4] | src[x * 4 + 1] << 8 | src[x * 4 + 2] << 16 |
                                           uint32_t(src[x * 4 + 3]) << 24);
        p = expand((v & m[0]) >> maskShift(m[0]), maskBits(m[0])) << 16 |
            expand((v & m[1]) >> maskShift(m[1]), maskBits(m[1])) << 8 |
            expand((v & m[2]) >> maskShift(m[2]), maskBits(m[2]));
      }
      // Every loaded pixel is made opaque, whatever the source held in its top byte.
      dst[x] = 0xFF000000u | (p & 0xFFFFFF);
    }
  }
}

// The reverse of gfxBitmapLoad, written after a primitive has drawn into the working surface. It
// must follow the matching load, or it overwrites the bytes with a stale surface.
void gfxBitmapStore(GfxBitmap* b) {
  if (!b->isDib || isDirect(*b)) return;
  int w = b->surface.width, h = b->surface.height, bits = b->info.bitsPerPixel;
  uint32_t m[3];
  masksOf(*b, m);
  // Per-call cache, so each distinct colour searches the palette once.
  std::unordered_map<uint32_t, uint32_t> nearest;  // colour -> palette index
  auto indexOf = [&](uint32_t rgb) -> uint32_t {
    auto it = nearest.find(rgb);
    if (it != nearest.end()) return it->second;
    uint32_t best = 0;
    long bestD = LONG_MAX;
    for (size_t i = 0; i < b->info.colors.size(); i++) {
      uint32_t c = b->info.colors[i];
      long dr = long(c >> 16 & 255) - long(rgb >> 16 & 255), dg = long(c >> 8 & 255) - long(rgb >> 8 & 255),
           db = long(c & 255) - long(rgb & 255);
      long d = dr * dr + dg * dg + db * db;
      // Nearest colour by squared RGB distance. The strict < keeps the lowest index on ties. An
      // empty palette leaves index 0.
      if (d < bestD) bestD = d, best = uint32_t(i);
    }
    nearest.emplace(rgb, best);
    return best;
  };
  auto pack = [&](uint32_t v, uint32_t mask) {
    uint32_t n = maskBits(mask);
    // Cuts an 8-bit channel down to the mask's width, or shifts it up when the mask is wider. Then
    // it places the result at the mask's position. Example: 0xFF into mask 0x7C00 gives 0x1F <<
    // 10.
    uint32_t part = n >= 8 ? v << (n - 8) : v >> (8 - n);
    return (part << maskShift(mask)) & mask;
  };
  for (int y = 0; y < h; y++) {
    uint8_t* dst = rowBytes(b, y);
    const uint32_t* src = b->surface.row(y);
    for (int x = 0; x < w; x++) {
      uint32_t p = src[x] & 0xFFFFFF;
      if (bits <= 8) {
        int perByte = 8 / bits, shift = (perByte - 1 - x % perByte) * bits;
        uint8_t& byte = dst[x / perByte];
        // Clears only this pixel's bits, so neighbours sharing the byte keep their indices.
        byte = uint8_t((byte & ~(((1u << bits) - 1) << shift)) | indexOf(p) << shift);
      } else if (bits == 24) {
        dst[x * 3] = uint8_t(p), dst[x * 3 + 1] = uint8_t(p >> 8), dst[x * 3 + 2] = uint8_t(p >> 16);
      } else {
        uint32_t v = pack(p >> 16 & 255, m[0]) | pack(p >> 8 & 255, m[1]) | pack(p & 255, m[2]);
        if (bits == 16) {
          dst[x * 2] = uint8_t(v), dst[x * 2 + 1] = uint8_t(v >> 8);
        } else {
          // Bits that no colour mask covers take the surface pixel's own top byte.
          v |= uint32_t(src[x]) & 0xFF000000u & ~(m[0] | m[1] | m[2]);
          std::memcpy(dst + x * 4, &v, 4);
        }
      }
    }
  }
}

PlatHandle gfxAddLocked(GfxObject&& obj) {
  // Hands out handles upward from 0x10000, wrapping back there before 0x7FFFFFFF. Values still in
  // the table are skipped, so a long-lived object is never shadowed.
  for (;;) {
    PlatHandle h = g_nextHandle++;
    if (g_nextHandle == 0 || g_nextHandle >= 0x7FFFFFFF) g_nextHandle = 0x10000;
    if (!objects.count(h)) {
      objects.emplace(h, std::move(obj));
      return h;
    }
  }
}

GfxObject* gfxObjectLocked(PlatHandle h, int type) {
  // Every lookup first makes sure the stock objects exist, so stock handles are valid before
  // anything else has run. Type 0 matches any kind.
  makeStockLocked();
  auto it = objects.find(h);
  if (it == objects.end()) return nullptr;
  if (type != 0 && it->second.type != type) return nullptr;
  return &it->second;
}

GfxDC* gfxDCLocked(PlatHandle dc) {
  GfxObject* o = gfxObjectLocked(dc, 0);
  // Window contexts and memory contexts are both accepted. The GfxDC lives in its own allocation,
  // so the pointer survives until platDeleteDC erases the handle.
  return o && (o->type == PLAT_OBJ_DC || o->type == PLAT_OBJ_MEMDC) ? o->dc.get() : nullptr;
}

namespace {

GfxBitmap* selectedBitmapLocked(GfxDC* dc) {
  // Null when the selected handle no longer names a bitmap.
  GfxObject* o = gfxObjectLocked(dc->bitmap, PLAT_OBJ_BITMAP);
  return o ? o->bitmap.get() : nullptr;
}

}  // namespace

// The surface, its drawable area and the offset of logical coordinates.
static bool surfaceOfLocked(GfxDC* dc, GfxSurface** surface, PlatRect* area, GfxRegion* visible, bool* hasVisible) {
  *hasVisible = false;
  // A memory context draws on its selected bitmap's whole surface and has no visible region. A
  // window context instead gets the back buffer, its client rectangle and visible region from the
  // window manager. It also keeps the back buffer in dc->windowSurface until gfxDoneLocked
  // releases it.
  if (dc->memory) {
    GfxBitmap* b = selectedBitmapLocked(dc);
    if (!b || !b->surface.pixels) return false;
    *surface = &b->surface;
    *area = PlatRect{0, 0, b->surface.width, b->surface.height};
    return true;
  }
  PlatRect client;
  if (!wmWindowSurface(dc->window, dc->wholeWindow, &dc->windowSurface, &client, visible)) return false;
  *surface = dc->windowSurface.get();
  *area = client;
  *hasVisible = true;
  return true;
}

bool gfxTargetLocked(GfxDC* dc, GfxTarget* t, int* ox, int* oy) {
  GfxSurface* s;
  PlatRect area;
  GfxRegion visible;
  bool hasVisible;
  if (!surfaceOfLocked(dc, &s, &area, &visible, &hasVisible)) return false;
  // Converts a non-32-bit bitmap into its working surface before anything reads or draws it. Each
  // call must be followed by gfxDoneLocked, even when this returns false, as drawOn does.
  if (dc->memory) gfxBitmapLoad(selectedBitmapLocked(dc));
  PlatRect within;
  platIntersectRect(&within, area, PlatRect{0, 0, s->width, s->height});
  GfxRegion clip = gfxRegionRect(within);
  if (hasVisible) clip = gfxRegionCombine(clip, visible, PLAT_RGN_AND);
  auto intersectClient = [&](GfxRegion r) {  // client-relative region to device coordinates
    gfxRegionOffset(&r, area.left, area.top);
    clip = gfxRegionCombine(clip, r, PLAT_RGN_AND);
  };
  if (dc->hasPaintRegion) intersectClient(dc->paintRegion);
  if (dc->hasClip) intersectClient(dc->clip);
  t->surface = s;
  t->clip = std::move(clip.rects);
  t->clipBox = gfxRegionBox(GfxRegion{t->clip});
  t->rop2 = dc->rop2;
  *ox = area.left + dc->org.x;
  *oy = area.top + dc->org.y;
  // False when the intersections leave nothing, so primitives can skip drawing.
  return !t->clip.empty();
}

// Same surface and offset as the target, but unclipped. Blit sources read pixels the clip would
// hide.
GfxSurface* gfxSourceLocked(GfxDC* dc, int* ox, int* oy) {
  GfxSurface* s;
  PlatRect area;
  GfxRegion visible;
  bool hasVisible;
  if (!surfaceOfLocked(dc, &s, &area, &visible, &hasVisible)) return nullptr;
  if (dc->memory) gfxBitmapLoad(selectedBitmapLocked(dc));
  *ox = area.left + dc->org.x;
  *oy = area.top + dc->org.y;
  return s;
}

void gfxDoneLocked(GfxDC* dc) {
  // Writes the drawn pixels back into the bitmap's own format. Releasing the shared back buffer
  // ends the window surface's hold from surfaceOfLocked.
  if (dc->memory) {
    if (GfxBitmap* b = selectedBitmapLocked(dc)) gfxBitmapStore(b);
  }
  dc->windowSurface.reset();
}

// ---- Public calls.

PlatHandle platGetStockObject(int which) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  makeStockLocked();
  // Unknown ids give 0. The system font is made only when asked for.
  if (which < 0 || which > PLAT_SYSTEM_FONT) return 0;
  if (which == PLAT_SYSTEM_FONT) return stockFontLocked();
  return g_stock[which];
}

PlatHandle platCreatePen(int style, int width, PlatColor color) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject o;
  o.type = PLAT_OBJ_PEN;
  // Any style other than dash, dot or null draws as solid.
  if (style != PLAT_PS_DASH && style != PLAT_PS_DOT && style != PLAT_PS_NULL) style = PLAT_PS_SOLID;
  // Widths beyond twice the largest surface cover every surface anyway.
  width = std::clamp(width, 1, 2 * PLAT_MAX_SURFACE_SIDE);
  // The top byte of the colour is dropped, so only RGB is kept.
  o.pen = GfxPen{style, width, color & 0xFFFFFF};
  return gfxAddLocked(std::move(o));
}

PlatHandle platCreateSolidBrush(PlatColor color) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject o;
  o.type = PLAT_OBJ_BRUSH;
  o.brush = GfxBrush{false, color & 0xFFFFFF};
  return gfxAddLocked(std::move(o));
}

PlatHandle platCreateRectRgn(int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject o;
  o.type = PLAT_OBJ_REGION;
  // Corners are sorted, so a rectangle given backwards still covers the same area.
  o.region = gfxRegionRect(PlatRect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                                    std::max(top, bottom)});
  return gfxAddLocked(std::move(o));
}

int platCombineRgn(PlatHandle dest, PlatHandle a, PlatHandle b, int op) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* d = gfxObjectLocked(dest, PLAT_OBJ_REGION);
  GfxObject* ra = gfxObjectLocked(a, PLAT_OBJ_REGION);
  // A copy reads only a, so b need not be a region.
  GfxObject* rb = op == PLAT_RGN_COPY ? ra : gfxObjectLocked(b, PLAT_OBJ_REGION);
  // Ops outside the AND..COPY id range are refused before anything is combined.
  if (!d || !ra || !rb || op < PLAT_RGN_AND || op > PLAT_RGN_COPY) return PLAT_REGION_ERROR;
  d->region = gfxRegionCombine(ra->region, rb->region, op);
  return gfxRegionKind(d->region);
}

int platOffsetRgn(PlatHandle rgn, int dx, int dy) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* r = gfxObjectLocked(rgn, PLAT_OBJ_REGION);
  if (!r) return PLAT_REGION_ERROR;
  gfxRegionOffset(&r->region, dx, dy);
  return gfxRegionKind(r->region);
}

std::vector<PlatRect> platGetRegionRects(PlatHandle rgn) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* r = gfxObjectLocked(rgn, PLAT_OBJ_REGION);
  return r ? r->region.rects : std::vector<PlatRect>{};
}

int platGetRgnBox(PlatHandle rgn, PlatRect* box) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* r = gfxObjectLocked(rgn, PLAT_OBJ_REGION);
  if (!r) return PLAT_REGION_ERROR;
  *box = gfxRegionBox(r->region);
  return gfxRegionKind(r->region);
}

bool platPtInRegion(PlatHandle rgn, int x, int y) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* r = gfxObjectLocked(rgn, PLAT_OBJ_REGION);
  return r && gfxRegionContains(r->region, x, y);
}

uint32_t platGetRegionData(PlatHandle rgn, uint32_t bufferSize, uint8_t* buffer) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* r = gfxObjectLocked(rgn, PLAT_OBJ_REGION);
  if (!r) return 0;
  uint32_t count = uint32_t(r->region.rects.size());
  // Layout: a 32-byte header, then 16 bytes per rectangle. Three rectangles need 32 + 48 = 80
  // bytes. A null or short buffer gets only this size, with nothing written.
  uint32_t need = 32 + 16 * count;
  if (!buffer || bufferSize < need) return need;
  PlatRect box = gfxRegionBox(r->region);
  // Eight int32 values: header size, type 1, rectangle count, rectangle bytes, then the bounding
  // box.
  int32_t header[8] = {32, 1, int32_t(count), int32_t(16 * count), box.left, box.top, box.right, box.bottom};
  std::memcpy(buffer, header, 32);
  for (uint32_t i = 0; i < count; i++) {
    const PlatRect& c = r->region.rects[i];
    int32_t v[4] = {c.left, c.top, c.right, c.bottom};
    std::memcpy(buffer + 32 + 16 * i, v, 16);
  }
  return need;
}

PlatHandle platCreateDIBSection(const PlatBitmapInfo& info, void** bits) {
  if (bits) *bits = nullptr;
  // Height magnitude, whichever way the rows run. A negative height whose negation does not fit in
  // int becomes 0 and is refused below.
  int w = info.width, h = info.height < 0 ? -int64_t(info.height) > INT_MAX ? 0 : -info.height : info.height;
  int bpp = info.bitsPerPixel;
  if (w <= 0 || h <= 0 || w > PLAT_MAX_SURFACE_SIDE || h > PLAT_MAX_SURFACE_SIDE) return 0;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
  if (info.compression != PLAT_BI_RGB && !(info.compression == PLAT_BI_BITFIELDS && (bpp == 16 || bpp == 32)))
    return 0;
  // A palette longer than 2^bpp entries is refused.
  if (bpp <= 8 && info.colors.size() > (size_t(1) << bpp)) return 0;
  // Every mask must be nonzero, and 16-bit masks must fit in 16 bits.
  if (info.compression == PLAT_BI_BITFIELDS)
    for (uint32_t m : info.masks)
      if (m == 0 || (bpp == 16 && m > 0xFFFF)) return 0;
  auto b = std::make_unique<GfxBitmap>();
  b->info = info;
  // Keeps the caller's row direction with the checked magnitude.
  b->info.height = info.height < 0 ? -h : h;
  b->isDib = true;
  b->bytesPerLine = bytesPerLineOf(w, bpp);
  b->bytes.assign(size_t(b->bytesPerLine) * size_t(h), 0);
  // Direct bitmaps draw straight into the bytes the caller sees. Others get a separate 32-bit
  // working surface, converted on each draw.
  if (isDirect(*b)) {
    b->surface.pixels = reinterpret_cast<uint32_t*>(b->bytes.data());
    b->surface.width = w, b->surface.height = h, b->surface.stride = size_t(w);
  } else if (!gfxSurfaceInit(&b->surface, w, h)) {
    return 0;
  }
  // The caller writes pixels in the bitmap's own format. gfxBitmapLoad reads them before the next
  // draw.
  if (bits) *bits = b->bytes.data();
  // The lock is taken only for the insertion; building the bitmap touches no shared state.
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject o;
  o.type = PLAT_OBJ_BITMAP;
  o.bitmap = std::move(b);
  return gfxAddLocked(std::move(o));
}

PlatHandle platCreateCompatibleBitmap(PlatHandle, int width, int height) {
  auto b = std::make_unique<GfxBitmap>();
  if (!gfxSurfaceInit(&b->surface, width, height)) return 0;
  // Starts as opaque black, unlike gfxSurfaceInit's cleared surface.
  std::fill(b->surface.own.begin(), b->surface.own.end(), 0xFF000000u);
  // Described as 32-bit top-down, but isDib stays false, so load and store leave it alone.
  b->info.width = width, b->info.height = -height, b->info.bitsPerPixel = 32;
  b->bytesPerLine = width * 4;
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject o;
  o.type = PLAT_OBJ_BITMAP;
  o.bitmap = std::move(b);
  return gfxAddLocked(std::move(o));
}

bool platGetBitmapDesc(PlatHandle bitmap, PlatBitmapDesc* out) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* o = gfxObjectLocked(bitmap, PLAT_OBJ_BITMAP);
  if (!o) return false;
  GfxBitmap* b = o->bitmap.get();
  out->width = b->surface.width, out->height = b->surface.height;
  out->bitsPerPixel = b->info.bitsPerPixel, out->bytesPerLine = b->bytesPerLine;
  // For DIBs this is the caller-visible bytes in their own format; otherwise it is the 32-bit
  // surface.
  out->bits = b->isDib ? static_cast<void*>(b->bytes.data()) : static_cast<void*>(b->surface.pixels);
  return true;
}

PlatHandle platCreateFontIndirect(const PlatLogFont& lf) {
  // The font is made outside the lock, which is held only to add the handle.
  auto f = gfxCreateFont(lf);
  if (!f) return 0;
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject o;
  o.type = PLAT_OBJ_FONT;
  o.font = std::move(f);
  return gfxAddLocked(std::move(o));
}

bool platDeleteObject(PlatHandle obj) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* o = gfxObjectLocked(obj, 0);
  // Contexts are removed only by platDeleteDC.
  if (!o || o->type == PLAT_OBJ_DC || o->type == PLAT_OBJ_MEMDC) return false;
  // Stock objects report success but stay in the table.
  if (o->stock) return true;
  // A bitmap still selected into a memory context is refused.
  if (o->type == PLAT_OBJ_BITMAP && o->bitmap->selectedIn > 0) return false;
  // A pen, brush or font still selected stays usable by the context: the
  // host refuses too.
  if (o->selected > 0) return false;
  objects.erase(obj);
  return true;
}

int platGetObjectType(PlatHandle obj) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* o = gfxObjectLocked(obj, 0);
  return o ? o->type : 0;
}

static PlatHandle newDCLocked(bool memory, PlatHandle window) {
  // Must run before the stock handles below are read and dereferenced.
  makeStockLocked();
  GfxObject o;
  o.type = memory ? PLAT_OBJ_MEMDC : PLAT_OBJ_DC;
  o.dc = std::make_unique<GfxDC>();
  o.dc->memory = memory;
  o.dc->window = window;
  o.dc->pen = g_stock[PLAT_BLACK_PEN];
  o.dc->brush = g_stock[PLAT_WHITE_BRUSH];
  o.dc->font = stockFontLocked();
  // Each new context holds one selection count on its pen, brush and font. platDeleteDC and
  // platSelectObject give these back.
  for (PlatHandle h : {o.dc->pen, o.dc->brush, o.dc->font}) gfxObjectLocked(h, 0)->selected++;
  if (memory) {
    o.dc->bitmap = g_defaultBitmap;
    gfxObjectLocked(g_defaultBitmap, PLAT_OBJ_BITMAP)->bitmap->selectedIn++;
  }
  return gfxAddLocked(std::move(o));
}

// The paint region is copied in client coordinates and is later shifted by gfxTargetLocked.
PlatHandle gfxNewWindowDC(PlatHandle window, const GfxRegion* paintRegion) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  PlatHandle h = newDCLocked(false, window);
  if (paintRegion) {
    GfxDC* dc = gfxDCLocked(h);
    dc->hasPaintRegion = true;
    dc->paintRegion = *paintRegion;
  }
  return h;
}

PlatHandle platCreateCompatibleDC(PlatHandle) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  return newDCLocked(true, 0);
}

bool platDeleteDC(PlatHandle dc) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return false;
  // Only counts are dropped, stock objects included. The selected objects themselves stay in the
  // table.
  if (GfxObject* b = gfxObjectLocked(d->bitmap, PLAT_OBJ_BITMAP)) b->bitmap->selectedIn--;
  for (PlatHandle h : {d->pen, d->brush, d->font})
    if (GfxObject* o = gfxObjectLocked(h, 0)) o->selected--;
  objects.erase(dc);
  return true;
}

PlatHandle platSelectObject(PlatHandle dc, PlatHandle obj) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  GfxObject* o = gfxObjectLocked(obj, 0);
  if (!d || !o) return 0;
  PlatHandle old = 0;
  // Gives the old object's count back before taking one on the new one. Reselecting the current
  // pen therefore leaves its count unchanged.
  auto swapIn = [&](PlatHandle* slot) {
    old = *slot;
    if (GfxObject* prev = gfxObjectLocked(old, 0)) prev->selected--;
    o->selected++;
    *slot = obj;
  };
  switch (o->type) {
    case PLAT_OBJ_PEN: swapIn(&d->pen); break;
    case PLAT_OBJ_BRUSH: swapIn(&d->brush); break;
    case PLAT_OBJ_FONT: swapIn(&d->font); break;
    case PLAT_OBJ_BITMAP: {
      // Only memory contexts hold bitmaps, and a bitmap sits in one at a time.
      if (!d->memory) return 0;
      if (obj == d->bitmap) return obj;
      // A bitmap already in another context is refused. The stock 1x1 bitmap is the exception,
      // since every new memory context starts with it.
      if (o->bitmap->selectedIn > 0 && !o->stock) return 0;
      if (GfxObject* b = gfxObjectLocked(d->bitmap, PLAT_OBJ_BITMAP)) b->bitmap->selectedIn--;
      o->bitmap->selectedIn++;
      old = d->bitmap, d->bitmap = obj;
      break;
    }
    case PLAT_OBJ_REGION:
      d->hasClip = true;
      d->clip = o->region;
      // The region is copied and its selection count is untouched, so it may be deleted
      // afterwards. The result is the region kind, not a previous handle.
      return PlatHandle(gfxRegionKind(d->clip));
    default: return 0;
  }
  return old;
}

int platSelectClipRgn(PlatHandle dc, PlatHandle rgn) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return PLAT_REGION_ERROR;
  // A null region drops the clip altogether.
  if (rgn == 0) {
    d->hasClip = false;
    d->clip = GfxRegion{};
    return PLAT_SIMPLEREGION;
  }
  GfxObject* r = gfxObjectLocked(rgn, PLAT_OBJ_REGION);
  if (!r) return PLAT_REGION_ERROR;
  d->hasClip = true;
  d->clip = r->region;
  return gfxRegionKind(d->clip);
}

int platIntersectClipRect(PlatHandle dc, int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return PLAT_REGION_ERROR;
  // Logical coordinates: the clip region lives in device units of the context.
  PlatRect r{left + d->org.x, top + d->org.y, right + d->org.x, bottom + d->org.y};
  GfxRegion add = gfxRegionRect(r);
  if (d->hasClip) {
    // Each call can only narrow an existing clip.
    d->clip = gfxRegionCombine(d->clip, add, PLAT_RGN_AND);
  } else {
    d->hasClip = true;
    d->clip = add;
  }
  return gfxRegionKind(d->clip);
}

int platGetClipBox(PlatHandle dc, PlatRect* box) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return PLAT_REGION_ERROR;
  GfxTarget t;
  int ox, oy;
  // Builds and finishes a full target only to measure it. For a memory context this loads and
  // stores its bitmap.
  bool any = gfxTargetLocked(d, &t, &ox, &oy);
  gfxDoneLocked(d);
  if (!any) {
    *box = PlatRect{};
    return PLAT_NULLREGION;
  }
  *box = PlatRect{t.clipBox.left - ox, t.clipBox.top - oy, t.clipBox.right - ox, t.clipBox.bottom - oy};
  // A single rectangle counts as simple, any more as complex.
  return t.clip.size() == 1 ? PLAT_SIMPLEREGION : PLAT_COMPLEXREGION;
}

int platSetROP2(PlatHandle dc, int mode) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  // Modes outside the BLACK..WHITE id range are refused with 0.
  if (!d || mode < PLAT_R2_BLACK || mode > PLAT_R2_WHITE) return 0;
  int old = d->rop2;
  d->rop2 = mode;
  return old;
}

int platGetROP2(PlatHandle dc) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  return d ? d->rop2 : 0;
}

int platSetBkMode(PlatHandle dc, int mode) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d || (mode != PLAT_TRANSPARENT && mode != PLAT_OPAQUE)) return 0;
  int old = d->bkMode;
  d->bkMode = mode;
  return old;
}

PlatColor platSetBkColor(PlatHandle dc, PlatColor c) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  // 0xFFFFFFFF is returned when the handle is not a context.
  if (!d) return 0xFFFFFFFF;
  PlatColor old = d->bkColor;
  d->bkColor = c & 0xFFFFFF;
  return old;
}

PlatColor platSetTextColor(PlatHandle dc, PlatColor c) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return 0xFFFFFFFF;
  PlatColor old = d->textColor;
  d->textColor = c & 0xFFFFFF;
  return old;
}

// Only the alternate and winding fill rules are accepted; anything else returns 0.
int platSetPolyFillMode(PlatHandle dc, int mode) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d || (mode != PLAT_ALTERNATE && mode != PLAT_WINDING)) return 0;
  int old = d->fillMode;
  d->fillMode = mode;
  return old;
}

bool platSetViewportOrgEx(PlatHandle dc, int x, int y, PlatPoint* old) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return false;
  if (old) *old = d->org;
  // The new origin applies to every later primitive's offset and to later platIntersectClipRect
  // rectangles. It does not move a clip already stored.
  d->org = PlatPoint{x, y};
  return true;
}
