// The point sets of the shapes: lines (exact Bresenham steps, clipped by
// computation), ellipses and round rectangles sampled at pixel centres,
// polygons under the alternate and winding rules, and wide-pen bands.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/linux/gfx_internal.h"

namespace {

using Row = std::vector<std::pair<int, int>>;

// Clamps to half the int range, so callers can add 1 (as the ellipse span end does) or convert a
// huge double without overflow.
int clampInt(double v) { return int(std::clamp(v, double(INT_MIN / 2), double(INT_MAX / 2))); }

// The index range [lo, hi) of steps whose major coordinate start + dir * i
// lies in [a, b].
void majorRange(long long start, int dir, long long a, long long b, long long n, long long* lo, long long* hi) {
  // Step i sits at start + dir*i. With dir > 0 it is in [a, b] for i in [a - start, b - start];
  // with dir < 0, for i in [start - b, start - a]. E.g. start 5, dir -1, a 0, b 3 gives [2, 6)
  // before clamping to [0, n).
  long long i0, i1;
  if (dir > 0) {
    i0 = a - start, i1 = b - start + 1;
  } else {
    i0 = start - b, i1 = start - a + 1;
  }
  *lo = std::max<long long>(0, i0);
  *hi = std::min<long long>(n, i1);
}

}  // namespace

void gfxLinePoints(int x0, int y0, int x1, int y1, const PlatRect& box,
                   const std::function<void(int x, int y, long long i)>& plot) {
  long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
  long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool xMajor = adx >= ady;
  long long n = xMajor ? adx : ady;             // points drawn: the end point is left out
  long long dMaj = xMajor ? adx : ady, dMin = xMajor ? ady : adx;
  int sMaj = xMajor ? sx : sy, sMin = xMajor ? sy : sx;
  long long maj0 = xMajor ? x0 : y0, min0 = xMajor ? y0 : x0;
  // At an exact midpoint (err == 0), only lines drawn toward larger major coordinates step the
  // minor coordinate, so the tie pixel depends on which way the line runs.
  bool tieSteps = sMaj > 0;
  // Steps whose major coordinate is inside the box, then those whose ideal
  // minor coordinate is within a pixel of it.
  long long lo, hi;
  // The major window runs from one below the box's low edge up to its high edge, inclusive.
  if (xMajor)
    majorRange(maj0, sMaj, (long long)box.left - 1, box.right, n, &lo, &hi);
  else
    majorRange(maj0, sMaj, (long long)box.top - 1, box.bottom, n, &lo, &hi);
  if (lo >= hi) return;
  // Horizontal and vertical lines keep one minor coordinate, so only the major range clips them.
  if (dMin != 0) {
    long long mlo = xMajor ? (long long)box.top - 2 : (long long)box.left - 2;
    long long mhi = xMajor ? (long long)box.bottom + 1 : (long long)box.right + 1;
    // minor(i) ~ min0 + sMin * i * dMin / dMaj
    double a = (double(mlo) - min0) * double(dMaj) / double(dMin) * sMin;
    double b = (double(mhi) - min0) * double(dMaj) / double(dMin) * sMin;
    if (a > b) std::swap(a, b);
    lo = std::max<long long>(lo, (long long)std::floor(std::max(a, -1e18)) - 2);
    hi = std::min<long long>(hi, (long long)std::ceil(std::min(b, 1e18)) + 3);
    if (lo >= hi) return;
  }
  // Minor steps before point i: ceil((2 dMin i - dMaj) / (2 dMaj)), or with
  // ties stepping, floor(...) + 1. 128-bit: the products pass 2^63.
  auto stepsBefore = [&](long long i) -> long long {
    if (dMaj == 0) return 0;
    // E.g. dMaj 4, dMin 1, i 2: num 0, den 8, floor 0, giving 1 with tie stepping and 0 without.
    // This matches the loop run from step 0, which steps at i 1 only on the tie.
    __int128 num = (__int128)2 * dMin * i - dMaj, den = (__int128)2 * dMaj;
    // C++ division truncates toward zero, so negative numerators are rounded down by hand.
    __int128 f = num >= 0 ? num / den : -((-num + den - 1) / den);  // floor
    if (tieSteps) return (long long)(f + 1);
    return (long long)(f * den == num ? f : f + 1);  // ceil
  };
  long long k = stepsBefore(lo);
  // err is the decision value the loop would hold after point lo had it started at step 0, so the
  // clipped run plots exactly the pixels of the unclipped line.
  __int128 err = (__int128)2 * dMin * (lo + 1) - dMaj - (__int128)2 * dMaj * k;
  for (long long i = lo; i < hi; i++) {
    // i counts along the whole line, not within the clipped range, and is passed on to plot.
    long long maj = maj0 + sMaj * i, mn = min0 + sMin * k;
    if (xMajor)
      plot(int(maj), int(mn), i);
    else
      plot(int(mn), int(maj), i);
    // A positive err means the ideal line has passed the midpoint between minor pixels. A step
    // takes 2 dMaj off err, and each major step adds 2 dMin.
    if (err > 0 || (err == 0 && tieSteps)) {
      k++;
      err -= 2 * dMaj;
    }
    err += 2 * dMin;
  }
}

