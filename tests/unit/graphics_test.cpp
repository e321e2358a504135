// The graphics device: the host's exact rules (line end points, rectangle
// edges, each mix mode and raster operation, XOR twice restores), clipping,
// polygons under both fill rules, curves, blits, bitmap formats, bad input,
// and a golden image of every primitive (tests/unit/gfx_fixtures).
#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/linux/gfx_internal.h"

namespace {

// Colours are in PlatColor order, red in the low byte and blue in the high one, which the
// red-blend check in the text test bears out. Stored pixels use another order, so tests convert
// with gfxPixelOf and gfxColorOf before comparing raw px values.
constexpr PlatColor RED = 0x0000FF, GREEN = 0x00FF00, BLUE = 0xFF0000, WHITE = 0xFFFFFF, BLACK = 0;

// A memory context over a top-down 32-bit bitmap, white to start with.
struct Canvas {
  // The destructor deletes both handles, context first.
  PlatHandle dc = 0, bmp = 0;
  // Points straight at the bitmap's bits. Tests write it to set up a destination and read it to
  // check results; rows are w pixels apart, since 32-bit rows need no padding.
  uint32_t* px = nullptr;
  int w = 0, h = 0;
  Canvas(int width, int height) : w(width), h(height) {
    PlatBitmapInfo info;
    // A negative height makes the bitmap top-down, so px[y * w + x] is row y counted from the top;
    // the format test shows positive heights store rows bottom-up.
    info.width = width, info.height = -height, info.bitsPerPixel = 32;
    void* bits = nullptr;
    bmp = platCreateDIBSection(info, &bits);
    px = static_cast<uint32_t*>(bits);
    // 0xFFFFFFFF is opaque white in every channel, so pixels no primitive touches read back as
    // WHITE.
    for (int i = 0; i < width * height; i++) px[i] = 0xFFFFFFFF;
    dc = platCreateCompatibleDC(0);
    // From here on, drawing on dc lands in px.
    platSelectObject(dc, bmp);
  }
  ~Canvas() {
    // The context goes first: a bitmap still selected into a context cannot be deleted, as the
    // last bad-input check shows, so the reverse order would leave the bitmap alive.
    platDeleteDC(dc);
    platDeleteObject(bmp);
  }
  PlatColor at(int x, int y) const { return gfxColorOf(px[y * w + x]); }
  // The points of one colour, as "x,y" in row order.
  std::vector<std::pair<int, int>> pointsOf(PlatColor c) const {
    // Rows outer and columns inner give the order the expected point lists in the line cases are
    // written in, so whole vectors compare directly.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (at(x, y) == c) out.push_back({x, y});
    return out;
  }
  void usePen(int style, int width, PlatColor c) {
    // The new pen stays selected, and so owned by the canvas, until the next usePen replaces it;
    // the old handle is deleted only when it is a pen.
    PlatHandle old = platSelectObject(dc, platCreatePen(style, width, c));
    if (platGetObjectType(old) == PLAT_OBJ_PEN) platDeleteObject(old);
  }
  void useBrush(PlatHandle b) {
    // Takes ownership of b: it is deleted when a later useBrush replaces it.
    PlatHandle old = platSelectObject(dc, b);
    if (platGetObjectType(old) == PLAT_OBJ_BRUSH) platDeleteObject(old);
  }
};

// The default pen draws one-pixel BLACK lines. The first point is painted and the last is not: 1,1
// to 5,1 paints x 1 to 4, while 5,2 to 1,2 paints x 2 to 5, and a zero-length line paints nothing.
TEST(Graphics, LinesLeaveOutTheirLastPoint) {
  struct Case {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> points;
  };
  // The two 0,0 / 4,2 cases share the inner pixels 1,1, 2,1 and 3,2; only which end point is left
  // out differs.
  const Case cases[] = {
      {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {5, 2, 1, 2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
      // Ties (x = 1 and 3) pick the same pixels whichever way the line goes.
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {4, 2, 0, 0, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {3, 3, 3, 3, {}},
  };
  for (const Case& c : cases) {
    Canvas cv(8, 8);
    platMoveToEx(cv.dc, c.x0, c.y0, nullptr);
    platLineTo(cv.dc, c.x1, c.y1);
    EXPECT_EQ(cv.pointsOf(BLACK), c.points) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

// The end points are 4000000000 apart, past INT32_MAX, so the stepping must not take differences
// in 32-bit ints.
TEST(Graphics, FarOffLinesAreClippedByComputation) {
  Canvas cv(16, 16);
  platMoveToEx(cv.dc, -2000000000, 5, nullptr);
  platLineTo(cv.dc, 2000000000, 5);
  platMoveToEx(cv.dc, -2000000000, -2000000000, nullptr);
  platLineTo(cv.dc, 2000000000, 2000000000);
  // The horizontal line at y = 5 must reach every column after clipping.
  for (int x = 0; x < 16; x++) {
    EXPECT_EQ(cv.at(x, 5), BLACK);
  }
  for (int i = 0; i < 16; i++) {
    EXPECT_EQ(cv.at(i, i), BLACK) << i;  // the diagonal through the origin
  }
  // A long line matches the same line drawn from near by, point for point.
  Canvas a(40, 40), b(40, 40);
  platMoveToEx(a.dc, -100003, -30001, nullptr);
  platLineTo(a.dc, 200006, 60002);
  std::vector<std::pair<int, int>> near;
  // gfxLinePoints walks the same line limited to the 40x40 box. Every point it yields inside the
  // canvas must be black, so clipping a far-off line must not shift its stepping.
  gfxLinePoints(-100003, -30001, 200006, 60002, PlatRect{0, 0, 40, 40},
                [&](int x, int y, long long) { near.push_back({x, y}); });
  for (auto [x, y] : near)
    if (x >= 0 && y >= 0 && x < 40 && y < 40) {
      EXPECT_EQ(a.at(x, y), BLACK);
    }
  // Keeps the loop above from passing because nothing was drawn.
  EXPECT_FALSE(a.pointsOf(BLACK).empty());
}

TEST(Graphics, RectangleEdgesAreExclusive) {
  Canvas cv(12, 10);
  cv.useBrush(platCreateSolidBrush(RED));
  // Outline on x 2 to 7 and y 2 to 5, so the brush fills x 3 to 6 and y 3 to 4: 4 by 2 red pixels.
  platRectangle(cv.dc, 2, 2, 8, 6);
  for (int x = 2; x < 8; x++) {
    EXPECT_EQ(cv.at(x, 2), BLACK); EXPECT_EQ(cv.at(x, 5), BLACK);
  }
  for (int y = 2; y < 6; y++) {
    EXPECT_EQ(cv.at(2, y), BLACK); EXPECT_EQ(cv.at(7, y), BLACK);
  }
  // The right and bottom coordinates themselves stay white.
  EXPECT_EQ(cv.at(8, 3), WHITE);
  EXPECT_EQ(cv.at(3, 6), WHITE);
  EXPECT_EQ(cv.pointsOf(RED).size(), 4u * 2u);
  // Without a pen the fill is one pixel smaller to the right and bottom.
  Canvas np(12, 10);
  np.useBrush(platCreateSolidBrush(RED));
  // With the stock null pen the fill covers x 2 to 6 and y 2 to 4, 5 by 3 pixels, and column 7
  // stays white.
  platSelectObject(np.dc, platGetStockObject(PLAT_NULL_PEN));
  platRectangle(np.dc, 2, 2, 8, 6);
  EXPECT_EQ(np.pointsOf(RED).size(), 5u * 3u);
  EXPECT_EQ(np.at(2, 2), RED);
  EXPECT_EQ(np.at(7, 3), WHITE);
}

TEST(Graphics, EveryMixModeFollowsItsTruthTable) {
  const uint32_t P = 0x00F0F0F0 & 0xFFFFFF, D = 0x00CCAA55;
  // Walks all sixteen modes, which needs the constants from PLAT_R2_BLACK to PLAT_R2_WHITE to be
  // consecutive.
  for (int mode = PLAT_R2_BLACK; mode <= PLAT_R2_WHITE; mode++) {
    Canvas cv(4, 1);
    // The destination holds D in pixel order, opaque. In every byte of D the pen bits of 0xF0 meet
    // all four pen/destination bit pairs, so each mode's whole table is exercised.
    for (int i = 0; i < 4; i++) cv.px[i] = 0xFF000000u | gfxPixelOf(D);
    platSetROP2(cv.dc, mode);
    cv.usePen(PLAT_PS_SOLID, 1, gfxColorOf(P));
    platMoveToEx(cv.dc, 0, 0, nullptr);
    platLineTo(cv.dc, 3, 0);
    // Both operands are taken in pixel order because the result is compared with raw px.
    uint32_t p = gfxPixelOf(gfxColorOf(P)) & 0xFFFFFF, d = gfxPixelOf(D) & 0xFFFFFF;
    // Bit ((pen << 1) | dest) of (mode - 1) is the result bit.
    uint32_t want = 0;
    for (int bit = 0; bit < 24; bit++) {
      int idx = int((p >> bit & 1) << 1 | (d >> bit & 1));
      // For example, mode - 1 = 12 (binary 1100) has only bits 2 and 3 set, which are the indexes
      // with pen bit 1, so that mode copies the pen.
      want |= uint32_t((mode - 1) >> idx & 1) << bit;
    }
    EXPECT_EQ(cv.px[0] & 0xFFFFFF, want) << "mode " << mode;
    // The line ends at x = 3, which it leaves out, so that pixel keeps D.
    EXPECT_EQ(cv.px[3] & 0xFFFFFF, d) << "mode " << mode << ": the last point is left alone";
  }
}

TEST(Graphics, XorTwiceRestoresTheSurface) {
  Canvas cv(48, 48);
  // The fixed seed gives the same random background on every run.
  std::mt19937 rng(7);
  for (int i = 0; i < 48 * 48; i++) cv.px[i] = 0xFF000000u | (rng() & 0xFFFFFF);
  std::vector<uint32_t> before(cv.px, cv.px + 48 * 48);
  platSetROP2(cv.dc, PLAT_R2_XORPEN);
  cv.useBrush(platCreateSolidBrush(0x123456));
  PlatPoint star[5] = {{24, 2}, {36, 44}, {4, 16}, {44, 16}, {12, 44}};
  // Each width draws every shape twice with XOR. The surface comes back only if each call combines
  // pixels by XOR alone and does the same both rounds; a pixel written by copy would keep the pen
  // or brush colour.
  for (int width : {1, 5}) {
    cv.usePen(PLAT_PS_SOLID, width, 0xA5C3E1);
    for (int round = 0; round < 2; round++) {
      platPolyline(cv.dc, star, 5);
      platPolygon(cv.dc, star, 5);
      platEllipse(cv.dc, 3, 5, 40, 30);
      // Runs off the left and bottom edges, so clipped fills are covered too.
      platRectangle(cv.dc, -5, 10, 30, 60);
      platRoundRect(cv.dc, 6, 6, 42, 42, 12, 10);
      platPie(cv.dc, 0, 0, 48, 48, 48, 0, 0, 48);
      platChord(cv.dc, 0, 0, 48, 48, 0, 0, 48, 40);
      platArc(cv.dc, 4, 4, 44, 44, 44, 24, 24, 4);
    }
    EXPECT_EQ(std::vector<uint32_t>(cv.px, cv.px + 48 * 48), before) << "pen width " << width;
  }
}

TEST(Graphics, TernaryRasterOperations) {
  const uint32_t S = 0x3C5AF0, D = 0x96C30F, P = 0x0FF00F;  // 0x00RRGGBB
  struct Case {
    uint32_t rop;
    uint32_t want;
  };
  const Case cases[] = {
      {PLAT_SRCCOPY, S},        {PLAT_SRCPAINT, S | D},    {PLAT_SRCAND, S & D},
      {PLAT_SRCINVERT, S ^ D},  {PLAT_SRCERASE, S & ~D},   {PLAT_NOTSRCCOPY, ~S},
      {PLAT_NOTSRCERASE, ~(S | D)}, {PLAT_MERGECOPY, S & P}, {PLAT_MERGEPAINT, ~S | D},
      {PLAT_PATCOPY, P},        {PLAT_PATPAINT, P | ~S | D}, {PLAT_PATINVERT, P ^ D},
      {PLAT_DSTINVERT, ~D},     {PLAT_BLACKNESS, 0},      {PLAT_WHITENESS, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    Canvas src(2, 2), dst(2, 2);
    // The brush is made with gfxColorOf(P), so the pattern lands as P in pixel order, like S and
    // D.
    for (int i = 0; i < 4; i++) src.px[i] = 0xFF000000u | S, dst.px[i] = 0xFF000000u | D;
    dst.useBrush(platCreateSolidBrush(gfxColorOf(P)));
    // Width 1 and height 2 cover pixels (0,0) and (0,1); px[1] is (1,0), outside the block.
    EXPECT_TRUE(platBitBlt(dst.dc, 0, 0, 1, 2, src.dc, 0, 0, c.rop));
    // Only 24 bits count, since inverting operations such as ~S also set the top byte.
    EXPECT_EQ(dst.px[0] & 0xFFFFFF, c.want & 0xFFFFFF) << std::hex << c.rop;
    EXPECT_EQ(dst.px[1] & 0xFFFFFF, D) << std::hex << c.rop << ": outside the block";
  }
  // PatBlt takes only the pattern-and-destination operations.
  Canvas cv(2, 1);
  // SRCCOPY needs a source, which PatBlt has none of; DSTINVERT turns the white pixel black.
  EXPECT_FALSE(platPatBlt(cv.dc, 0, 0, 1, 1, PLAT_SRCCOPY));
  EXPECT_TRUE(platPatBlt(cv.dc, 0, 0, 1, 1, PLAT_DSTINVERT));
  EXPECT_EQ(cv.at(0, 0), BLACK);
}

TEST(Graphics, OverlappingBlitsReadTheSourceFirst) {
  Canvas cv(8, 1);
  for (int i = 0; i < 8; i++) cv.px[i] = 0xFF000000u | uint32_t(i);
  // Source x 0 to 5 copies onto x 2 to 7 in the same row. Writing as it reads from the left would
  // copy 0 and 1 over and over; reading first gives 0 to 5.
  platBitBlt(cv.dc, 2, 0, 6, 1, cv.dc, 0, 0, PLAT_SRCCOPY);
  for (int i = 2; i < 8; i++) {
    EXPECT_EQ(cv.px[i] & 0xFF, uint32_t(i - 2));
  }
}

TEST(Graphics, StretchScalesAndMirrors) {
  Canvas src(2, 1), dst(4, 2);
  src.px[0] = 0xFF000000u | 0x111111, src.px[1] = 0xFF000000u | 0x222222;
  // Each source pixel becomes a 2 by 2 block.
  platStretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, PLAT_SRCCOPY);
  const uint32_t wantRow[4] = {0x111111, 0x111111, 0x222222, 0x222222};
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 4; x++) {
      EXPECT_EQ(dst.px[y * 4 + x] & 0xFFFFFF, wantRow[x]);
    }
  // A negative width mirrors; the height is 1, so row 1 keeps the first stretch.
  platStretchBlt(dst.dc, 4, 0, -4, 1, src.dc, 0, 0, 2, 1, PLAT_SRCCOPY);  // mirrored: x 0 to 3
  const uint32_t mirrored[4] = {0x222222, 0x222222, 0x111111, 0x111111};
  for (int x = 0; x < 4; x++) {
    EXPECT_EQ(dst.px[x] & 0xFFFFFF, mirrored[x]) << x;
  }
}

TEST(Graphics, TransparentAndAlphaBlits) {
  Canvas src(2, 1), dst(2, 1);
  src.px[0] = 0xFF000000u | gfxPixelOf(RED), src.px[1] = 0xFF000000u | gfxPixelOf(GREEN);
  for (int i = 0; i < 2; i++) dst.px[i] = 0xFF000000u | gfxPixelOf(BLUE);
  // Source pixels equal to GREEN are skipped, so the destination keeps BLUE there.
  platTransparentBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, GREEN);
  EXPECT_EQ(dst.at(0, 0), RED);
  EXPECT_EQ(dst.at(1, 0), BLUE);
  // Half of white over black, constant alpha.
  Canvas w(1, 1), b(1, 1);
  b.px[0] = 0xFF000000u;
  // The constant alpha 128 with no per-pixel alpha: white times 128/255 over black gives 0x80 in
  // each channel.
  platAlphaBlend(b.dc, 0, 0, 1, 1, w.dc, 0, 0, 1, 1, 128, false);
  EXPECT_EQ(b.px[0] & 0xFFFFFF, 0x808080u);
  // Per pixel: premultiplied half-transparent red over blue.
  Canvas pr(1, 1), bl(1, 1);
  pr.px[0] = 0x80800000u;
  bl.px[0] = 0xFF0000FFu;
  // Premultiplied: the source's red 0x80 is added as is and its alpha 0x80 leaves 255 - 128 = 127
  // of the blue, so red 0x80 and blue 0x7F.
  platAlphaBlend(bl.dc, 0, 0, 1, 1, pr.dc, 0, 0, 1, 1, 255, true);
  EXPECT_EQ(bl.px[0] & 0xFFFFFF, 0x80007Fu);
}

TEST(Graphics, ClipRegionsLimitEveryPrimitive) {
  Canvas cv(20, 20);
  PlatHandle a = platCreateRectRgn(0, 0, 5, 5), b = platCreateRectRgn(10, 10, 15, 15);
  // OR of two disjoint rectangles is not one rectangle, so the result is complex.
  EXPECT_EQ(platCombineRgn(a, a, b, PLAT_RGN_OR), PLAT_COMPLEXREGION);
  platSelectClipRgn(cv.dc, a);
  PlatHandle red = platCreateSolidBrush(RED);
  platFillRect(cv.dc, PlatRect{-100, -100, 100, 100}, red);
  platMoveToEx(cv.dc, 0, 12, nullptr);
  platLineTo(cv.dc, 20, 12);
  // The fill paints both 5x5 squares; the line at y = 12 shows only at x 10 to 14, in square b,
  // and turns those 5 red pixels black: 50 - 5.
  EXPECT_EQ(cv.pointsOf(RED).size(), 25u + 25u - 5u);
  EXPECT_EQ(cv.pointsOf(BLACK).size(), 5u);
  EXPECT_EQ(cv.at(7, 7), WHITE);
  PlatRect box;
  EXPECT_EQ(platGetClipBox(cv.dc, &box), PLAT_COMPLEXREGION);
  // The clip box bounds both squares: left 0, bottom 15.
  EXPECT_EQ(box.left, 0); EXPECT_EQ(box.bottom, 15);
  // The viewport origin moves drawing, not the clip region.
  platSetViewportOrgEx(cv.dc, 10, 10, nullptr);
  PlatHandle green = platCreateSolidBrush(GREEN);
  // With the origin at 10,10 the 3x3 rectangle lands on x and y 10 to 12, inside square b.
  platFillRect(cv.dc, PlatRect{0, 0, 3, 3}, green);
  EXPECT_EQ(cv.pointsOf(GREEN).size(), 9u);
  EXPECT_EQ(cv.at(10, 10), GREEN);
  platDeleteObject(a), platDeleteObject(b), platDeleteObject(red), platDeleteObject(green);
}

TEST(Graphics, RegionArithmetic) {
  PlatHandle a = platCreateRectRgn(0, 0, 10, 10), b = platCreateRectRgn(5, 5, 15, 15), r = platCreateRectRgn(0, 0, 0, 0);
  struct Case {
    int op, kind, area;
  };
  // The squares overlap in 5x5: AND 25, OR 100 + 100 - 25 = 175, XOR 175 - 25 = 150, a minus b 75,
  // COPY gives a, 100.
  const Case cases[] = {{PLAT_RGN_AND, PLAT_SIMPLEREGION, 25}, {PLAT_RGN_OR, PLAT_COMPLEXREGION, 175},
                        {PLAT_RGN_XOR, PLAT_COMPLEXREGION, 150}, {PLAT_RGN_DIFF, PLAT_COMPLEXREGION, 75},
                        {PLAT_RGN_COPY, PLAT_SIMPLEREGION, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(platCombineRgn(r, a, b, c.op), c.kind) << c.op;
    int area = 0;
    // Summing the rectangles' areas holds however the region is split into bands.
    for (const PlatRect& x : platGetRegionRects(r)) area += (x.right - x.left) * (x.bottom - x.top);
    EXPECT_EQ(area, c.area) << c.op;
  }
  // The region-data record: 32 bytes empty, 48 for one rectangle.
  platCombineRgn(r, a, b, PLAT_RGN_AND);
  // A null buffer asks for the size: a 32-byte header plus 16 bytes per rectangle.
  EXPECT_EQ(platGetRegionData(r, 0, nullptr), 48u);
  uint8_t buf[48];
  EXPECT_EQ(platGetRegionData(r, 48, buf), 48u);
  int32_t v[12];
  std::memcpy(v, buf, 48);
  // In the header, int 2 is the rectangle count; ints 8 to 11 hold the one rectangle, left 5
  // through bottom 10.
  EXPECT_EQ(v[2], 1);
  EXPECT_EQ(v[8], 5); EXPECT_EQ(v[11], 10);
  // The 5 to 10 square moves to x 105 to 110.
  platOffsetRgn(r, 100, 0);
  EXPECT_TRUE(platPtInRegion(r, 105, 5));
  // Zero width makes it empty, so its data is the header alone.
  PlatHandle empty = platCreateRectRgn(3, 3, 3, 9);
  EXPECT_EQ(platGetRegionData(empty, 0, nullptr), 32u);
  for (PlatHandle h : {a, b, r, empty}) platDeleteObject(h);
}

TEST(Graphics, PolygonFillRules) {
  // A pentagram: its centre is inside under the winding rule only.
  PlatPoint star[5] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  for (int mode : {PLAT_ALTERNATE, PLAT_WINDING}) {
    Canvas cv(41, 41);
    platSelectObject(cv.dc, platGetStockObject(PLAT_NULL_PEN));
    cv.useBrush(platCreateSolidBrush(RED));
    platSetPolyFillMode(cv.dc, mode);
    platPolygon(cv.dc, star, 5);
    EXPECT_EQ(cv.at(20, 20), mode == PLAT_WINDING ? RED : WHITE);
    EXPECT_EQ(cv.at(20, 8), RED);  // a point of the star
  }
  // A square polygon covers its top-left edges, not its bottom-right ones.
  Canvas sq(12, 12);
  platSelectObject(sq.dc, platGetStockObject(PLAT_NULL_PEN));
  sq.useBrush(platCreateSolidBrush(RED));
  // Covers x 2 to 7 and y 2 to 7, 6 by 6 = 36 pixels.
  PlatPoint box[4] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  platPolygon(sq.dc, box, 4);
  EXPECT_EQ(sq.pointsOf(RED).size(), 36u);
  EXPECT_EQ(sq.at(2, 2), RED);
  EXPECT_EQ(sq.at(8, 8), WHITE);
  // Degenerate polygons draw nothing and do not fail.
  PlatPoint line[3] = {{1, 1}, {5, 5}, {9, 9}};
  // Collinear points enclose no area; the call still returns true.
  EXPECT_TRUE(platPolygon(sq.dc, line, 3));
}

TEST(Graphics, EllipsesStayInTheirBoxAndAreSymmetric) {
  // Odd and even sizes and a box only 2 wide.
  for (auto [w, h] : {std::pair{9, 5}, std::pair{10, 10}, std::pair{31, 17}, std::pair{2, 7}}) {
    Canvas cv(40, 40);
    cv.useBrush(platCreateSolidBrush(RED));
    platEllipse(cv.dc, 3, 4, 3 + w, 4 + h);
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) {
        if (cv.at(x, y) == WHITE) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        // Mirrors across the box's centre: with w = 9 the box spans x 3 to 11, and x = 3 maps to
        // 11.
        int mx = 3 + (3 + w - 1) - x, my = 4 + (4 + h - 1) - y;
        EXPECT_EQ(cv.at(mx, y), cv.at(x, y)) << w << "x" << h;
        EXPECT_EQ(cv.at(x, my), cv.at(x, y)) << w << "x" << h;
      }
    // The inked extent equals the box with right and bottom excluded.
    EXPECT_EQ(minX, 3); EXPECT_EQ(maxX, 3 + w - 1); EXPECT_EQ(minY, 4); EXPECT_EQ(maxY, 4 + h - 1);
  }
}

TEST(Graphics, WideAndDashedPens) {
  Canvas cv(40, 20);
  cv.usePen(PLAT_PS_SOLID, 5, BLUE);
  platMoveToEx(cv.dc, 5, 10, nullptr);
  platLineTo(cv.dc, 35, 10);
  // A 5-wide pen centred on y = 10 covers 8 to 12.
  for (int y = 8; y <= 12; y++) {
    EXPECT_EQ(cv.at(20, y), BLUE) << y;
  }
  EXPECT_EQ(cv.at(20, 7), WHITE); EXPECT_EQ(cv.at(20, 13), WHITE);
  // A 1-wide line would stop at 34.
  EXPECT_EQ(cv.at(36, 10), BLUE);  // round ends reach past the end point
  Canvas dash(40, 1);
  dash.usePen(PLAT_PS_DASH, 1, BLACK);
  platSetBkMode(dash.dc, PLAT_TRANSPARENT);
  platMoveToEx(dash.dc, 0, 0, nullptr);
  platLineTo(dash.dc, 40, 0);
  for (int x = 0; x < 40; x++) {
    // The dash repeats every 24 pixels, 18 drawn and 6 left out; transparent mode leaves the gaps
    // white.
    EXPECT_EQ(dash.at(x, 0), x % 24 < 18 ? BLACK : WHITE) << x;
  }
  // Opaque background mode fills the gaps with the background colour.
  Canvas gap(30, 1);
  // The background mode stays at its default, which here paints the gaps.
  gap.usePen(PLAT_PS_DOT, 1, BLACK);
  platSetBkColor(gap.dc, RED);
  platMoveToEx(gap.dc, 0, 0, nullptr);
  platLineTo(gap.dc, 30, 0);
  EXPECT_EQ(gap.at(0, 0), BLACK); EXPECT_EQ(gap.at(3, 0), RED);
}

TEST(Graphics, BitmapFormatsKeepTheirPixels) {
  struct Case {
    int bits, compression;
    std::vector<uint32_t> colors;
    uint32_t masks[3];
    PlatColor in, out;
  };
  const Case cases[] = {
      {1, PLAT_BI_RGB, {0x000000, 0xFFFFFF}, {}, 0xF0F0F0, 0xFFFFFF},
      {4, PLAT_BI_RGB, {0, 0xFF0000, 0x00FF00, 0x0000FF}, {}, 0x0000F0, 0x0000FF},  // nearest entry
      {8, PLAT_BI_RGB, {0x000000, 0x102030}, {}, 0x302010, 0x302010},
      {16, PLAT_BI_RGB, {}, {}, 0xF8F8F8, 0xFFFFFF},
      {16, PLAT_BI_BITFIELDS, {}, {0xF800, 0x07E0, 0x001F}, 0x00FC00, 0x00FF00},
      {24, PLAT_BI_RGB, {}, {}, 0x123456, 0x123456},
      {32, PLAT_BI_RGB, {}, {}, 0x123456, 0x123456},
  };
  for (const Case& c : cases) {
    PlatBitmapInfo info;
    info.width = 9, info.height = 3, info.bitsPerPixel = c.bits, info.compression = c.compression;
    info.colors = c.colors;
    std::memcpy(info.masks, c.masks, sizeof info.masks);
    void* bits = nullptr;
    PlatHandle bmp = platCreateDIBSection(info, &bits);
    ASSERT_NE(bmp, 0u) << c.bits;
    PlatHandle dc = platCreateCompatibleDC(0);
    platSelectObject(dc, bmp);
    platSetPixel(dc, 8, 2, c.in);
    EXPECT_EQ(platGetPixel(dc, 8, 2), c.out) << c.bits << " bits";
    // The bytes: rows bottom-up (positive height), padded to 4 bytes; the
    // pixel at row 2 is in the first stored line.
    PlatBitmapDesc desc;
    platGetBitmapDesc(bmp, &desc);
    // Rows are padded to 4 bytes: 9 pixels at 1 bit need 4 bytes, at 24 bits 216 bits give 28.
    EXPECT_EQ(desc.bytesPerLine, ((9 * c.bits + 31) / 32) * 4);
    const uint8_t* first = static_cast<const uint8_t*>(bits);
    const uint8_t* last = first + 2 * desc.bytesPerLine;
    // Only one pixel was set, so the first and last stored lines differ only if it sits in the
    // first.
    EXPECT_NE(std::memcmp(first, last, size_t(desc.bytesPerLine)), 0) << c.bits << " bits";
    platDeleteDC(dc);
    platDeleteObject(bmp);
  }
}

TEST(Graphics, BadInputIsRefusedOrClipped) {
  PlatBitmapInfo info;
  // A non-null start value shows that a refused call writes nullptr back.
  void* bits = reinterpret_cast<void*>(1);
  // Zero, negative, past 16384 either way, and INT32_MIN, whose negation does not fit in an int.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 5}, std::pair{16385, 1}, std::pair{1, -16385},
                      std::pair{INT32_MIN, INT32_MIN}}) {
    info.width = w, info.height = h;
    EXPECT_EQ(platCreateDIBSection(info, &bits), 0u) << w << "x" << h;
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(platCreateCompatibleBitmap(0, w, h), 0u);
  }
  info.width = 4, info.height = 4, info.bitsPerPixel = 7;
  EXPECT_EQ(platCreateDIBSection(info, &bits), 0u);
  info.bitsPerPixel = 8;
  // 300 colours for 8 bits, more than an 8-bit index can reach, must be refused.
  info.colors.assign(300, 0);
  EXPECT_EQ(platCreateDIBSection(info, &bits), 0u);

  Canvas cv(16, 16);
  cv.usePen(PLAT_PS_SOLID, INT32_MAX, RED);
  platMoveToEx(cv.dc, INT32_MIN, INT32_MIN, nullptr);
  platLineTo(cv.dc, INT32_MAX, INT32_MAX);
  // 16 by 16 = 256 pixels.
  EXPECT_EQ(cv.pointsOf(RED).size(), 256u);  // the widest pen covers everything
  cv.usePen(PLAT_PS_SOLID, 0, BLACK);
  platRectangle(cv.dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  platEllipse(cv.dc, -1000000, -1000000, 1000000, 1000000);
  platRoundRect(cv.dc, INT32_MIN, 0, INT32_MAX, 8, INT32_MAX, -5);
  // An all-zero pie; none of these calls must crash.
  platPie(cv.dc, 0, 0, 0, 0, 0, 0, 0, 0);
  // Pies and chords whose sides end far off (a fuzzer's find: their rows
  // were once made from the far end to the surface).
  platPie(cv.dc, -2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 5, 5);
  platChord(cv.dc, -2000000000, 0, 2000000000, 60000, 3, -7, INT32_MAX, 9);
  platBitBlt(cv.dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, cv.dc, INT32_MAX, INT32_MAX, PLAT_SRCCOPY);
  platStretchBlt(cv.dc, 0, 0, 16, 16, cv.dc, 0, 0, INT32_MIN, INT32_MAX, PLAT_SRCCOPY);
  platSetPixel(cv.dc, -1, 16, RED);
  // A point outside the 16x16 bitmap reads back as 0xFFFFFFFF, not a colour.
  EXPECT_EQ(platGetPixel(cv.dc, 16, 0), 0xFFFFFFFFu);
  // A million-point polyline.
  std::vector<PlatPoint> many(1000000);
  std::mt19937 rng(3);
  // Points run from -24 to 39, so many segments cross the canvas edges.
  for (PlatPoint& p : many) p = PlatPoint{int(rng() % 64) - 24, int(rng() % 64) - 24};
  cv.usePen(PLAT_PS_SOLID, 1, BLUE);
  EXPECT_TRUE(platPolyline(cv.dc, many.data(), int(many.size())));
  // Unknown handles fail without harm.
  EXPECT_FALSE(platRectangle(12345, 0, 0, 5, 5));
  EXPECT_EQ(platSelectObject(cv.dc, 99999), 0u);
  // A bitmap selected into a context is not deleted under it.
  EXPECT_FALSE(platDeleteObject(cv.bmp));
}

// Every primitive once, compared pixel for pixel with the committed picture
// (ZUB_UPDATE_GOLDEN=1 rewrites it after a deliberate change).
TEST(Graphics, GoldenImageOfThePrimitives) {
  Canvas cv(96, 96);
  PlatHandle thin = platCreatePen(PLAT_PS_SOLID, 1, BLACK), wide = platCreatePen(PLAT_PS_SOLID, 3, BLUE),
             dashed = platCreatePen(PLAT_PS_DASH, 1, RED);
  PlatHandle yellow = platCreateSolidBrush(0x00FFFF), cyan = platCreateSolidBrush(0xFFFF00);
  // Selected directly, not through usePen; they can be deleted only after the stock pen and brush
  // replace them at the end.
  platSelectObject(cv.dc, thin);
  platSelectObject(cv.dc, yellow);
  platRectangle(cv.dc, 2, 2, 30, 20);
  platRoundRect(cv.dc, 34, 2, 62, 20, 10, 8);
  platEllipse(cv.dc, 66, 2, 94, 20);
  platSelectObject(cv.dc, wide);
  platSelectObject(cv.dc, cyan);
  platPie(cv.dc, 2, 24, 30, 52, 30, 24, 2, 52);
  platChord(cv.dc, 34, 24, 62, 52, 62, 38, 34, 38);
  platArc(cv.dc, 66, 24, 94, 52, 94, 24, 66, 24);
  platSelectObject(cv.dc, dashed);
  PlatPoint zig[5] = {{2, 60}, {20, 56}, {30, 70}, {10, 80}, {2, 60}};
  platPolyline(cv.dc, zig, 5);
  platSelectObject(cv.dc, thin);
  PlatPoint star[5] = {{50, 56}, {60, 92}, {34, 68}, {66, 68}, {40, 92}};
  platSetPolyFillMode(cv.dc, PLAT_WINDING);
  platPolygon(cv.dc, star, 5);
  PlatRect edge{70, 60, 92, 80};
  platDrawEdge(cv.dc, &edge, 1 | 4, 15);
  platSelectObject(cv.dc, platGetStockObject(PLAT_BLACK_PEN));
  platSelectObject(cv.dc, platGetStockObject(PLAT_WHITE_BRUSH));
  for (PlatHandle h : {thin, wide, dashed, yellow, cyan}) platDeleteObject(h);

  GfxSurface got;
  got.pixels = cv.px, got.width = 96, got.height = 96, got.stride = 96;
  std::string golden = std::string(ZUB_SOURCE_DIR) + "/tests/unit/gfx_fixtures/primitives.png";
  // Rewrites the picture from this run before reading it back, so the comparison passes in that
  // run.
  if (std::getenv("ZUB_UPDATE_GOLDEN")) {
    ASSERT_TRUE(gfxWritePng(golden, got));
  }
  GfxSurface want;
  ASSERT_TRUE(gfxReadPng(golden, &want)) << golden;
  ASSERT_EQ(want.width, 96);
  int diff = 0;
  for (int y = 0; y < 96; y++)
    for (int x = 0; x < 96; x++) diff += (want.row(y)[x] & 0xFFFFFF) != (got.row(y)[x] & 0xFFFFFF);
  EXPECT_EQ(diff, 0);
  // On a mismatch the drawn picture goes to the test temp directory for inspection.
  if (diff) gfxWritePng(::testing::TempDir() + "primitives-got.png", got);
}

}  // namespace

namespace {

// A negative height sets the em size and a positive one the cell height, as MetricsAndExtents
// shows; an empty face takes the default.
PlatHandle font(int height, const std::u16string& face = u"", int weight = 400, bool italic = false) {
  PlatLogFont lf;
  lf.height = height, lf.face = face, lf.weight = weight, lf.italic = italic;
  return platCreateFontIndirect(lf);
}

TEST(Text, FontsAreMatchedWithDejaVuAsTheFallback) {
  PlatHandle def = font(-12), missing = font(-12, u"No Such Font At All"), mono = font(-12, u"DejaVu Sans Mono");
  ASSERT_NE(def, 0u);
  // platFontFileOf gives the font file chosen; only part of its name is checked.
  EXPECT_NE(platFontFileOf(def).find("DejaVuSans"), std::string::npos) << platFontFileOf(def);
  EXPECT_NE(platFontFileOf(missing).find("DejaVu"), std::string::npos) << platFontFileOf(missing);
  EXPECT_NE(platFontFileOf(mono).find("Mono"), std::string::npos) << platFontFileOf(mono);
  auto families = platEnumFontFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), u"DejaVu Sans"), families.end());
  // Families come back sorted.
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  for (PlatHandle h : {def, missing, mono}) platDeleteObject(h);
}

