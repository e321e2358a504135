// The zub/fx/Graphics natives on image surfaces: a golden image of every
// primitive under each draw operation, the exact pixels of lines, dots,
// clips, copies and alpha drawing, arc points (the cache, large radii,
// angles of every sign), and a Graphics used after it was freed.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/linux/gfx_internal.h"
#include "tests/unit/fx_fixture.h"
#include "vm/natives/fx/graphics_arc.h"

namespace {

struct FxGraphicsTest : FxTest {};

TEST_F(FxGraphicsTest, DrawLineIncludesItsEndPointAndDotsSkipEveryOther) {
  FxImage img = image(16, 8);
  ObjHandle g = graphicsOn(img);
  call(graphicsDrawLine, {g, 0, 0, 10, 0});
  for (int x = 0; x < 16; x++) EXPECT_EQ(img.at(x, 0), x <= 10 ? BLACK : WHITE) << x;
  call(graphicsDrawDots, {g, 0, 2, 0, 7});
  for (int y = 2; y < 8; y++) EXPECT_EQ(img.at(0, y), y % 2 == 0 ? BLACK : WHITE) << y;
  // Dots in the other direction and diagonal requests.
  call(graphicsDrawDots, {g, 9, 4, 3, 4});
  for (int x = 1; x < 16; x++) EXPECT_EQ(img.at(x, 4), x >= 3 && x <= 9 && x % 2 == 1 ? BLACK : WHITE) << x;
  call(graphicsDrawDots, {g, 2, 2, 6, 6});
  EXPECT_EQ(img.at(4, 4), WHITE);
  // A dotted line two billion pixels long costs only its visible part.
  call(graphicsDrawDots, {g, 12, uint32_t(INT32_MIN), 12, uint32_t(INT32_MAX)});
  EXPECT_EQ(img.at(12, 0), BLACK);
  EXPECT_EQ(img.at(12, 1), WHITE);
}

TEST_F(FxGraphicsTest, ClipIsFixedWhereTheOriginWasAndReadBackRelativeToIt) {
  FxImage img = image(32, 32);
  ObjHandle g = graphicsOn(img), r = rect(0, 0, 0, 0);
  Var res = 0;
  EXPECT_EQ(call(graphicsGetClip, {g, r}), 0u);  // no clip
  call(graphicsTranslate, {g, 2, 3});
  call(graphicsSetClip, {g, 5, 5, 10, 10});
  res = call(graphicsGetClip, {g, r});
  EXPECT_EQ(res, r);
  EXPECT_EQ(rectText(r), "5,5,10,10");
  call(graphicsTranslate, {g, 1, 1});
  call(graphicsGetClip, {g, r});
  EXPECT_EQ(rectText(r), "4,4,10,10");
  EXPECT_EQ(call(graphicsGetClip, {g, 0}), 0u);
  // Filling everything fills only the clip: device x 7..16, y 8..17.
  call(graphicsFillRect, {g, uint32_t(-100), uint32_t(-100), 1000, 1000});
  EXPECT_EQ(img.at(7, 8), BLACK);
  EXPECT_EQ(img.at(16, 17), BLACK);
  EXPECT_EQ(img.at(6, 8), WHITE);
  EXPECT_EQ(img.at(7, 7), WHITE);
  EXPECT_EQ(img.at(17, 17), WHITE);
  EXPECT_EQ(img.at(16, 18), WHITE);
  call(graphicsClearClip, {g});
  EXPECT_EQ(call(graphicsGetClip, {g, r}), 0u);
  // An empty clip reads back as 0,0,0,0.
  call(graphicsSetClip, {g, 4, 4, 0, 0});
  call(graphicsGetClip, {g, r});
  EXPECT_EQ(rectText(r), "0,0,0,0");
}

TEST_F(FxGraphicsTest, CopyInXorModeInvertsWhereTheSourceIsBlack) {
  FxImage src = image(8, 8), dst = image(8, 8);
  ObjHandle gs = graphicsOn(src), gd = graphicsOn(dst);
  call(graphicsFillRect, {gs, 0, 0, 4, 8});  // left half black
  call(graphicsSetColor, {gd, 255, 0, 0});
  call(graphicsFillRect, {gd, 0, 0, 8, 4});  // top half red
  call(graphicsSetDrawOp, {gd, 4});
  call(graphicsCopyGraphics, {gd, gs, 0, 0, 8, 8, 0, 0});
  // The inverted exclusive or: inverted where the source is black, kept where it is white.
  EXPECT_EQ(dst.at(1, 1), 0xFFFF00u);  // red inverted: cyan
  EXPECT_EQ(dst.at(6, 1), RED);
  EXPECT_EQ(dst.at(1, 6), BLACK);
  EXPECT_EQ(dst.at(6, 6), WHITE);
  // Plain copies, and scaled ones that answer false all the same.
  call(graphicsSetDrawOp, {gd, 1});
  call(graphicsCopyGraphics, {gd, gs, 0, 0, 8, 8, 0, 0});
  EXPECT_EQ(dst.at(1, 6), BLACK);
  EXPECT_EQ(dst.at(6, 1), WHITE);
  EXPECT_EQ(call(graphicsScaleGraphics, {gd, gs, rect(0, 0, 2, 2), rect(0, 0, 8, 8)}), 0u);
  EXPECT_EQ(dst.at(7, 7), BLACK);
  // Copying a surface onto itself works through one context.
  call(graphicsCopyGraphics, {gs, gs, 0, 0, 4, 8, 4, 0});
  EXPECT_EQ(src.at(6, 6), BLACK);
}

TEST_F(FxGraphicsTest, AlphaDrawingBlendsAndStaysWithinTheImage) {
  FxImage dst = image(8, 4), pic = image(4, 2);
  ObjHandle gp = graphicsOn(pic), gd = graphicsOn(dst);
  call(graphicsSetColor, {gp, 0, 0, 255});
  call(graphicsFillRect, {gp, 0, 0, 4, 2});
  call(graphicsSetDrawOp, {gd, 5});
  // Without an alpha channel nothing changes.
  call(graphicsDrawImage, {gd, pic.obj, 0, 0, 2, 1, 4, 2});
  EXPECT_EQ(dst.at(2, 1), WHITE);
  // An alpha channel too short for the rows drawn: nothing is read past it.
  pic.setAlpha({255, 255, 255});
  call(graphicsDrawImage, {gd, pic.obj, 0, 0, 2, 1, 4, 2});
  EXPECT_EQ(dst.at(2, 1), WHITE);
  pic.setAlpha({255, 128, 0, 255, 255, 255, 255, 64});
  // Asked for far more than the image holds: only its 4 x 2 pixels are drawn.
  call(graphicsDrawImage, {gd, pic.obj, 0, 0, 2, 1, 100000, 100000});
  EXPECT_EQ(dst.at(2, 1), BLUE);
  EXPECT_EQ(dst.at(3, 1), 0xFF8080u);  // 128: ((128 * 0) >> 8) + 255 - ((128 * 255) >> 8) = 128
  EXPECT_EQ(dst.at(4, 1), WHITE);      // 0 keeps the destination
  EXPECT_EQ(dst.at(5, 1), BLUE);
  EXPECT_EQ(dst.at(5, 2), 0xFFC0C0u);  // 64
  EXPECT_EQ(dst.at(6, 1), WHITE);      // beyond the image
  EXPECT_EQ(dst.at(2, 3), WHITE);
  EXPECT_EQ(call(graphicsGetDrawOp, {gd}), 5u);
  // Partly off the surface: the visible part is drawn.
  call(graphicsDrawImage, {gd, pic.obj, 0, 0, uint32_t(-2), uint32_t(-1), 4, 2});
  EXPECT_EQ(dst.at(0, 0), BLUE);        // the image's pixel 2, 1
  EXPECT_EQ(dst.at(1, 0), 0xFFC0C0u);
}

// The points of an arc as "x,y" texts (null result: empty).
std::vector<std::string> arc(int cx, int cy, int rx, int ry, float start, float end, int options = 0) {
  uint32_t sb, eb;
  std::memcpy(&sb, &start, 4);
  std::memcpy(&eb, &end, 4);
  Var r = FxTest::call(graphicsGetArcPoints, {0, uint32_t(cx), uint32_t(cy), uint32_t(rx), uint32_t(ry), sb, eb,
                                              uint32_t(options)});
  std::vector<std::string> out;
  if (!r) return out;
  uint32_t* pair = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(r)));
  int32_t n = arrayLength(handleToPointer(pair[0]));
  EXPECT_EQ(n, arrayLength(handleToPointer(pair[1])));
  for (int32_t i = 0; i < n; i++)
    out.push_back(std::to_string(reinterpret_cast<int32_t*>(arrayData(handleToPointer(pair[0])))[i]) + "," +
                  std::to_string(reinterpret_cast<int32_t*>(arrayData(handleToPointer(pair[1])))[i]));
  return out;
}

