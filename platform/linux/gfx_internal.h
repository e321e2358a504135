// Records shared by the parts of the graphics device: surfaces, regions, the
// object table (pens, brushes, fonts, bitmaps, regions, contexts) and the
// span writer every primitive draws through. One mutex, gfxLock, guards the
// object table; the public calls take it.
#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/graphics.h"

// A 32-bit surface: each pixel a little-endian 0xAARRGGBB word (bytes blue,
// green, red, alpha). Pixels owned elsewhere (a DIB section's bits) or here.
struct GfxSurface {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  size_t stride = 0;  // in pixels
  std::vector<uint32_t> own;
  uint32_t* row(int y) const { return pixels + size_t(y) * stride; }
};
// Makes a cleared surface; false for 0 or over PLAT_MAX_SURFACE_SIDE sides.
bool gfxSurfaceInit(GfxSurface* s, int width, int height);

// A region: disjoint rectangles sorted by top then left, in bands (rows of
// equal top and bottom), adjacent bands with equal spans merged.
struct GfxRegion {
  std::vector<PlatRect> rects;
};
GfxRegion gfxRegionRect(const PlatRect& r);
GfxRegion gfxRegionCombine(const GfxRegion& a, const GfxRegion& b, int op);
void gfxRegionOffset(GfxRegion* r, int dx, int dy);
PlatRect gfxRegionBox(const GfxRegion& r);
int gfxRegionKind(const GfxRegion& r);
bool gfxRegionContains(const GfxRegion& r, int x, int y);

// The host's colour word to a surface pixel (alpha 0xFF) and back.
inline uint32_t gfxPixelOf(PlatColor c) {
  return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
inline PlatColor gfxColorOf(uint32_t p) { return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16; }

// ROP2 of a pen pixel p onto a destination pixel d (colour bits only; the
// result is opaque).
uint32_t gfxRop2(int mode, uint32_t p, uint32_t d);
// A ternary raster operation (its 8-bit code) of pattern, source, destination.
uint32_t gfxRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d);

// Where a primitive draws: the surface, the clip rectangles (device
// coordinates, already within the surface) and the mix mode.
struct GfxTarget {
  GfxSurface* surface = nullptr;
  std::vector<PlatRect> clip;
  PlatRect clipBox;
  int rop2 = PLAT_R2_COPYPEN;
};
// Writes pixels x0 <= x < x1 of row y with the colour through the mix mode,
// clipped. Coordinates are device coordinates, any range.
void gfxSpan(const GfxTarget& t, int y, int x0, int x1, uint32_t color);
void gfxPixel(const GfxTarget& t, int x, int y, uint32_t color);
// The rectangle [left, right) x [top, bottom), clipped.
void gfxFillRect(const GfxTarget& t, const PlatRect& r, uint32_t color);
// Rows of a shape: for each row of [top, bottom) a sorted list of [x0, x1)
// spans. Shapes are built as these and then filled or outlined.
struct GfxSpans {
  int top = 0;
  std::vector<std::vector<std::pair<int, int>>> rows;
};
void gfxFillSpans(const GfxTarget& t, const GfxSpans& s, uint32_t color);
// The spans of a minus those of b (same coordinates).
GfxSpans gfxSpansMinus(const GfxSpans& a, const GfxSpans& b);
// The boundary pixels of a shape: those with a 4-neighbour outside.
GfxSpans gfxSpansOutline(const GfxSpans& s);

// Shapes (gfx_shapes.cpp), in device coordinates.
// Ellipse inside [l, r) x [t, b); only the rows in [rowLo, rowHi) are made
// (a shape far larger than the surface costs only its visible rows).
GfxSpans gfxEllipseSpans(int l, int t, int r, int b, int rowLo = INT32_MIN, int rowHi = INT32_MAX);
GfxSpans gfxRoundRectSpans(int l, int t, int r, int b, int ew, int eh, int rowLo = INT32_MIN, int rowHi = INT32_MAX);
// Polygon fill by the rule (alternate or winding), pixel (x, y) inside when
// the point (x, y) is; edges at the right and bottom are left out.
GfxSpans gfxPolygonSpans(const PlatPoint* pts, int n, int mode, const PlatRect& limit);
// Calls plot(x, y, i) for the points of the line from (x0, y0) to (x1, y1)
// whose index i lies where the line crosses box (grown by one pixel), the
// last point excluded (Bresenham; a tie steps the minor axis when the major
// one goes in the positive direction). Steps outside the box are skipped in
// one computation, so far-off end points cost nothing.
void gfxLinePoints(int x0, int y0, int x1, int y1, const PlatRect& box,
                   const std::function<void(int x, int y, long long i)>& plot);
