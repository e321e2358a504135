// Natives of zub/fx/Curve (Bezier segments sampled from tables of
// Bernstein weights) and zub/fx/Polygon (point in polygon by the even-odd
// rule, polygon intersection). Plain arithmetic on arrays; every index is
// kept within its array, whatever the caller passed.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "vm/exec/native.h"
#include "vm/memory/heap.h"

namespace {

// The top two bits of the options word: the highest picks int output lists with point dropping,
// and the next picks cubic rows.
constexpr uint32_t OPT_INT_LISTS = 0x80000000u, OPT_CUBIC = 0x40000000u;

// Elements of double arrays are only 4-byte aligned in the heap: they are
// read and written by copying, never through a double pointer.
void putDouble(uint8_t* base, int64_t i, double v) { std::memcpy(base + 8 * i, &v, sizeof v); }
double getDouble(const uint8_t* base, int64_t i) {
  double v;
  std::memcpy(&v, base + 8 * i, sizeof v);
  return v;
}

// Returns the element data and element count of an array whose type word is typeCode, or null and
// 0 for anything else. With T = uint8_t over a double array, the pointer is to bytes while the
// length counts doubles, so putDouble and getDouble scale the index by 8.
template <typename T>
T* arrayOf(ObjHandle h, uint32_t typeCode, int64_t* length) {
  *length = 0;
  if (!h || !isHandle(h)) return nullptr;
  uint32_t* a = handleToPointer(h);
  if (!isArrayBlock(a) || a[1] != typeCode) return nullptr;
  *length = arrayLength(a);
  return reinterpret_cast<T*>(arrayData(a));
}

// A polygon's vertices: the count limited to both arrays.
struct Poly {
  const int32_t* xs = nullptr;
  const int32_t* ys = nullptr;
  int64_t n = 0;
};

// Returns false for a non-int list or a count that is not positive. Otherwise n is the least of
// the three, so count 10 with lists of 4 and 6 gives n 4.
bool polyOf(ObjHandle xs, ObjHandle ys, int32_t count, Poly* p) {
  int64_t nx = 0, ny = 0;
  p->xs = arrayOf<int32_t>(xs, TYPE_INT, &nx);
  p->ys = arrayOf<int32_t>(ys, TYPE_INT, &ny);
  if (!p->xs || !p->ys || count <= 0) return false;
  p->n = std::min<int64_t>({int64_t(count), nx, ny});
  return true;
}

// Even-odd test with 32-bit products and truncating division, as the
// class library's own code computes it.
bool isIn(const Poly& p, int32_t x, int32_t y) {
  // Counts the edges crossed by a ray to the right of (x, y), with the last edge closing back to
  // vertex 0. For the square (0,0) (10,0) (10,10) (0,10) and point (5,5), only the vertical edges
  // straddle y 5. The one at x 10 crosses at 10 >= 5 and the other does not, so there is one
  // crossing and the point is inside.
  int crossings = 0;
  for (int64_t i = 0; i < p.n; i++) {
    int64_t j = i + 1 == p.n ? 0 : i + 1;
    int32_t xi = p.xs[i], yi = p.ys[i], xj = p.xs[j], yj = p.ys[j];
    // An edge counts only when exactly one end is above y. Horizontal edges are skipped, and the
    // ends of a counted edge differ in y, so the divisor is never 0.
    if ((yi > y) == (yj > y)) continue;
    int32_t product = int32_t((uint32_t(xj) - uint32_t(xi)) * (uint32_t(y) - uint32_t(yi)));
    int32_t divisor = int32_t(uint32_t(yj) - uint32_t(yi));
    // Dividing INT32_MIN by -1 overflows an int32_t, so that case negates in unsigned arithmetic
    // and wraps instead.
    int32_t e = divisor == -1 ? int32_t(0u - uint32_t(product)) : product / divisor;
    if (int64_t(xi) + e >= x) crossings++;
  }
  return crossings & 1;
}

inline bool within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }
inline bool outside(double v, double a, double b) { return v < std::min(a, b) || v > std::max(a, b); }