TEST_F(FxGraphicsTest, ArcPointsRunCounterClockwiseFromAngleZero) {
  ellipsePointsReset();
  const EllipsePoints* e = ellipsePoints(50, 50, 10, 6);
  ASSERT_NE(e, nullptr);
  const int q = e->quadrant, total = 4 * q;
  ASSERT_GT(q, 0);
  // Index 0 is (cx + rx, cy); quadrant by quadrant, mirrored.
  EXPECT_EQ(e->x[0], 60);
  EXPECT_EQ(e->y[0], 50);
  for (int j = 0; j < q; j++) {
    EXPECT_EQ(e->x[size_t(j)] + e->x[size_t(2 * q - 1 - j)], 100) << j;
    EXPECT_EQ(e->y[size_t(j)], e->y[size_t(2 * q - 1 - j)]) << j;
    EXPECT_EQ(e->y[size_t(j)] + e->y[size_t(4 * q - 1 - j)], 100) << j;
    EXPECT_LE(e->y[size_t(j)], 50);  // upwards first
  }
  std::vector<std::string> full = arc(50, 50, 10, 6, 0, 360);
  EXPECT_EQ(int(full.size()), total);
  EXPECT_EQ(full.front(), "60,50");
  // 0 to 0 is the whole ellipse too; 0 to 90 is the first quadrant.
  EXPECT_EQ(int(arc(50, 50, 10, 6, 0, 0).size()), total);
  std::vector<std::string> quarter = arc(50, 50, 10, 6, 0, 90);
  EXPECT_EQ(int(quarter.size()), int(e->perDegree * 90) + 1);
  // -90 to 90: from 270 degrees to the end, then from 0 through 90.
  std::vector<std::string> right = arc(50, 50, 10, 6, -90, 90);
  const int from = int(e->perDegree * 270.0f), to = int(e->perDegree * 90.0f);
  ASSERT_EQ(int(right.size()), total - from + to + 1);
  EXPECT_EQ(right[size_t(total - from)], "60,50");
  // Negative sweeps: -90 to -10 is the same arc as 270 to 350, never the previous call's indexes.
  EXPECT_EQ(arc(50, 50, 10, 6, -90, -10), arc(50, 50, 10, 6, 270, 350));
  EXPECT_EQ(arc(50, 50, 10, 6, -450, -370), arc(50, 50, 10, 6, 270, 350));
  // The leading element of option bit 0.
  std::vector<std::string> lead = arc(50, 50, 10, 6, 0, 90, 1);
  ASSERT_EQ(lead.size(), quarter.size() + 1);
  EXPECT_EQ(lead[0], "0,0");
  EXPECT_EQ(lead[1], quarter[0]);
  // A zero ellipse: the centre once per quadrant.
  EXPECT_EQ(arc(7, 9, 0, 0, 0, 360), std::vector<std::string>(4, "7,9"));
  // Angles that are not numbers give null rather than loop or index anything.
  EXPECT_TRUE(arc(50, 50, 10, 6, NAN, 90).empty());
  EXPECT_TRUE(arc(50, 50, 10, 6, 0, INFINITY).empty());
  EXPECT_EQ(int(arc(50, 50, 10, 6, 3.0e9f, 3.0e9f + 90).size()) > 0, true);
}

