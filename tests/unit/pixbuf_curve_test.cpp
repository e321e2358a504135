// zub/fx/PixelBuffer, Mask, Curve and Polygon natives: blending, alpha
// operations, put modes, scaling walks, transforms, mask logic, Bezier
// tables and point lists, point in polygon and polygon intersection, and
// arguments that do not fit their arrays (never written past).
#include "tests/unit/image_fixture.h"

Var* pixelBufferOperation(Var*, Var*);
Var* maskBitManipulate(Var*, Var*);
Var* curveCalculatePoints(Var*, Var*);
Var* curveCalculateCurves(Var*, Var*);
Var* polygonIsIn(Var*, Var*);
Var* polygonIntersects(Var*, Var*);
uint32_t pixbufBlend(uint32_t s, uint32_t d, uint32_t a, uint32_t b);

namespace {

struct PixTest : ImageTest {
  // A PixelBuffer or Mask of w x h with the given data array.
  static ObjHandle holder(const char* cls, int w, int h, ObjHandle data) {
    ObjHandle o = object(cls);
    pushNativeRef(o);
    imageField(o, 0) = uint32_t(w), imageField(o, 1) = uint32_t(h), imageField(o, 2) = data;
    return o;
  }
  static ObjHandle rect(int x, int y, int w, int h) {
    ObjHandle r = object("zub/fx/Rect");
    imageField(r, 0) = uint32_t(x), imageField(r, 1) = uint32_t(y), imageField(r, 2) = uint32_t(w),
    imageField(r, 3) = uint32_t(h);
    return r;
  }
  static ObjHandle objects(std::vector<ObjHandle> v) {
    ObjHandle a = newArrayByDescriptor("Ljava/lang/Object;", 18, int32_t(v.size()));
    for (size_t i = 0; i < v.size(); i++) reinterpret_cast<uint32_t*>(arrayData(handleToPointer(a)))[i] = v[i];
    return a;
  }
  static int32_t pix(ObjHandle self, ObjHandle a, ObjHandle b, int op) { return call(pixelBufferOperation, {self, a, b, Var(op)}); }
  static ObjHandle mask(ObjHandle self, ObjHandle a, int op) { return ObjHandle(call(maskBitManipulate, {self, a, Var(op)})); }
  static std::vector<uint32_t> bufferOf(ObjHandle o) { return intsOf(imageField(o, 2)); }
};

TEST_F(PixTest, ChannelBlend) {
  EXPECT_EQ(pixbufBlend(0x80FFFFFF, 0x80000000, 128, 128) >> 24, 191u);
  EXPECT_EQ(pixbufBlend(0x80FF0000, 0xFF000000, 128, 255), 0xFF7F0000u);
  EXPECT_EQ(pixbufBlend(0x80FF0000, 0x00000000, 128, 0), 0x7F7F0000u);
}

TEST_F(PixTest, SetAndScaleAlpha) {
  ObjHandle pb = holder("zub/fx/PixelBuffer", 2, 2, ints({0x12FF00FF, 0x00112233, 0xFFFF00FF, 0x44445566}));
  pix(pb, ints({300, 0x00FF00FF, 0xFFFFFFFF}), 0, 1);
  EXPECT_EQ(bufferOf(pb), (std::vector<uint32_t>{0x00FF00FF, 0xFF112233, 0x00FF00FF, 0xFF445566}));
  pix(pb, ints({uint32_t(-5), 0xFFFF00FF, 0}), 0, 1);  // a colour with alpha matches nothing (0 matches black only)
  EXPECT_EQ(bufferOf(pb), (std::vector<uint32_t>{0x00FF00FF, 0x00112233, 0x00FF00FF, 0x00445566}));
  // With mask bits: only the set pixels (row width 2: bits 7 and 6 of each row's byte).
  pix(pb, ints({200}), bytes({0x80, 0x40}), 1);
  EXPECT_EQ(bufferOf(pb), (std::vector<uint32_t>{0xC8FF00FF, 0x00112233, 0x00FF00FF, 0xC8445566}));
  pix(pb, ints({512}), 0, 2);
  EXPECT_EQ(bufferOf(pb)[0], 0xFFFF00FFu);
  EXPECT_EQ(bufferOf(pb)[1], 0x00112233u);
  pix(pb, ints({256}), 0, 2);
  EXPECT_EQ(bufferOf(pb)[0], 0xFFFF00FFu);
}

TEST_F(PixTest, PutModesAndClipping) {
  ObjHandle dst = holder("zub/fx/PixelBuffer", 3, 2, ints(std::vector<uint32_t>(6, 0xFF000000)));
  ObjHandle src = holder("zub/fx/PixelBuffer", 2, 1, ints({0x00FFFFFF, 0x80FF0000}));
  pix(dst, src, objects({rect(0, 0, int(0x80000002), 0), 0}), 3);  // PUT_SET | non-transparent only
  EXPECT_EQ(bufferOf(dst), (std::vector<uint32_t>{0xFF000000, 0x80FF0000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}));
  pix(dst, src, objects({rect(1, 1, 2, 0), 0}), 3);  // PUT_SET copies alpha 0 too
  EXPECT_EQ(bufferOf(dst)[4], 0x00FFFFFFu);
  pix(dst, src, objects({rect(0, 1, 1, 0), 0}), 3);  // PUT_BLEND: alpha 0 leaves, 128 blends
  EXPECT_EQ(bufferOf(dst)[3], 0xFF000000u);
  EXPECT_EQ(bufferOf(dst)[4], 0x7F7F0000u) << "over a transparent pixel";
  // Placed partly outside (and with a mask): nothing is written outside the buffer.
  ObjHandle wide = holder("zub/fx/PixelBuffer", 2, 2, ints({1 | 0xFF000000u, 2 | 0xFF000000u, 3 | 0xFF000000u, 4 | 0xFF000000u}));
  pix(dst, wide, objects({rect(2, 1, 2, 0), 0}), 3);
  EXPECT_EQ(bufferOf(dst)[5], 0xFF000001u);
  pix(dst, wide, objects({rect(-1, -1, 2, 0), bytes({0x00, 0x40})}), 3);
  EXPECT_EQ(bufferOf(dst)[0], 0xFF000004u);
  EXPECT_EQ(pending(), "");
}

TEST_F(PixTest, ScaleWalksAndTransforms) {
  ObjHandle pb = holder("zub/fx/PixelBuffer", 5, 1, ints({10, 11, 12, 13, 14}));
  ObjHandle out = ints(std::vector<uint32_t>(5, 0));
  pix(pb, out, objects({rect(0, 0, 2, 1), rect(0, 0, 5, 1)}), 4);
  EXPECT_EQ(intsOf(out), (std::vector<uint32_t>{10, 10, 10, 11, 11}));
  pix(pb, out, objects({rect(0, 0, 5, 1), rect(0, 0, 2, 1)}), 4);
  EXPECT_EQ(intsOf(out)[0], 10u);
  EXPECT_EQ(intsOf(out)[1], 12u);
  // An area outside the buffer is refused.
  ObjHandle keep = ints(std::vector<uint32_t>(2, 7));
  pix(pb, keep, objects({rect(4, 0, 3, 1), rect(0, 0, 2, 1)}), 4);
  EXPECT_EQ(intsOf(keep), (std::vector<uint32_t>{7, 7}));
  ObjHandle two = holder("zub/fx/PixelBuffer", 2, 1, ints({0xA, 0xB}));
  ObjHandle t = ints({0, 0});
  struct Case { int code; std::vector<uint32_t> want; } cases[] = {
      {11, {0xA, 0xB}}, {12, {0xB, 0xA}}, {13, {0xB, 0xA}}, {14, {0xB, 0xA}}, {15, {0xA, 0xB}}};
  for (const Case& c : cases) {
    EXPECT_EQ(pix(two, t, 0, c.code), 1);
    EXPECT_EQ(intsOf(t), c.want) << c.code;
  }
  EXPECT_EQ(pix(two, t, 0, 16), 0);
  EXPECT_EQ(pix(two, ints({9}), 0, 11), 1) << "a short destination is written only within its length";
}

TEST_F(PixTest, MaskOperations) {
  ObjHandle m = holder("zub/fx/Mask", 10, 2, bytes({0xF0, 0x80, 0x0F, 0x40}));
  mask(m, bytes({0xFF, 0x00, 0xFF, 0x00}), 0);
  EXPECT_EQ(bytesOf(imageField(m, 2)), (std::vector<uint8_t>{0x0F, 0x80, 0xF0, 0x40}));
  mask(m, 0, 0);
  EXPECT_EQ(bytesOf(imageField(m, 2)), (std::vector<uint8_t>{0xF0, 0x7F, 0x0F, 0xBF}));
  mask(m, bytes({0xFF, 0x80}), 1);  // a short argument: only its bytes
  EXPECT_EQ(bytesOf(imageField(m, 2)), (std::vector<uint8_t>{0xF0, 0x00, 0x0F, 0xBF}));
  mask(m, 0, 2);  // null for UNION: nothing
  // Pixel 8 of a row is the top bit of its second byte.
  ObjHandle px = ints(std::vector<uint32_t>(20, 0x12345678));
  ObjHandle m2 = holder("zub/fx/Mask", 10, 2, bytes({0x00, 0x80, 0x00, 0x00}));
  mask(m2, px, 4);
  EXPECT_EQ(intsOf(px)[8], 0xFF000000u);
  EXPECT_EQ(intsOf(px)[9], 0xFFFFFFFFu);
  ObjHandle opaque = ints(std::vector<uint32_t>(20, 0xFF000001));
  ObjHandle m3 = holder("zub/fx/Mask", 10, 2, bytes({0, 0, 0, 0}));
  EXPECT_EQ(mask(m3, opaque, 8), 0u);
  EXPECT_EQ(bytesOf(imageField(m3, 2)), (std::vector<uint8_t>{0xFF, 0xC0, 0xFF, 0xC0}));
  EXPECT_EQ(mask(m3, ints({0, 0xFF000000}), 12), 0u);
  EXPECT_EQ(mask(m3, ints({0x01000000}), 12), m3);
  // BLEND leaves opaque pixels wherever the source is not transparent.
  ObjHandle d = ints({0x00000000, 0x11223344, 0xFF0000FF});
  mask(m3, objects({d, ints({0x80FF0000, 0x00FFFFFF, 0xFF00FF00})}), 11);
  EXPECT_EQ(intsOf(d)[0] >> 24, 255u);
  EXPECT_EQ(intsOf(d)[1], 0x11223344u);
  EXPECT_EQ(intsOf(d)[2], 0xFF00FF00u);
  // MAKE_ALPHA with a reference, and its run kept within the array.
  ObjHandle p = ints({0x10FFFFFF, 0x20FFFFFF, 0x30FFFFFF});
  mask(m3, objects({p, ints({0, 5}), ints({1, 9, 0, 0})}), 13);
  EXPECT_EQ(intsOf(p), (std::vector<uint32_t>{0x10FFFFFF, 0x00FFFFFF, 0xFFFFFFFF}));
  ObjHandle q = ints({0x10FF00FF, 0x20123456});
  mask(m3, objects({q, 0, ints({0, 2, 0x00FF00FF, 0})}), 13);
  EXPECT_EQ(intsOf(q), (std::vector<uint32_t>{0x00FF00FF, 0xFF123456}));
  // SCALE of pixel arrays.
  ObjHandle dim = object("zub/fx/Dimension");
  imageField(dim, 0) = 4, imageField(dim, 1) = 1;
  ObjHandle sd = ints(std::vector<uint32_t>(4, 0));
  mask(m3, objects({ints({1, 2}), sd, rect(0, 0, 2, 1), dim}), 10);
  EXPECT_EQ(intsOf(sd), (std::vector<uint32_t>{1, 1, 2, 2}));
  // FROMIMAGECOLOR: the matching colour leaves the bit alone.
  ObjHandle m4 = holder("zub/fx/Mask", 2, 1, bytes({0}));
  ObjHandle boxed = object("zub/sys/Long");
  imageField(boxed, 0) = 0x00ABCDEF;
  EXPECT_EQ(mask(m4, objects({ints({0xFFABCDEF, 0xFF000000}), boxed}), 6), m4);
  EXPECT_EQ(bytesOf(imageField(m4, 2))[0], 0x40);
}

struct CurveTest : ImageTest {
  static ObjHandle doubles(size_t n) { return newArray(TYPE_DOUBLE, int32_t(n)); }
  static std::vector<double> doublesOf(ObjHandle a) {
    uint32_t* p = handleToPointer(a);
    std::vector<double> v(arrayLength(p));  // the elements are only 4-byte aligned: copied
    std::memcpy(v.data(), arrayData(p), v.size() * sizeof(double));
    return v;
  }
  static ObjHandle floats(std::vector<float> v) {
    ObjHandle a = newArray(TYPE_FLOAT, int32_t(v.size()));
    std::memcpy(arrayData(handleToPointer(a)), v.data(), v.size() * 4);
    return a;
  }
};

TEST_F(CurveTest, TablesAndPoints) {
  ObjHandle q = doubles(300), c = doubles(400);
  pushNativeRef(q);
  pushNativeRef(c);
  call(curveCalculatePoints, {q, c, 100});
  std::vector<double> qt = doublesOf(q), ct = doublesOf(c);
  EXPECT_EQ(qt[0], 1.0);
  EXPECT_EQ(qt[1], 0.0);
  EXPECT_NEAR(qt[150], 0.25, 1e-12);
  EXPECT_NEAR(qt[151], 0.5, 1e-12);
  EXPECT_NEAR(ct[4 * 50 + 3], 0.125, 1e-12);
  // Null xs: nothing written, the count returned.
  EXPECT_EQ(call(curveCalculateCurves, {q, floats({0, 0, 0, 0, 0, 0}), 0, 0, 0, 0x80000000u, 10}), 10);
  // All control points at the origin: one point remains.
  ObjHandle xs = ints(std::vector<uint32_t>(10, 77)), ys = ints(std::vector<uint32_t>(10, 77));
  EXPECT_EQ(call(curveCalculateCurves, {q, floats({0, 0, 0, 0, 0, 0}), xs, ys, 0, 0x80000000u, 10}), 1);
  EXPECT_EQ(intsOf(xs)[0], 0u);
  // A vertical line from (5, 0) to (5, 30): runs collapse to their ends.
  ObjHandle vx = ints(std::vector<uint32_t>(10, 0)), vy = ints(std::vector<uint32_t>(10, 0));
  int32_t kept = call(curveCalculateCurves, {q, floats({5, 0, 5, 15, 5, 30}), vx, vy, 0, 0x80000000u, 10});
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(intsOf(vy)[0], 0u);
  EXPECT_EQ(intsOf(vy)[1], uint32_t(int32_t(30 * 0.9)));  // row 90: t = 0.9
  // Float lists from a cubic segment keep every point; rows 0, 10, ... 90.
  ObjHandle fx = newArray(TYPE_FLOAT, 10), fy = newArray(TYPE_FLOAT, 10);
  EXPECT_EQ(call(curveCalculateCurves, {c, floats({0, 0, 10, 0, 20, 0, 30, 0}), fx, fy, 0, 0x40000000u, 10}), 10);
  const float* f = reinterpret_cast<const float*>(arrayData(handleToPointer(fx)));
  EXPECT_NEAR(f[1], 3.0, 1e-4);
  // Lists too short for the points: never written past, fewer points reported.
  ObjHandle sx = ints({0, 0}), sy = ints({0, 0});
  EXPECT_EQ(call(curveCalculateCurves, {q, floats({0, 0, 50, 80, 100, 0}), sx, sy, 1, 0x80000000u, 10}), 1);
  // A table shorter than one row gives no points and reads nothing before it.
  EXPECT_EQ(call(curveCalculateCurves, {doubles(2), floats({0, 0, 50, 80, 100, 0}), xs, ys, 0, 0x80000000u, 10}), 0);
}

TEST_F(CurveTest, PointInPolygonAndIntersection) {
  ObjHandle xs = ints({0, 10, 10, 0}), ys = ints({0, 0, 10, 10});
  struct Case { int x, y; bool in; } cases[] = {{5, 5, true}, {10, 5, true}, {5, 0, true}, {0, 5, false}, {5, 10, false}};
  for (const Case& c : cases) EXPECT_EQ(call(polygonIsIn, {xs, ys, 4, Var(c.x), Var(c.y)}) != 0, c.in) << c.x << "," << c.y;
  EXPECT_EQ(call(polygonIsIn, {xs, ys, 40, 5, 5}), 1) << "a count beyond the arrays is limited to them";
  // Sharing only a vertex; side by side with a gap of one.
  EXPECT_EQ(call(polygonIntersects, {xs, ys, 4, ints({10, 20, 20}), ints({10, 10, 20}), 3}), 1);
  EXPECT_EQ(call(polygonIntersects, {xs, ys, 4, ints({11, 21, 21, 11}), ints({0, 0, 10, 10}), 4}), 0);
  // Collinear horizontal segments.
  EXPECT_EQ(call(polygonIntersects, {ints({0, 5}), ints({0, 0}), 2, ints({5, 9}), ints({0, 0}), 2}), 1);
  EXPECT_EQ(call(polygonIntersects, {ints({0, 4}), ints({0, 0}), 2, ints({5, 9}), ints({0, 0}), 2}), 0);
  // A cross of two thin shapes whose vertices lie outside each other.
  EXPECT_EQ(call(polygonIntersects, {ints({0, 20, 20, 0}), ints({9, 9, 11, 11}), 4, ints({9, 11, 11, 9}),
                                     ints({0, 0, 20, 20}), 4}), 1);
  // Extreme coordinates do not fault.
  call(polygonIsIn, {ints({0x80000000u, 0x7FFFFFFF, 0}), ints({0x80000000u, 0x7FFFFFFF, 0x7FFFFFFF}), 3, 0, 0});
}

}  // namespace