GfxSpans gfxSpansUnion(const GfxSpans& a, const GfxSpans& b);
// The area a wide pen covers along a line: a band of that width with round
// ends.
GfxSpans gfxWideLineSpans(int x0, int y0, int x1, int y1, int width, const PlatRect& limit);

// The object table.
struct GfxPen {
  int style = PLAT_PS_SOLID, width = 1;
  PlatColor color = 0;
};
struct GfxBrush {
  bool null = false;
  PlatColor color = 0;
};
struct GfxFont;  // gfx_text.cpp
struct GfxBitmap {
  PlatBitmapInfo info;
  int bytesPerLine = 0;
  std::vector<uint8_t> bytes;  // the pixels in their own format (32 bits: the surface itself)
  GfxSurface surface;          // 32-bit pixels; for other depths a working copy
  bool isDib = false;
  int selectedIn = 0;          // contexts it is selected into
};
struct GfxDC {
  bool memory = false;
  PlatHandle window = 0;          // window contexts: the window
  std::shared_ptr<GfxSurface> windowSurface;  // held while a primitive draws into it
  bool wholeWindow = false;       // the frame too (the window manager's own drawing)
  bool hasPaintRegion = false;    // BeginPaint's context: only the update region (client coordinates)
  GfxRegion paintRegion;
  PlatHandle pen = 0, brush = 0, font = 0, bitmap = 0;
  bool hasClip = false;
  GfxRegion clip;  // logical coordinates relative to the bounds' origin
  int rop2 = PLAT_R2_COPYPEN, bkMode = PLAT_OPAQUE, fillMode = PLAT_ALTERNATE;
  PlatColor bkColor = 0xFFFFFF, textColor = 0;
  PlatPoint org, pos;  // viewport origin, current position
};
struct GfxObject {
  int type = 0;
  GfxPen pen;
  GfxBrush brush;
  std::shared_ptr<GfxFont> font;
  std::unique_ptr<GfxBitmap> bitmap;
  GfxRegion region;
  std::unique_ptr<GfxDC> dc;
  bool stock = false;
  int selected = 0;  // pens, brushes, fonts: contexts they are selected into
};

extern std::recursive_mutex& gfxLock;
// With gfxLock held: the object of a kind (0: any), or null.
GfxObject* gfxObjectLocked(PlatHandle h, int type);
GfxDC* gfxDCLocked(PlatHandle dc);
// With gfxLock held: a new handle for the object.
PlatHandle gfxAddLocked(GfxObject&& obj);
// A context on a window's client area; with a paint region (client
// coordinates) it draws only there.
PlatHandle gfxNewWindowDC(PlatHandle window, const GfxRegion* paintRegion);
// With gfxLock held: the drawing target of a context (clip and visible
// region combined, in device coordinates) and the offset of logical
// coordinates. False when it draws nowhere. A bitmap of another depth than
// 32 bits is converted to its working surface first.
bool gfxTargetLocked(GfxDC* dc, GfxTarget* t, int* ox, int* oy);
// The surface a context reads from (blit sources), offset like the target.
GfxSurface* gfxSourceLocked(GfxDC* dc, int* ox, int* oy);
// Pixels of a non-32-bit bitmap are converted to its working surface before
// drawing and back after it.
void gfxBitmapLoad(GfxBitmap* b);
void gfxBitmapStore(GfxBitmap* b);
// With gfxLock held, after drawing into a context: stores a bitmap's pixels.
void gfxDoneLocked(GfxDC* dc);
// Draws text of the selected font and finishes the drawing (gfx_text.cpp).
bool gfxTextOutLocked(GfxDC* dc, int x, int y, const PlatRect* clip, const char16_t* text, int n);
bool gfxTextExtentLocked(GfxDC* dc, const char16_t* text, int n, int* w, int* h, int* widths);
bool gfxTextMetricsLocked(GfxDC* dc, PlatTextMetrics* tm);
std::shared_ptr<GfxFont> gfxCreateFont(const PlatLogFont& lf);

// Window surfaces for window contexts (window_paint.cpp): the back buffer of
// the window's top-level window, the client area in it and what of it is
// visible. False when the window is gone or hidden.
bool wmWindowSurface(PlatHandle window, bool whole, std::shared_ptr<GfxSurface>* surface, PlatRect* client,
                     GfxRegion* visible);
// A window context was released: show the window's pixels.
void wmWindowDrawn(PlatHandle window);

// PNG files (png_io.cpp): 32-bit pixels written opaque; read back for tests.
bool gfxWritePng(const std::string& path, const GfxSurface& s);
bool gfxReadPng(const std::string& path, GfxSurface* s);
