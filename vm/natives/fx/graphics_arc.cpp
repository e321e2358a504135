// Arc points: the midpoint ellipse with its one-entry cache, the angle
// normalisation and the index range of an arc. Decision variables are
// 128-bit: their products of three radii overflow 64 bits for large ellipses.
#include "vm/natives/fx/graphics_arc.h"

#include <cmath>
#include <cstring>

#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/startup/core_classes.h"

namespace {

typedef __int128 Wide;

// Beyond this many points per quadrant the ellipse is refused.
constexpr int64_t MAX_QUADRANT = int64_t(1) << 22;

// One entry keyed by centre and radii. The point buffers are reused and only ever grown.
struct EllipseCache {
  bool valid = false;
  int32_t cx = 0, cy = 0, rx = 0, ry = 0;
  EllipsePoints points;
} cache;

// The decision variables of step one, shared by the count and the fill.
struct Decision {
  Wide o, r, t, u, v, w, a;
};

// w is taken before o doubles, so the fields end as o = 4*ry*ry, r = 4*ry*ry*rx, u = 2*rx*rx, w =
// 6*ry*ry and a = 4*rx*rx. For rx = ry = 2 this gives t -22, v -6, r 32, o 16, w 24 and a 16.
Decision decisionFor(int32_t rx, int32_t ry) {
  Wide rx2 = Wide(rx) * rx, ry2 = Wide(ry) * ry;
  Decision d;
  d.o = 2 * ry2;
  d.r = 2 * d.o * rx;
  d.t = (rx2 >> 1) + d.o - d.r;
  d.u = 2 * rx2;
  d.v = (ry2 >> 1) + d.u - d.o * rx;
  d.w = 3 * d.o;
  d.o = 2 * d.o;
  d.a = 2 * d.u;
  return d;
}

// Points per quadrant by a dry run of the fill; -1 when above the limit.
int64_t countQuadrant(int32_t rx, const Decision& d) {
  Wide b = d.t, c = d.v, e = d.r, step = 0;
  int64_t n = rx, q = 0;
  while (b < 0) {
    if (++q > MAX_QUADRANT) return -1;
    step += d.a;
    if (c < 0) {
      b += step;
      c += step + d.u;
    } else {
      b += step + d.w - e;
      c += step + d.u + d.o - e;
      n -= 1;
      e -= d.o;
    }
  }
  do {
    if (++q > MAX_QUADRANT) return -1;
    n -= 1;
    if (b < 0) {
      step += d.a;
      b += step;
    }
    b += d.w - e;
    e -= d.o;
  } while (n >= 0);
  return q;
}

// Point j of the upper-right quadrant, starting from (cx + rx, cy), is also written mirrored at
// 2q-1-j, 2q+j and 4q-1-j, so the array runs once round the ellipse. The first phase steps y every
// time, and the second steps x every time.
void fill(EllipsePoints& p, int32_t cx, int32_t cy, int32_t rx, Decision d) {
  const int64_t q = p.quadrant;
  auto put = [&](int64_t j, int64_t px, int64_t py) {
    if (j < 0 || j >= q) return;  // the count and the fill step alike; never past the arrays
    auto clamp = [](int64_t v) { return int32_t(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v); };
    int64_t idx[4] = {j, 2 * q - 1 - j, 2 * q + j, 4 * q - 1 - j};
    int64_t xs[4] = {px, 2 * int64_t(cx) - px, 2 * int64_t(cx) - px, px};
    int64_t ys[4] = {py, py, 2 * int64_t(cy) - py, 2 * int64_t(cy) - py};
    for (int k = 0; k < 4; k++) {
      p.x[size_t(idx[k])] = clamp(xs[k]);
      p.y[size_t(idx[k])] = clamp(ys[k]);
    }
  };
  Wide step = 0;
  int64_t j = 0, dx = rx, xr = int64_t(cx) + rx;
  while (d.t < 0 && j < q) {
    put(j, xr, int64_t(cy) - j);
    step += d.a;
    if (d.v >= 0) {
      xr -= 1;
      d.v += step + d.u + d.o - d.r;
      d.t += step + d.w - d.r;
      d.r -= d.o;
      dx -= 1;
    } else {
      d.v += step + d.u;
      d.t += step;
    }
    j += 1;
  }
  int64_t yt = int64_t(cy) - j;
  do {
    put(j, int64_t(cx) + dx, yt);
    if (d.t < 0) {
      yt -= 1;
      step += d.a;
      d.t += step;
    }
    d.t += d.w - d.r;
    d.r -= d.o;
    dx -= 1;
    j += 1;
  } while (dx >= 0 && j < q);
}

}  // namespace