TEST(Text, MetricsAndExtents) {
  Canvas cv(8, 8);
  PlatHandle f = font(-12);
  platSelectObject(cv.dc, f);
  PlatTextMetrics tm;
  ASSERT_TRUE(platGetTextMetrics(cv.dc, &tm));
  // For a -12 font the em is 12, so the internal leading is the rest of the cell height.
  EXPECT_EQ(tm.height, tm.ascent + tm.descent);
  EXPECT_GE(tm.ascent, 11); EXPECT_LE(tm.ascent, 13);
  EXPECT_GE(tm.descent, 2); EXPECT_LE(tm.descent, 4);
  EXPECT_EQ(tm.internalLeading, tm.height - 12);
  EXPECT_GE(tm.externalLeading, 0);
  EXPECT_GT(tm.aveCharWidth, 3); EXPECT_GE(tm.maxCharWidth, tm.aveCharWidth);
  int w1 = 0, w2 = 0, h = 0;
  platGetTextExtentExPoint(cv.dc, u"W", 1, &w1, &h, nullptr);
  platGetTextExtentExPoint(cv.dc, u"WW", 2, &w2, nullptr, nullptr);
  // Two W exactly double one W, with no spacing added between them.
  EXPECT_EQ(w2, 2 * w1);
  EXPECT_EQ(h, tm.height);
  int widths[5];
  int total = 0;
  platGetTextExtentExPoint(cv.dc, u"Hello", 5, &total, nullptr, widths);
  // The widths array holds running totals, so the last equals the whole extent and never
  // decreases.
  EXPECT_EQ(widths[4], total);
  EXPECT_TRUE(std::is_sorted(widths, widths + 5));
  int empty = -1;
  // empty starts at -1 so the check shows that 0 is written.
  platGetTextExtentExPoint(cv.dc, u"", 0, &empty, nullptr, nullptr);
  EXPECT_EQ(empty, 0);
  // A cell height (positive) includes the internal leading: a smaller em.
  PlatHandle cell = font(12);
  platSelectObject(cv.dc, cell);
  PlatTextMetrics tc;
  platGetTextMetrics(cv.dc, &tc);
  // A cell height of 12 includes the leading, so its em is smaller than -12's.
  EXPECT_LE(tc.height, 12 + 1);
  EXPECT_LT(tc.height, tm.height);
  // The stock font goes back in so f and cell are no longer selected when deleted.
  platSelectObject(cv.dc, platGetStockObject(PLAT_SYSTEM_FONT));
  platDeleteObject(f), platDeleteObject(cell);
}