TEST_F(FxGraphicsTest, LargeEllipsesStayOnTheirCurve) {
  // Radii whose 32-bit decision products overflow: every point lies on the
  // ellipse within a pixel, and the points follow each other without gaps.
  for (int r : {1000, 1500, 40000}) {
    ellipsePointsReset();
    const EllipsePoints* e = ellipsePoints(0, 0, r, r / 2);
    ASSERT_NE(e, nullptr) << r;
    const int total = 4 * e->quadrant;
    EXPECT_EQ(e->x[0], r);
    int bad = 0, gaps = 0;
    for (int i = 0; i < total; i++) {
      double x = e->x[size_t(i)], y = e->y[size_t(i)];
      double f = std::sqrt((x * x) / (double(r) * r) + (y * y) / (double(r / 2) * (r / 2)));
      if (std::fabs(f - 1) * (r / 2) > 1.5) bad++;
      int n = (i + 1) % total;
      if (std::abs(e->x[size_t(n)] - e->x[size_t(i)]) > 1 || std::abs(e->y[size_t(n)] - e->y[size_t(i)]) > 1) gaps++;
    }
    EXPECT_EQ(bad, 0) << r;
    EXPECT_EQ(gaps, 0) << r;
  }
  // Too many points to hold: null, not a crash.
  ellipsePointsReset();
  EXPECT_EQ(ellipsePoints(0, 0, INT32_MAX, INT32_MAX), nullptr);
  EXPECT_TRUE(arc(0, 0, INT32_MAX, 5, 0, 90).empty());
}

