// The graphics device: device contexts over 32-bit BGRA surfaces (window back
// buffers and bitmaps), pens, brushes, fonts, bitmaps and regions, with the
// host's drawing rules: ROP2 mix modes, the last pixel of a line left out,
// right and bottom edges of rectangles exclusive, ternary raster operations
// for blits. Objects are 32-bit handles, 0 meaning none or failure.
#pragma once
#include <vector>

#include "platform/types.h"

// A colour as the host writes it: 0x00BBGGRR.
typedef uint32_t PlatColor;
constexpr PlatColor platRgb(int r, int g, int b) {
  return uint32_t(r & 255) | uint32_t(g & 255) << 8 | uint32_t(b & 255) << 16;
}

struct PlatPoint {
  int x = 0, y = 0;
};
// Left, top, right, bottom; right and bottom exclusive.
struct PlatRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
bool platRectEmpty(const PlatRect& r);
// False (and an empty result) when they do not overlap.
bool platIntersectRect(PlatRect* out, const PlatRect& a, const PlatRect& b);

// Stock objects (GetStockObject numbers).
constexpr int PLAT_WHITE_BRUSH = 0, PLAT_LTGRAY_BRUSH = 1, PLAT_GRAY_BRUSH = 2, PLAT_DKGRAY_BRUSH = 3,
              PLAT_BLACK_BRUSH = 4, PLAT_NULL_BRUSH = 5, PLAT_WHITE_PEN = 6, PLAT_BLACK_PEN = 7,
              PLAT_NULL_PEN = 8, PLAT_SYSTEM_FONT = 13;
PlatHandle platGetStockObject(int which);

// Pens: PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_NULL 5. A width above 1 is solid.
constexpr int PLAT_PS_SOLID = 0, PLAT_PS_DASH = 1, PLAT_PS_DOT = 2, PLAT_PS_NULL = 5;
PlatHandle platCreatePen(int style, int width, PlatColor color);
PlatHandle platCreateSolidBrush(PlatColor color);

// Regions: sets of rectangles.
constexpr int PLAT_RGN_AND = 1, PLAT_RGN_OR = 2, PLAT_RGN_XOR = 3, PLAT_RGN_DIFF = 4, PLAT_RGN_COPY = 5;
// Region kinds answered by the region calls.
constexpr int PLAT_REGION_ERROR = 0, PLAT_NULLREGION = 1, PLAT_SIMPLEREGION = 2, PLAT_COMPLEXREGION = 3;
PlatHandle platCreateRectRgn(int left, int top, int right, int bottom);
// dest = a op b (b unused for COPY); the kind of the result.
int platCombineRgn(PlatHandle dest, PlatHandle a, PlatHandle b, int op);
int platOffsetRgn(PlatHandle rgn, int dx, int dy);
// The rectangles of a region, top to bottom, left to right.
std::vector<PlatRect> platGetRegionRects(PlatHandle rgn);
int platGetRgnBox(PlatHandle rgn, PlatRect* box);
bool platPtInRegion(PlatHandle rgn, int x, int y);
// The host's region-data record: a 32-byte header (size 32, type 1, count,
// size of the rectangles, bounding box) followed by the rectangles. Returns
// the bytes needed; with a buffer of that size or more, also fills it.
uint32_t platGetRegionData(PlatHandle rgn, uint32_t bufferSize, uint8_t* buffer);

// Bitmaps. A device-independent bitmap description: width, height (negative:
// rows top-down), bits per pixel 1/4/8/16/24/32, compression 0 (RGB) or 3
// (bit fields: the three masks), and the colour table of up to 256 entries
// (0x00RRGGBB) for 1, 4 and 8 bits.
struct PlatBitmapInfo {
  int width = 0, height = 0;
  int bitsPerPixel = 32;
  int compression = 0;
  uint32_t masks[3] = {0, 0, 0};
  std::vector<uint32_t> colors;
};
constexpr int PLAT_BI_RGB = 0, PLAT_BI_BITFIELDS = 3;
// Largest width or height of a surface or bitmap.
constexpr int PLAT_MAX_SURFACE_SIDE = 16384;
// A bitmap whose pixels the caller reads and writes at *bits (rows padded to
// 4 bytes). 0 for a bad description or a size of 0 or above the limit.
PlatHandle platCreateDIBSection(const PlatBitmapInfo& info, void** bits);
// A 32-bit bitmap cleared to black.
PlatHandle platCreateCompatibleBitmap(PlatHandle dc, int width, int height);
// Width, height, bits per pixel, bytes per line and the pixels of a bitmap.
struct PlatBitmapDesc {
  int width = 0, height = 0, bitsPerPixel = 0, bytesPerLine = 0;
  void* bits = nullptr;
};
bool platGetBitmapDesc(PlatHandle bitmap, PlatBitmapDesc* out);