// Antialiased text stays within its cell and the clip, in its colour.
TEST(Text, DrawnWithinTheClipAndTheCell) {
  Canvas cv(120, 40);
  PlatHandle f = font(-16);
  platSelectObject(cv.dc, f);
  platSetBkMode(cv.dc, PLAT_TRANSPARENT);
  platSetTextColor(cv.dc, RED);
  std::u16string s = u"Zub gx";
  int w = 0, h = 0;
  platGetTextExtentExPoint(cv.dc, s.data(), int(s.size()), &w, &h, nullptr);
  PlatRect clip{10, 5, 40, 40};
  platExtTextOut(cv.dc, 10, 5, &clip, s.data(), int(s.size()));
  int inked = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 120; x++) {
      PlatColor c = cv.at(x, y);
      if (c == WHITE) continue;
      inked++;
      // Every inked pixel lies inside both the clip and the text cell, whose height h comes from
      // the extent.
      EXPECT_TRUE(x >= 10 && x < 40 && y >= 5 && y < 5 + h) << x << "," << y;
      // A red-white blend keeps red at 0xFF and green equal to blue: 0x8080FF gives 0x808000, the
      // green byte 0x008000 times 0x101.
      EXPECT_EQ(c & 0xFFFF00, (c & 0x00FF00) * 0x101) << "a blend of red and white";
      EXPECT_EQ(c & 0xFF, 0xFFu);
    }
  EXPECT_GT(inked, 30);
  // Opaque mode fills the whole cell with the background colour.
  Canvas op(120, 40);
  platSelectObject(op.dc, f);
  platSetBkColor(op.dc, BLUE);
  // The background mode is left at its default, so the whole w by h cell is painted BLUE.
  platExtTextOut(op.dc, 0, 0, nullptr, s.data(), int(s.size()));
  EXPECT_EQ(op.at(w - 1, h - 1), BLUE);
  EXPECT_EQ(op.at(w, 0), WHITE);
  EXPECT_EQ(op.at(0, h), WHITE);
  platSelectObject(cv.dc, platGetStockObject(PLAT_SYSTEM_FONT));
  platSelectObject(op.dc, platGetStockObject(PLAT_SYSTEM_FONT));
  platDeleteObject(f);
}