TEST_F(FxGraphicsTest, AFreedGraphicsThrowsAndTouchesNothing) {
  FxImage img = image(4, 4);
  ObjHandle g = graphicsOn(img);
  call(graphicsSetColor, {g, 10, 20, 30});
  call(graphicsSetClip, {g, 0, 0, 2, 2});
  call(graphicsNativeFree, {g});
  call(graphicsNativeFree, {g});  // twice: nothing more
  EXPECT_EQ(pending(), "");
  struct Case {
    const char* what;
    NativeFunc f;
    std::vector<Var> args;
  } cases[] = {
      {"fillRect", graphicsFillRect, {g, 0, 0, 4, 4}},
      {"drawLine", graphicsDrawLine, {g, 0, 0, 3, 3}},
      {"setColor", graphicsSetColor, {g, 1, 2, 3}},
      {"setPen", graphicsSetPen, {g, 0}},
      {"setBrush", graphicsSetBrush, {g, 0}},
      {"setClip", graphicsSetClip, {g, 0, 0, 1, 1}},
      {"translate", graphicsTranslate, {g, 1, 1}},
      {"drawText", graphicsDrawTextString, {g, str("x"), 0, 0}},
      {"copyGraphics", graphicsCopyGraphics, {g, g, 0, 0, 1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<Var> a = c.args;
    a.resize(a.size() + 2);
    Var result = 0;
    c.f(&result, a.data());
    EXPECT_EQ(pending(), "java/lang/IllegalStateException") << c.what;
    clear();
  }
  for (int i = 0; i < 16; i++) EXPECT_EQ(img.at(i % 4, i / 4), WHITE);
  // Copying from a freed Graphics throws as well.
  ObjHandle live = graphicsOn(img);
  call(graphicsCopyGraphics, {live, g, 0, 0, 1, 1, 0, 0});
  EXPECT_EQ(pending(), "java/lang/IllegalStateException");
  clear();
}

TEST_F(FxGraphicsTest, PrinterAndSurfacelessGraphicsDrawNothing) {
  ObjHandle printer = make("zub/fx/print/PrinterJob");
  for (ObjHandle surface : {printer, 0u}) {
    ObjHandle g = graphicsOnSurface(surface);
    call(graphicsFillRect, {g, 0, 0, 10, 10});
    call(graphicsDrawTextString, {g, str("text"), 0, 0});
    call(graphicsDrawTextBlock, {g, metrics(font("Serif", 0, 12), surface ? surface : printer),
                                 stringArray({"a", "b"}), rect(0, 0, 50, 50), 0, 0, 0, 2});
    call(graphicsDraw3DRect, {g, rect(0, 0, 5, 5), 0xF0001, 0, color(1, 2, 3), 0});
    EXPECT_EQ(pending(), "");
    EXPECT_EQ(call(graphicsGetDrawOp, {g}), 1u);
  }
}

// Draws every primitive on a 128 x 128 image and compares it with the
// committed picture (ZUB_UPDATE_GOLDEN=1 rewrites it after a deliberate change).
TEST_F(FxGraphicsTest, GoldenImageOfEveryPrimitive) {
  FxImage img = image(128, 128), pic = image(8, 8);
  ObjHandle g = graphicsOn(img), gp = graphicsOn(pic);
  // A picture to draw: a red square with a blue corner.
  call(graphicsSetColor, {gp, 255, 0, 0});
  call(graphicsFillRect, {gp, 0, 0, 8, 8});
  call(graphicsSetColor, {gp, 0, 0, 255});
  call(graphicsFillRect, {gp, 0, 0, 4, 4});
  // Row 1: the draw operations over a grey band, each a filled ellipse and a line.
  call(graphicsSetColor, {g, 128, 128, 128});
  call(graphicsFillRect, {g, 0, 0, 128, 8});
  for (int op = 1; op <= 4; op++) {
    int x = (op - 1) * 32;
    call(graphicsSetDrawOp, {g, uint32_t(op)});
    call(graphicsSetColor, {g, 0, 200, 80});
    call(graphicsFillEllipse, {g, uint32_t(x + 2), 2, 24, 14});
    call(graphicsDrawRect, {g, uint32_t(x + 1), 1, 28, 16});
    call(graphicsDrawLine, {g, uint32_t(x), 17, uint32_t(x + 30), 4});
  }
  call(graphicsSetDrawOp, {g, 1});
  // Row 2: pens and brushes, polygons of 0, 1, 2 and many points.
  ObjHandle pen = make("zub/fx/Pen");
  set(pen, "zub/fx/Pen", "color", "Lzub/fx/Color;", color(0, 0, 255));
  set(pen, "zub/fx/Pen", "thickness", "I", 3);
  call(graphicsSetPen, {g, pen});
  ObjHandle brush = make("zub/fx/Brush");
  set(brush, "zub/fx/Brush", "color", "Lzub/fx/Color;", color(255, 220, 0));
  call(graphicsSetBrush, {g, brush});
  call(graphicsFillRect, {g, 2, 22, 20, 16});
  call(graphicsDrawEllipse, {g, 26, 22, 20, 16});
  ObjHandle xs = intArray({52, 70, 80, 60, 50}), ys = intArray({22, 24, 38, 40, 30});
  for (int count : {0, 1, 2, 5}) call(graphicsDrawLineSegments, {g, xs, ys, uint32_t(count), 1, 1});
  ObjHandle xs2 = intArray({86, 96, 106, 116, 126}), ys2 = intArray({38, 22, 38, 22, 38});
  set(pen, "zub/fx/Pen", "style", "I", 1);
  set(pen, "zub/fx/Pen", "thickness", "I", 1);
  call(graphicsSetPen, {g, pen});
  call(graphicsDrawLineSegments, {g, xs2, ys2, 5, 0, 0});
  call(graphicsDrawLineSegments, {g, xs2, ys2, 9, 0, 0});  // more than the arrays hold: nothing
  call(graphicsSetPen, {g, 0});
  call(graphicsFillRect, {g, 2, 40, 10, 4});  // null pen: fill only
  // Row 3: arcs at 0, 90, 360 degrees and a negative sweep, as polylines.
  call(graphicsSetColor, {g, 0, 0, 0});
  const float sweeps[4][2] = {{0, 0}, {0, 90}, {45, 360}, {-120, -30}};
  for (int i = 0; i < 4; i++) {
    uint32_t sb, eb;
    std::memcpy(&sb, &sweeps[i][0], 4);
    std::memcpy(&eb, &sweeps[i][1], 4);
    Var r = call(graphicsGetArcPoints, {g, uint32_t(16 + 32 * i), 62, 13, 9, sb, eb, 0});
    ASSERT_NE(r, 0u);
    pushNativeRef(r);
    uint32_t* pair = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(r)));
    call(graphicsDrawLineSegments, {g, pair[0], pair[1], uint32_t(arrayLength(handleToPointer(pair[0]))), 0, 0});
  }
  // Row 4: 3-D frames, the cursor and dots.
  const uint32_t frames[4] = {0xF0000 | 5, 0xF0000 | 10, 0x30000 | 16, 64};
  for (int i = 0; i < 4; i++)
    call(graphicsDraw3DRect, {g, rect(2 + 24 * i, 76, 20, 16), frames[i], 0, i == 0 ? color(192, 192, 192) : 0,
                              i == 2 ? color(255, 0, 0) : 0});
  call(graphicsDrawCursor, {g, 100, 76, 1, 16});
  call(graphicsDrawCursor, {g, 104, 76, 6, 16});
  call(graphicsDrawDots, {g, 114, 76, 114, 92});
  call(graphicsDrawDots, {g, 116, 92, 126, 92});
  // Row 5: clip and translation, images plain, scaled and with a mask.
  call(graphicsTranslate, {g, 0, 96});
  call(graphicsSetClip, {g, 4, 4, 20, 20});
  call(graphicsSetColor, {g, 0, 128, 255});
  call(graphicsFillEllipse, {g, 0, 0, 30, 30});
  call(graphicsClearClip, {g});
  call(graphicsDrawImage, {g, pic.obj, 0, 0, 32, 4, 8, 8});
  call(graphicsDrawImageScaled, {g, pic.obj, 0, 0, rect(0, 0, 8, 8), rect(44, 4, 24, 16), 0});
  call(graphicsDrawImageScaled, {g, pic.obj, 0, 0, rect(4, 4, 4, 4), rect(70, 4, 8, 24), 0});
  call(graphicsTranslate, {g, 0, uint32_t(-96)});
  EXPECT_EQ(pending(), "");

  GfxSurface got = img.surface();
  std::string golden = std::string(ZUB_SOURCE_DIR) + "/tests/unit/gfx_fixtures/fx_primitives.png";
  if (std::getenv("ZUB_UPDATE_GOLDEN")) {
    ASSERT_TRUE(gfxWritePng(golden, got));
  }
  GfxSurface want;
  ASSERT_TRUE(gfxReadPng(golden, &want)) << golden;
  ASSERT_EQ(want.width, 128);
  int diff = 0;
  for (int y = 0; y < 128; y++)
    for (int x = 0; x < 128; x++) diff += (want.row(y)[x] & 0xFFFFFF) != (got.row(y)[x] & 0xFFFFFF);
  EXPECT_EQ(diff, 0);
  if (diff) gfxWritePng(::testing::TempDir() + "fx_primitives-got.png", got);
}

}  // namespace