// Logical fonts.
struct PlatLogFont {
  int height = 0;  // < 0: character height in pixels; > 0: cell height; 0: default (12 px)
  int width = 0;   // average width; 0: from the height
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  WString face;    // empty: the default face
};
PlatHandle platCreateFontIndirect(const PlatLogFont& lf);
struct PlatTextMetrics {
  int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0, weight = 0;
  bool italic = false, underlined = false, struckOut = false;
  int firstChar = 0x20, lastChar = 0xFFFC;
};
bool platGetTextMetrics(PlatHandle dc, PlatTextMetrics* tm);
// Width and height of a run; widths (when not null) gets the extent after
// each character (n entries).
bool platGetTextExtentExPoint(PlatHandle dc, const char16_t* text, int n, int* width, int* height,
                              int* widths);
// The family names of the installed fonts, each once, sorted.
std::vector<WString> platEnumFontFamilies();
// The file fontconfig chose for a logical font (for tests and diagnostics).
std::string platFontFileOf(PlatHandle font);

// Object lifetime. Deleting an object selected into a context fails; stock
// objects are never deleted (true).
bool platDeleteObject(PlatHandle obj);
// Object kinds (GetObjectType numbers).
constexpr int PLAT_OBJ_PEN = 1, PLAT_OBJ_BRUSH = 2, PLAT_OBJ_DC = 3, PLAT_OBJ_FONT = 6,
              PLAT_OBJ_BITMAP = 7, PLAT_OBJ_REGION = 8, PLAT_OBJ_MEMDC = 10;
int platGetObjectType(PlatHandle obj);

// Device contexts. A memory context starts with a 1x1 monochrome-like black
// bitmap selected; drawing goes into the bitmap selected into it.
PlatHandle platCreateCompatibleDC(PlatHandle dc);
bool platDeleteDC(PlatHandle dc);
// Selects a pen, brush, font or bitmap and returns the one it replaces (0 on
// failure); a region becomes the clip region (a copy) and the region kind is
// returned as a handle value.
PlatHandle platSelectObject(PlatHandle dc, PlatHandle obj);
// Sets the clip region to a copy of rgn (0: none); the region kind.
int platSelectClipRgn(PlatHandle dc, PlatHandle rgn);
int platIntersectClipRect(PlatHandle dc, int left, int top, int right, int bottom);
int platGetClipBox(PlatHandle dc, PlatRect* box);

// ROP2 mix modes.
constexpr int PLAT_R2_BLACK = 1, PLAT_R2_NOTMERGEPEN = 2, PLAT_R2_MASKNOTPEN = 3, PLAT_R2_NOTCOPYPEN = 4,
              PLAT_R2_MASKPENNOT = 5, PLAT_R2_NOT = 6, PLAT_R2_XORPEN = 7, PLAT_R2_NOTMASKPEN = 8,
              PLAT_R2_MASKPEN = 9, PLAT_R2_NOTXORPEN = 10, PLAT_R2_NOP = 11, PLAT_R2_MERGENOTPEN = 12,
              PLAT_R2_COPYPEN = 13, PLAT_R2_MERGEPENNOT = 14, PLAT_R2_MERGEPEN = 15, PLAT_R2_WHITE = 16;
int platSetROP2(PlatHandle dc, int mode);  // the old mode, 0 on failure
int platGetROP2(PlatHandle dc);
constexpr int PLAT_TRANSPARENT = 1, PLAT_OPAQUE = 2;
int platSetBkMode(PlatHandle dc, int mode);
PlatColor platSetBkColor(PlatHandle dc, PlatColor c);
PlatColor platSetTextColor(PlatHandle dc, PlatColor c);
// Origin of the logical coordinates on the surface; the old one in *old.
bool platSetViewportOrgEx(PlatHandle dc, int x, int y, PlatPoint* old);