GfxSpans gfxSpansUnion(const GfxSpans& a, const GfxSpans& b) {
  // An empty input yields the other one unchanged, keeping that one's top.
  if (a.rows.empty()) return b;
  if (b.rows.empty()) return a;
  GfxSpans out;
  out.top = std::min(a.top, b.top);
  int bottom = std::max(a.top + int(a.rows.size()), b.top + int(b.rows.size()));
  out.rows.resize(size_t(bottom - out.top));
  for (int y = out.top; y < bottom; y++) {
    Row merged;
    if (y >= a.top && y < a.top + int(a.rows.size())) merged = a.rows[size_t(y - a.top)];
    if (y >= b.top && y < b.top + int(b.rows.size())) {
      const Row& r = b.rows[size_t(y - b.top)];
      merged.insert(merged.end(), r.begin(), r.end());
    }
    // Spans are half-open pairs sorted by start. A span starting at or before the current end is
    // merged, so [0,3) and [3,5) become [0,5).
    std::sort(merged.begin(), merged.end());
    Row& o = out.rows[size_t(y - out.top)];
    for (auto s : merged) {
      if (!o.empty() && s.first <= o.back().second)
        o.back().second = std::max(o.back().second, s.second);
      else
        o.push_back(s);
    }
  }
  return out;
}

GfxSpans gfxEllipseSpans(int l, int t, int r, int b, int rowLo, int rowHi) {
  GfxSpans s;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  long long h = (long long)b - t, w = (long long)r - l;
  // Only rows in both [t, b) and [rowLo, rowHi) are produced; s.top is set even when no rows are
  // returned.
  long long first = std::max<long long>(t, rowLo), last = std::min<long long>(b, rowHi);
  s.top = int(first);
  if (w <= 0 || h <= 0 || first >= last || last - first > 4 * PLAT_MAX_SURFACE_SIDE) return s;
  double cx = l + w / 2.0, cy = t + h / 2.0, ra = w / 2.0, rb = h / 2.0;
  s.rows.resize(size_t(last - first));
  for (long long i = 0; i < last - first; i++) {
    // Each row is sampled at its pixel centre, scaled so the ellipse becomes the unit circle.
    double dy = (first + i + 0.5 - cy) / rb;
    double q = 1 - dy * dy;
    if (q < 0) continue;
    double half = ra * std::sqrt(q);
    // A pixel is covered when its centre x + 0.5 lies within cx ± half, with an exclusive end.
    // E.g. l 0, r 4 at the widest row: cx 2, half 2, x0 = ceil(-0.5) = 0, x1 = floor(3.5) + 1 = 4,
    // giving [0, 4).
    int x0 = clampInt(std::ceil(cx - half - 0.5)), x1 = clampInt(std::floor(cx + half - 0.5)) + 1;
    if (x0 < x1) s.rows[size_t(i)].push_back({x0, x1});
  }
  return s;
}