// A line of text against its picture. Tolerance: a pixel counts as different
// when a channel differs by more than 64; at most 2% of the inked pixels may
// (FreeType versions hint and smooth slightly differently).
TEST(Text, GoldenImageWithinTolerance) {
  Canvas cv(160, 48);
  // A larger bold italic serif face in the second line.
  PlatHandle regular = font(-12), bold = font(-16, u"DejaVu Serif", 700, true);
  platSetBkMode(cv.dc, PLAT_TRANSPARENT);
  platSelectObject(cv.dc, regular);
  std::u16string a = u"The quick brown fox 123", b = u"Bold italic Ægir";
  platExtTextOut(cv.dc, 2, 2, nullptr, a.data(), int(a.size()));
  platSelectObject(cv.dc, bold);
  platSetTextColor(cv.dc, BLUE);
  platExtTextOut(cv.dc, 2, 20, nullptr, b.data(), int(b.size()));
  platSelectObject(cv.dc, platGetStockObject(PLAT_SYSTEM_FONT));
  platDeleteObject(regular), platDeleteObject(bold);
  GfxSurface got;
  got.pixels = cv.px, got.width = 160, got.height = 48, got.stride = 160;
  std::string golden = std::string(ZUB_SOURCE_DIR) + "/tests/unit/gfx_fixtures/text.png";
  if (std::getenv("ZUB_UPDATE_GOLDEN")) {
    ASSERT_TRUE(gfxWritePng(golden, got));
  }
  GfxSurface want;
  ASSERT_TRUE(gfxReadPng(golden, &want));
  ASSERT_EQ(want.width, 160);
  int inked = 0, off = 0;
  for (int y = 0; y < 48; y++)
    for (int x = 0; x < 160; x++) {
      uint32_t p = got.row(y)[x], q = want.row(y)[x];
      // A pixel counts as inked when it is non-white in either picture.
      if ((p & 0xFFFFFF) != 0xFFFFFF || (q & 0xFFFFFF) != 0xFFFFFF) inked++;
      // Any one channel over the limit marks the pixel once.
      for (int sh = 0; sh < 24; sh += 8)
        if (std::abs(int(p >> sh & 255) - int(q >> sh & 255)) > 64) {
          off++;
          break;
        }
    }
  EXPECT_GT(inked, 200);
  // inked / 50 is the 2% limit.
  EXPECT_LE(off, inked / 50) << off << " of " << inked << " inked pixels differ";
}

}  // namespace