// Drawing. Coordinates are logical (viewport origin added).
PlatColor platSetPixel(PlatHandle dc, int x, int y, PlatColor c);  // the colour set, -1 outside
PlatColor platGetPixel(PlatHandle dc, int x, int y);               // 0xFFFFFFFF outside the clip
bool platMoveToEx(PlatHandle dc, int x, int y, PlatPoint* old);
bool platLineTo(PlatHandle dc, int x, int y);
bool platPolyline(PlatHandle dc, const PlatPoint* pts, int n);
constexpr int PLAT_ALTERNATE = 1, PLAT_WINDING = 2;
int platSetPolyFillMode(PlatHandle dc, int mode);
bool platPolygon(PlatHandle dc, const PlatPoint* pts, int n);
bool platRectangle(PlatHandle dc, int left, int top, int right, int bottom);
bool platRoundRect(PlatHandle dc, int left, int top, int right, int bottom, int ellipseW, int ellipseH);
bool platEllipse(PlatHandle dc, int left, int top, int right, int bottom);
// Arcs go counter-clockwise from the radial through (xs, ys) to the radial
// through (xe, ye), both from the centre of the box.
bool platArc(PlatHandle dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
bool platPie(PlatHandle dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
bool platChord(PlatHandle dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
// Fills with a brush, whatever is selected; the raster mode is not applied.
bool platFillRect(PlatHandle dc, const PlatRect& r, PlatHandle brush);
// 3-D edges: BDR_RAISEDOUTER 1, BDR_SUNKENOUTER 2, BDR_RAISEDINNER 4,
// BDR_SUNKENINNER 8; sides BF_LEFT 1, BF_TOP 2, BF_RIGHT 4, BF_BOTTOM 8.
bool platDrawEdge(PlatHandle dc, PlatRect* r, uint32_t edge, uint32_t sides);

// Ternary raster operations (the host's codes).
constexpr uint32_t PLAT_SRCCOPY = 0x00CC0020, PLAT_SRCPAINT = 0x00EE0086, PLAT_SRCAND = 0x008800C6,
                   PLAT_SRCINVERT = 0x00660046, PLAT_SRCERASE = 0x00440328, PLAT_NOTSRCCOPY = 0x00330008,
                   PLAT_NOTSRCERASE = 0x001100A6, PLAT_MERGECOPY = 0x00C000CA, PLAT_MERGEPAINT = 0x00BB0226,
                   PLAT_PATCOPY = 0x00F00021, PLAT_PATPAINT = 0x00FB0A09, PLAT_PATINVERT = 0x005A0049,
                   PLAT_DSTINVERT = 0x00550009, PLAT_BLACKNESS = 0x00000042, PLAT_WHITENESS = 0x00FF0062;
bool platBitBlt(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, uint32_t rop);
bool platStretchBlt(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw, int sh,
                    uint32_t rop);
bool platPatBlt(PlatHandle dc, int x, int y, int w, int h, uint32_t rop);
// Copies all source pixels but those of the transparent colour, scaled.
bool platTransparentBlt(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw,
                        int sh, PlatColor transparent);
// Blends the source over the destination: constAlpha scales it; with
// perPixel, the source's alpha bytes (premultiplied colours) weigh each pixel.
bool platAlphaBlend(PlatHandle dst, int x, int y, int w, int h, PlatHandle src, int sx, int sy, int sw, int sh,
                    uint8_t constAlpha, bool perPixel);

// Text. Format bits of DrawText.
constexpr uint32_t PLAT_DT_CENTER = 0x1, PLAT_DT_RIGHT = 0x2, PLAT_DT_VCENTER = 0x4, PLAT_DT_BOTTOM = 0x8,
                   PLAT_DT_SINGLELINE = 0x20, PLAT_DT_NOCLIP = 0x100, PLAT_DT_CALCRECT = 0x400,
                   PLAT_DT_NOPREFIX = 0x800;
bool platExtTextOut(PlatHandle dc, int x, int y, const PlatRect* clip, const char16_t* text, int n);
// Single-line and multi-line (split at line feeds) text in a rectangle; the
// text height.
int platDrawText(PlatHandle dc, const char16_t* text, int n, PlatRect* r, uint32_t format);