GfxSpans gfxRoundRectSpans(int l, int t, int r, int b, int ew, int eh, int rowLo, int rowHi) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  long long w = (long long)r - l, h = (long long)b - t;
  ew = int(std::clamp<long long>(ew, 0, w));
  eh = int(std::clamp<long long>(eh, 0, h));
  long long first = std::max<long long>(t, rowLo), last = std::min<long long>(b, rowHi);
  // Corners under two pixels in either direction are dropped, and every row spans [l, r).
  if (ew < 2 || eh < 2) {
    GfxSpans s;
    s.top = int(first);
    if (w <= 0 || h <= 0 || first >= last || last - first > 4 * PLAT_MAX_SURFACE_SIDE) return s;
    s.rows.assign(size_t(last - first), Row{{l, r}});
    return s;
  }
  // The corners are the quarters of an ew x eh ellipse; its top half gives
  // the top rows, its bottom half the bottom rows.
  GfxSpans e = gfxEllipseSpans(0, 0, ew, eh);
  GfxSpans s;
  s.top = int(first);
  if (first >= last || last - first > 4 * PLAT_MAX_SURFACE_SIDE) return s;
  s.rows.resize(size_t(last - first));
  // An odd eh puts the extra ellipse row in the bottom corners: eh 5 gives two top rows and three
  // bottom rows.
  int halfTop = eh / 2, halfBottom = eh - eh / 2;
  for (long long row = first; row < last; row++) {
    long long i = row - t;
    int er = -1;
    if (i < halfTop) er = int(i);
    else if (i >= h - halfBottom) er = int(eh - (h - i));
    auto& out = s.rows[size_t(row - first)];
    // An ellipse too large to span (e.rows empty) leaves its corner rows out.
    if (er < 0 || size_t(er) >= e.rows.size() || e.rows[size_t(er)].empty()) {
      // Rows between the corners span the full width; a corner row with no ellipse span stays
      // empty.
      if (er < 0) out.push_back({l, r});
      continue;
    }
    auto [a, bb] = e.rows[size_t(er)][0];
    // The start is offset from l, and the end is shifted so the ellipse's right edge ew lands on
    // r. E.g. l 0, r 10, ew 4 and span [1, 3) give [1, 9).
    int left = l + a, right = int(r - ew + bb);
    if (left < right) out.push_back({left, right});
  }
  return s;
}

GfxSpans gfxPolygonSpans(const PlatPoint* pts, int n, int mode, const PlatRect& limit) {
  GfxSpans s;
  if (n < 3 || platRectEmpty(limit)) return s;
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  long long ymin = LLONG_MAX, ymax = LLONG_MIN;
  for (int i = 0; i < n; i++) {
    PlatPoint a = pts[i], b = pts[(i + 1) % n];
    if (a.y == b.y) continue;
    // Edges are stored top to bottom, and dir keeps the original direction (+1 toward larger y)
    // for the winding count. Horizontal edges are skipped because no row centre crosses them.
    Edge e{double(a.x), double(a.y), double(b.x), double(b.y), 1};
    if (a.y > b.y) {
      std::swap(e.x0, e.x1), std::swap(e.y0, e.y1);
      e.dir = -1;
    }
    edges.push_back(e);
    ymin = std::min<long long>(ymin, std::min(a.y, b.y));
    ymax = std::max<long long>(ymax, std::max(a.y, b.y));
  }
  if (edges.empty()) return s;
  long long top = std::max<long long>(ymin, limit.top), bottom = std::min<long long>(ymax, limit.bottom);
  if (top >= bottom) return s;
  // Sorting by top lets rows activate edges in order. active points into edges, which is not
  // changed after this sort.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  s.top = int(top);
  s.rows.resize(size_t(bottom - top));
  std::vector<const Edge*> active;
  size_t next = 0;
  std::vector<std::pair<double, int>> xs;
  double lim0 = double(limit.left) - 2, lim1 = double(limit.right) + 2;
  for (long long y = top; y < bottom; y++) {
    double yc = double(y) + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    std::erase_if(active, [yc](const Edge* e) { return e->y1 <= yc; });
    xs.clear();
    for (const Edge* e : active) {
      if (e->y0 > yc) continue;
      double x = e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
      // Clamping to two pixels past the limit keeps the int conversions below in range without
      // changing coverage inside the limit.
      xs.push_back({std::clamp(x, lim0, lim1), e->dir});
    }
    std::sort(xs.begin(), xs.end());
    Row& row = s.rows[size_t(y - top)];
    int wind = 0;
    for (size_t k = 0; k + 1 < xs.size(); k++) {
      wind += xs[k].second;
      // Winding fills between crossings where the running direction sum is non-zero; alternate
      // fills crossings 0-1, 2-3 and so on.
      bool inside = mode == PLAT_WINDING ? wind != 0 : (k % 2 == 0);
      if (!inside) continue;
      // Pixel x is covered when its centre x + 0.5 is at or right of the crossing, hence ceil(x -
      // 0.5) for both ends.
      int a = int(std::ceil(xs[k].first - 0.5)), b = int(std::ceil(xs[k + 1].first - 0.5));
      if (a >= b) continue;
      // Winding can produce adjacent filled intervals; these are joined into one span.
      if (!row.empty() && row.back().second >= a)
        row.back().second = std::max(row.back().second, b);
      else
        row.push_back({a, b});
    }
  }
  return s;
}