// A shared endpoint is enough; after that the test goes by case, with a vertical segment getting
// slope 0 and a flag. Sloped segments with different slopes meet at X, which must lie in both x
// ranges. For A(0,0)-C(4,4) and E(0,4)-G(4,0), m1 is 1, k1 0, m2 -1 and k2 4, so X is 2, inside
// both ranges.
bool segmentsMeet(double ax, double ay, double cx, double cy, double ex, double ey, double gx, double gy) {
  if ((ax == ex && ay == ey) || (ax == gx && ay == gy) || (cx == ex && cy == ey) || (cx == gx && cy == gy))
    return true;
  double m1 = ax != cx ? (ay - cy) / (ax - cx) : 0, m2 = ex != gx ? (ey - gy) / (ex - gx) : 0;
  double k1 = ay - ax * m1, k2 = ey - ex * m2;
  bool v1 = ax == cx, v2 = ex == gx;
  if (v1 && v2) {
    if (ax != ex) return false;
    return within(ey, ay, cy) || within(gy, ay, cy) || within(ay, ey, gy) || within(cy, ey, gy);
  }
  if (v1) {
    if (outside(ax, ex, gx)) return false;
    return within(ax * m2 + k2, ay, cy);
  }
  if (v2) {
    if (outside(ex, ax, cx)) return false;
    return within(ex * m1 + k1, ey, gy);
  }
  if (m1 != m2) {
    double X = (k2 - k1) / (m1 - m2);
    return within(X, ax, cx) && within(X, ex, gx);
  }
  // Parallel segments with different intercepts never meet. Segments on one line meet only where
  // both their y ranges and their x ranges overlap.
  if (k1 != k2) return false;
  if (outside(ey, ay, cy) && outside(gy, ay, cy) && outside(ay, ey, gy) && outside(cy, ey, gy)) return false;
  return within(ex, ax, cx) || within(gx, ax, cx) || within(ax, ex, gx) || within(cx, ex, gx);
}

}  // namespace

// (quadratic table, cubic table, rows): Bernstein weights for t = 0, s, 2s ...
// accumulated by addition.
ZUB_NATIVE("zub/fx/Curve", "nativeCalculatePoints", "([D[DI)V", curveCalculatePoints)
Var* curveCalculatePoints(Var* result, Var* args) {
  *result = 0;
  // Each table is filled for the rows that fit whole. A missing or short table does not stop the
  // other from being filled.
  int64_t qn = 0, cn = 0;
  uint8_t* q = arrayOf<uint8_t>(args[0], TYPE_DOUBLE, &qn);
  uint8_t* c = arrayOf<uint8_t>(args[1], TYPE_DOUBLE, &cn);
  int32_t rows = int32_t(args[2]);
  if (rows <= 0) return result;
  // t runs 0, 1/rows and so on, and never reaches 1. Rows 4 gives t 0, 0.25, 0.5 and 0.75, and at
  // t 0.5 a quadratic row is 0.25, 0.5, 0.25.
  double step = 1.0 / rows, t = 0;
  for (int64_t i = 0; i < rows; i++, t += step) {
    double u = 1 - t;
    if (q && 3 * i + 2 < qn) {
      putDouble(q, 3 * i, u * u);
      putDouble(q, 3 * i + 1, (u * t) * 2.0);
      putDouble(q, 3 * i + 2, t * t);
    }
  }
  t = 0;
  for (int64_t i = 0; i < rows; i++, t += step) {
    double u = 1 - t;
    if (c && 4 * i + 3 < cn) {
      putDouble(c, 4 * i, (u * u) * u);
      putDouble(c, 4 * i + 1, ((u * u) * t) * 3.0);
      putDouble(c, 4 * i + 2, ((u * t) * t) * 3.0);
      putDouble(c, 4 * i + 3, (t * t) * t);
    }
  }
  return result;
}

// (table, control points, xs, ys, start, options, count): count points of
// one segment into xs and ys from start; with int lists, repeated points and
// middle points of straight runs are dropped. The points that remain.
ZUB_NATIVE("zub/fx/Curve", "nativeCalculateCurves", "([D[FLjava/lang/Object;Ljava/lang/Object;III)I",
           curveCalculateCurves)