const EllipsePoints* ellipsePoints(int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
  if (cache.valid && cache.cx == cx && cache.cy == cy && cache.rx == rx && cache.ry == ry) return &cache.points;
  // A miss invalidates the entry first, so a refused ellipse leaves no entry that a later call
  // could hit.
  cache.valid = false;
  Decision d = decisionFor(rx, ry);
  int64_t q = countQuadrant(rx, d);
  // Too many points (a count of -1) gives null.
  if (q <= 0) return nullptr;
  EllipsePoints& p = cache.points;
  p.quadrant = int32_t(q);
  // The buffers hold at least 4q + 2 slots. A larger buffer from an earlier ellipse is kept, and
  // readers go by quadrant, not by size.
  if (p.x.size() < size_t(4 * q + 2)) {
    p.x.assign(size_t(4 * q + 2), 0);
    p.y.assign(size_t(4 * q + 2), 0);
  }
  fill(p, cx, cy, rx, d);
  uint32_t bits = 0x3B360B61;  // 1/360 as a float
  float perDegreeUnit;
  std::memcpy(&perDegreeUnit, &bits, 4);
  // This is the number of points per degree round the whole ellipse.
  p.perDegree = float(4 * q) * perDegreeUnit;
  cache.cx = cx, cache.cy = cy, cache.rx = rx, cache.ry = ry;
  cache.valid = true;
  return &p;
}

void ellipsePointsReset() { cache = EllipseCache{}; }

bool arcIndexes(float start, float end, int32_t quadrant, float perDegree, int32_t* first, int32_t* last) {
  if (!std::isfinite(start) || !std::isfinite(end) || quadrant <= 0) return false;
  // Far-off angles come near first; the loops below then take a few steps.
  if (std::fabs(start) > 3600) start = std::fmod(start, 360.0f);
  if (std::fabs(end) > 3600) end = std::fmod(end, 360.0f);
  while (start <= -360) start += 360;
  while (end <= -360) end += 360;
  while (start > 360) start -= 360;
  while (end > 360) end -= 360;
  // After this, start <= end within one turn, so 300 to 30 becomes -60 to 30. A negative start
  // then maps to start + 360 with a below b, a range that wraps through index 0. With 16 points,
  // -30 to 60 gives a 14 and b 2.
  if (start > end) start -= 360;
  if (start < 0 && end < 0) {  // both behind angle 0: the same arc one turn on
    start += 360;
    end += 360;
  }
  const int32_t total = 4 * quadrant;
  auto index = [&](float angle) {
    float v = perDegree * angle;
    int32_t i = v <= 0 ? 0 : v >= float(total) ? total : int32_t(v);
    return i;
  };
  int32_t a = 0, b = 0;
  if (start >= 0) {
    // Equal angles at 0 become 0 to 360, the whole ellipse.
    if (end <= 0) end += 360;
    a = index(start);
    b = index(end);
  } else {
    a = index(start + 360);
    b = index(end);
  }
  // An index of total, which comes from 360 degrees, means the last point.
  if (a >= total) a = total - 1;
  if (b >= total) b = total - 1;
  *first = a;
  *last = b;
  return true;
}

ZUB_NATIVE("zub/fx/Graphics", "getArcPoints", "(IIIIFFI)[Ljava/lang/Object;", graphicsGetArcPoints)
Var* graphicsGetArcPoints(Var* result, Var* args) {
  *result = 0;
  float start, end;
  uint32_t sb = args[5], eb = args[6];
  std::memcpy(&start, &sb, 4);
  std::memcpy(&end, &eb, 4);
  const EllipsePoints* p = ellipsePoints(int32_t(args[1]), int32_t(args[2]), int32_t(args[3]), int32_t(args[4]));
  int32_t first, last;
  if (!p || !arcIndexes(start, end, p->quadrant, p->perDegree, &first, &last)) return result;
  const int32_t total = 4 * p->quadrant;
  // The wrapping range above gives 16 - 14 + 2 + 1 = 5 points: indexes 14, 15, 0, 1 and 2.
  int64_t count = last >= first ? int64_t(last) - first + 1 : int64_t(total) - first + last + 1;
  // Bit 0 of the last argument adds one leading element to each array, which this code does not
  // write.
  int32_t lead = (args[7] & 1) ? 1 : 0;
  ObjHandle pair = newObjectArray(coreClasses.object, 2);
  // pair and xs are held as native references across the later allocations and are both popped
  // before ys is checked.
  if (!pair || pushNativeRef(pair) < 0) return result;
  ObjHandle xs = newArray(10 /* TYPE_INT */, int32_t(count + lead));
  if (!xs || pushNativeRef(xs) < 0) {
    popNativeRef();
    return result;
  }
  ObjHandle ys = newArray(10, int32_t(count + lead));
  popNativeRef();
  popNativeRef();
  if (!ys) return result;
  // Data pointers are taken only after the last allocation, since an allocation may invalidate
  // them.
  int32_t* xd = reinterpret_cast<int32_t*>(arrayData(handleToPointer(xs))) + lead;
  int32_t* yd = reinterpret_cast<int32_t*>(arrayData(handleToPointer(ys))) + lead;
  for (int64_t k = 0, i = first; k < count; k++, i = (i + 1) % total) {
    xd[k] = p->x[size_t(i)];
    yd[k] = p->y[size_t(i)];
  }
  uint32_t* slots = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(pair)));
  slots[0] = xs;
  slots[1] = ys;
  *result = pair;
  return result;
}