GfxSpans gfxWideLineSpans(int x0, int y0, int x1, int y1, int width, const PlatRect& limit) {
  double half = width / 2.0;
  auto disk = [&](int x, int y) {
    // r0 and r1 split the width around the end point: width 5 gives r0 2 and r1 3, a disk across
    // [x - 2, x + 3).
    int r0 = int(std::floor(half)), r1 = width - r0;
    // Only when the end lies near the limit does its cap matter.
    if ((long long)x + r1 < limit.left || (long long)x - r0 > limit.right || (long long)y + r1 < limit.top ||
        (long long)y - r0 > limit.bottom)
      return GfxSpans{};
    return gfxEllipseSpans(x - r0, y - r0, x + r1, y + r1);
  };
  GfxSpans s = gfxSpansUnion(disk(x0, y0), disk(x1, y1));
  // The band only matters where it crosses the limit: clip the centre line
  // to the limit grown by the width first (so every corner fits an int).
  double fx0 = x0, fy0 = y0, fx1 = x1, fy1 = y1;
  double dx = fx1 - fx0, dy = fy1 - fy0, len = std::sqrt(dx * dx + dy * dy);
  if (len > 0) {
    // Clips the centre line by the Liang–Barsky method against the limit grown by width + 2, so
    // the band's cut ends lie outside the limit. Each p/q pair is one side: p < 0 raises the
    // entering t0, and p > 0 lowers the leaving t1.
    double g = double(width) + 2, t0 = 0, t1 = 1;
    double p[4] = {-dx, dx, -dy, dy};
    double q[4] = {fx0 - (limit.left - g), (limit.right + g) - fx0, fy0 - (limit.top - g), (limit.bottom + g) - fy0};
    bool visible = true;
    for (int k = 0; k < 4 && visible; k++) {
      // A line parallel to a side is kept only if it starts on the inner side of it.
      if (p[k] == 0) {
        if (q[k] < 0) visible = false;
        continue;
      }
      double r = q[k] / p[k];
      if (p[k] < 0) t0 = std::max(t0, r);
      else t1 = std::min(t1, r);
      if (t0 > t1) visible = false;
    }
    if (visible) {
      double ax = fx0 + t0 * dx, ay = fy0 + t0 * dy, bx = fx0 + t1 * dx, by = fy0 + t1 * dy;
      // The normal has length half. The corners go along one side of the centre line and back
      // along the other, and the winding rule fills them in either orientation.
      double nx = -dy / len * half, ny = dx / len * half;
      auto pt = [](double x, double y) { return PlatPoint{int(std::lround(x + 0.5)), int(std::lround(y + 0.5))}; };
      PlatPoint c[4] = {pt(ax + nx, ay + ny), pt(bx + nx, by + ny), pt(bx - nx, by - ny), pt(ax - nx, ay - ny)};
      s = gfxSpansUnion(s, gfxPolygonSpans(c, 4, PLAT_WINDING, limit));
    }
  }
  return s;
}