Var* curveCalculateCurves(Var* result, Var* args) {
  ObjHandle xsH = args[2], ysH = args[3];
  int32_t start = int32_t(args[4]), count = int32_t(args[6]);
  uint32_t options = args[5];
  *result = Var(count);
  if (!xsH) return result;
  bool cubic = options & OPT_CUBIC, ints = options & OPT_INT_LISTS;
  int64_t tn = 0, pn = 0, xn = 0, yn = 0;
  const uint8_t* table = arrayOf<uint8_t>(args[0], TYPE_DOUBLE, &tn);
  const float* pts = arrayOf<float>(args[1], TYPE_FLOAT, &pn);
  int stride = cubic ? 4 : 3;
  if (!table || !pts || tn < stride || pn < 2 * stride || count <= 0 || start < 0) {
    *result = 0;
    return result;
  }
  int32_t* xi = nullptr;
  int32_t* yi = nullptr;
  float* xf = nullptr;
  float* yf = nullptr;
  if (ints) xi = arrayOf<int32_t>(xsH, TYPE_INT, &xn), yi = arrayOf<int32_t>(ysH, TYPE_INT, &yn);
  else xf = arrayOf<float>(xsH, TYPE_FLOAT, &xn), yf = arrayOf<float>(ysH, TYPE_FLOAT, &yn);
  if ((ints && (!xi || !yi)) || (!ints && (!xf || !yf))) {
    *result = 0;
    return result;
  }
  // Point k uses table row k * m, where m is the number of whole rows per point. A table of 100
  // rows with count 10 samples rows 0, 10 and so on up to 90. When count is above rows, m is 0 and
  // every point uses row 0. limit keeps each write within both lists.
  int64_t rows = tn / stride, m = rows / count, limit = std::min(xn, yn);
  double c[8];
  for (int i = 0; i < 2 * stride; i++) c[i] = pts[i];
  int64_t index = start;
  int32_t kept = count;
  for (int64_t k = 0; k < count; k++) {
    if (index >= limit) {  // the lists are full: the rest is not written
      kept -= int32_t(count - k);
      break;
    }
    int64_t row = std::min<int64_t>(k * m, rows - 1);
    double B[4];
    for (int j = 0; j < stride; j++) B[j] = getDouble(table, row * stride + j);
    double x, y;
    if (cubic) {
      // Floating-point addition is not associative, so this fixed order of terms decides the low
      // bits and, with int lists, the truncated values.
      x = ((B[0] * c[0] + B[3] * c[6]) + B[1] * c[2]) + B[2] * c[4];
      y = ((B[0] * c[1] + B[3] * c[7]) + B[1] * c[3]) + B[2] * c[5];
    } else {
      x = (B[0] * c[0] + B[2] * c[4]) + B[1] * c[2];
      y = (B[0] * c[1] + B[2] * c[5]) + B[1] * c[3];
    }
    if (!ints) {
      xf[index] = float(x), yf[index] = float(y);
      index++;
      continue;
    }
    // Truncation toward zero, with values beyond int saturating.
    auto toInt = [](double v) -> int32_t {
      // Only NaN fails v == v. Out-of-range values are clamped because converting them to int32_t
      // is undefined.
      if (!(v == v)) return 0;
      if (v >= 2147483647.0) return INT32_MAX;
      if (v <= -2147483648.0) return INT32_MIN;
      return int32_t(v);
    };
    int32_t px = toInt(x), py = toInt(y);
    // The point is written at index first. When it is dropped, index stays put and the next point
    // overwrites that slot.
    xi[index] = px, yi[index] = py;
    if (index > 0 && xi[index - 1] == px && yi[index - 1] == py) {
      kept--;
    } else if (index > 1 && xi[index - 1] == px && xi[index - 2] == px) {
      yi[index - 1] = py;
      kept--;
    } else if (index > 1 && yi[index - 1] == py && yi[index - 2] == py) {
      xi[index - 1] = px;
      kept--;
    } else {
      index++;
    }
  }
  *result = Var(kept);
  return result;
}

ZUB_NATIVE("zub/fx/Polygon", "nativeIsIn", "([I[IIII)Z", polygonIsIn)
Var* polygonIsIn(Var* result, Var* args) {
  Poly p;
  *result = polyOf(args[0], args[1], int32_t(args[2]), &p) && isIn(p, int32_t(args[3]), int32_t(args[4])) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/fx/Polygon", "nativeIntersects", "([I[II[I[II)Z", polygonIntersects)
Var* polygonIntersects(Var* result, Var* args) {
  *result = 0;
  Poly a, b;
  if (!polyOf(args[0], args[1], int32_t(args[2]), &a) || !polyOf(args[3], args[4], int32_t(args[5]), &b))
    return result;
  // Finding a vertex of either polygon inside the other catches containment, which no edge
  // crossing shows. The edge-pair test that follows catches crossings where no vertex lies inside.
  for (int64_t i = 0; i < a.n; i++)
    if (isIn(b, a.xs[i], a.ys[i])) return *result = 1, result;
  for (int64_t i = 0; i < b.n; i++)
    if (isIn(a, b.xs[i], b.ys[i])) return *result = 1, result;
  for (int64_t i = 0; i < a.n; i++) {
    int64_t i2 = i + 1 == a.n ? 0 : i + 1;
    for (int64_t j = 0; j < b.n; j++) {
      int64_t j2 = j + 1 == b.n ? 0 : j + 1;
      if (segmentsMeet(a.xs[i], a.ys[i], a.xs[i2], a.ys[i2], b.xs[j], b.ys[j], b.xs[j2], b.ys[j2]))
        return *result = 1, result;
    }
  }
  return result;
}
