// The drawing primitives of a context: pixels, lines and polylines with the
// selected pen (solid, dashed, wide) and the mix mode, and the closed shapes
// filled with the selected brush and outlined with the pen.
#include <algorithm>
#include <cmath>

#include "platform/linux/gfx_internal.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Everything a primitive needs, gathered under gfxLock.
struct Draw {
  GfxDC* dc = nullptr;
  GfxTarget t;
  int ox = 0, oy = 0;
  GfxPen pen;
  GfxBrush brush;
  bool ok = false;
};

Draw begin(PlatHandle dcHandle) {
  Draw d;
  d.dc = gfxDCLocked(dcHandle);
  if (!d.dc) return d;
  if (GfxObject* p = gfxObjectLocked(d.dc->pen, PLAT_OBJ_PEN)) d.pen = p->pen;
  if (GfxObject* b = gfxObjectLocked(d.dc->brush, PLAT_OBJ_BRUSH)) d.brush = b->brush;
  d.ok = gfxTargetLocked(d.dc, &d.t, &d.ox, &d.oy);
  return d;
}

// Device coordinate of a logical one, kept within int.
int dev(long long v) { return int(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); }

// Dash patterns in pixels: on, off.
bool dashOn(int style, long long i) {
  if (style == PLAT_PS_DASH) return i % 24 < 18;
  if (style == PLAT_PS_DOT) return i % 6 < 3;
  return true;
}

// One pen line, end point left out; *phase carries the dash pattern along a
// polyline. Wide pens go to the caller's band instead.
void penLine(Draw& d, int x0, int y0, int x1, int y1, long long* phase) {
  uint32_t color = gfxPixelOf(d.pen.color), bk = gfxPixelOf(d.dc->bkColor);
  int style = d.pen.style;
  bool opaqueGaps = d.dc->bkMode == PLAT_OPAQUE;
  long long base = *phase;
  gfxLinePoints(x0, y0, x1, y1, d.t.clipBox, [&](int x, int y, long long i) {
    if (style == PLAT_PS_SOLID || dashOn(style, base + i))
      gfxPixel(d.t, x, y, color);
    else if (opaqueGaps)
      gfxPixel(d.t, x, y, bk);
  });
  *phase += std::max(std::llabs((long long)x1 - x0), std::llabs((long long)y1 - y0));
}

PlatRect limitOf(const Draw& d) { return d.t.clipBox; }

// Pen width above 1 (solid): the union of bands, filled once so that mix
// modes apply to each pixel once.
void widePolyline(Draw& d, const PlatPoint* pts, int n, bool closed) {
  GfxSpans all;
  int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; i++) {
    PlatPoint a = pts[i], b = pts[(i + 1) % n];
    all = gfxSpansUnion(all, gfxWideLineSpans(dev((long long)a.x + d.ox), dev((long long)a.y + d.oy),
                                              dev((long long)b.x + d.ox), dev((long long)b.y + d.oy), d.pen.width,
                                              limitOf(d)));
  }
  gfxFillSpans(d.t, all, gfxPixelOf(d.pen.color));
}

void polyline(Draw& d, const PlatPoint* pts, int n, bool closed) {
  if (d.pen.style == PLAT_PS_NULL || n < 2) return;
  if (d.pen.width > 1) {
    widePolyline(d, pts, n, closed);
    return;
  }
  long long phase = 0;
  int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; i++) {
    PlatPoint a = pts[i], b = pts[(i + 1) % n];
    penLine(d, dev((long long)a.x + d.ox), dev((long long)a.y + d.oy), dev((long long)b.x + d.ox),
            dev((long long)b.y + d.oy), &phase);
  }
}

// A closed shape: fill with the brush, then the pen's outline of width w
// inside the shape (one pixel: the boundary pixels).
void shape(Draw& d, const GfxSpans& outer, const std::function<GfxSpans(int inset)>& inset) {
  bool pen = d.pen.style != PLAT_PS_NULL;
  if (!pen) {
    if (!d.brush.null) gfxFillSpans(d.t, outer, gfxPixelOf(d.brush.color));
    return;
  }
  GfxSpans ring = d.pen.width <= 1 ? gfxSpansOutline(outer) : gfxSpansMinus(outer, inset(d.pen.width));
  if (!d.brush.null) gfxFillSpans(d.t, gfxSpansMinus(outer, ring), gfxPixelOf(d.brush.color));
  if (d.pen.style == PLAT_PS_SOLID || d.pen.width > 1) {
    gfxFillSpans(d.t, ring, gfxPixelOf(d.pen.color));
    return;
  }
  // Dashed outlines of curves: dash by position along the rows.
  uint32_t color = gfxPixelOf(d.pen.color), bk = gfxPixelOf(d.dc->bkColor);
  for (size_t i = 0; i < ring.rows.size(); i++)
    for (auto [a, b] : ring.rows[i])
      for (int x = a; x < b; x++) {
        long long pos = (long long)x + ring.top + (long long)i;
        if (dashOn(d.pen.style, pos)) gfxPixel(d.t, x, ring.top + int(i), color);
        else if (d.dc->bkMode == PLAT_OPAQUE) gfxPixel(d.t, x, ring.top + int(i), bk);
      }
}

PlatRect devRect(const Draw& d, int l, int t, int r, int b) {
  PlatRect x{dev((long long)l + d.ox), dev((long long)t + d.oy), dev((long long)r + d.ox), dev((long long)b + d.oy)};
  if (x.left > x.right) std::swap(x.left, x.right);
  if (x.top > x.bottom) std::swap(x.top, x.bottom);
  return x;
}

// Spans of a rectangle, limited to rows near the target (huge rectangles).
GfxSpans rectSpans(const PlatRect& r, const PlatRect& limit) {
  GfxSpans s;
  int top = std::max(r.top, limit.top - 2), bottom = std::min(r.bottom, limit.bottom + 2);
  s.top = top;
  if (top >= bottom || r.left >= r.right) return s;
  int l = std::max(r.left, limit.left - 2), rr = std::min(r.right, limit.right + 2);
  // The rows cut away above the limit must not turn into a false top edge.
  s.rows.assign(size_t(bottom - top), {{l, rr}});
  return s;
}

template <typename F>
bool drawOn(PlatHandle dc, F body) {
  Guard g(gfxLock);
  Draw d = begin(dc);
  if (!d.dc) return false;
  if (d.ok) body(d);
  gfxDoneLocked(d.dc);
  return true;
}

}  // namespace

PlatColor platSetPixel(PlatHandle dc, int x, int y, PlatColor c) {
  PlatColor result = 0xFFFFFFFF;
  drawOn(dc, [&](Draw& d) {
    int X = dev((long long)x + d.ox), Y = dev((long long)y + d.oy);
    GfxTarget t = d.t;
    t.rop2 = PLAT_R2_COPYPEN;  // SetPixel ignores the mix mode
    for (const PlatRect& r : t.clip)
      if (X >= r.left && X < r.right && Y >= r.top && Y < r.bottom) {
        gfxPixel(t, X, Y, gfxPixelOf(c));
        result = c & 0xFFFFFF;
      }
  });
  return result;
}

PlatColor platGetPixel(PlatHandle dc, int x, int y) {
  PlatColor result = 0xFFFFFFFF;
  drawOn(dc, [&](Draw& d) {
    int X = dev((long long)x + d.ox), Y = dev((long long)y + d.oy);
    for (const PlatRect& r : d.t.clip)
      if (X >= r.left && X < r.right && Y >= r.top && Y < r.bottom) result = gfxColorOf(d.t.surface->row(Y)[X]);
  });
  return result;
}

bool platMoveToEx(PlatHandle dc, int x, int y, PlatPoint* old) {
  Guard g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return false;
  if (old) *old = d->pos;
  d->pos = PlatPoint{x, y};
  return true;
}

bool platLineTo(PlatHandle dc, int x, int y) {
  bool ok = drawOn(dc, [&](Draw& d) {
    PlatPoint p[2] = {d.dc->pos, PlatPoint{x, y}};
    polyline(d, p, 2, false);
  });
  if (ok) platMoveToEx(dc, x, y, nullptr);
  return ok;
}

bool platPolyline(PlatHandle dc, const PlatPoint* pts, int n) {
  if (!pts || n < 2) return false;
  return drawOn(dc, [&](Draw& d) { polyline(d, pts, n, false); });
}

bool platPolygon(PlatHandle dc, const PlatPoint* pts, int n) {
  if (!pts || n < 2) return false;
  return drawOn(dc, [&](Draw& d) {
    if (!d.brush.null) {
      std::vector<PlatPoint> q(static_cast<size_t>(n));
      for (int i = 0; i < n; i++) q[size_t(i)] = PlatPoint{dev((long long)pts[i].x + d.ox), dev((long long)pts[i].y + d.oy)};
      gfxFillSpans(d.t, gfxPolygonSpans(q.data(), n, d.dc->fillMode, limitOf(d)), gfxPixelOf(d.brush.color));
    }
    polyline(d, pts, n, true);
  });
}

bool platRectangle(PlatHandle dc, int left, int top, int right, int bottom) {
  return drawOn(dc, [&](Draw& d) {
    PlatRect r = devRect(d, left, top, right, bottom);
    PlatRect lim = limitOf(d);
    if (d.pen.style == PLAT_PS_NULL) {
      // Without a pen the host fills one pixel less to the right and bottom.
      if (!d.brush.null) gfxFillSpans(d.t, rectSpans({r.left, r.top, r.right - 1, r.bottom - 1}, lim),
                                      gfxPixelOf(d.brush.color));
      return;
    }
    int w = d.pen.width;
    PlatRect inner{r.left + w, r.top + w, r.right - w, r.bottom - w};
    if (!d.brush.null && !platRectEmpty(inner)) gfxFillSpans(d.t, rectSpans(inner, lim), gfxPixelOf(d.brush.color));
    if (w > 1 || d.pen.style == PLAT_PS_SOLID) {
      GfxSpans ring = gfxSpansMinus(rectSpans(r, lim), rectSpans(inner, lim));
      // Rows cut at the limit are full rows of the frame only if they really are.
      gfxFillSpans(d.t, ring, gfxPixelOf(d.pen.color));
      return;
    }
    // A dashed frame: its four sides as one closed figure.
    PlatPoint p[4] = {{r.left - d.ox, r.top - d.oy}, {r.right - 1 - d.ox, r.top - d.oy},
                      {r.right - 1 - d.ox, r.bottom - 1 - d.oy}, {r.left - d.ox, r.bottom - 1 - d.oy}};
    polyline(d, p, 4, true);
  });
}

bool platRoundRect(PlatHandle dc, int left, int top, int right, int bottom, int ew, int eh) {
  return drawOn(dc, [&](Draw& d) {
    PlatRect r = devRect(d, left, top, right, bottom);
    if (d.pen.style == PLAT_PS_NULL) r.right--, r.bottom--;
    int lo = d.t.clipBox.top - 2, hi = d.t.clipBox.bottom + 2;
    shape(d, gfxRoundRectSpans(r.left, r.top, r.right, r.bottom, ew, eh, lo, hi), [&](int w) {
      return gfxRoundRectSpans(r.left + w, r.top + w, r.right - w, r.bottom - w, ew - 2 * w, eh - 2 * w, lo, hi);
    });
  });
}

bool platEllipse(PlatHandle dc, int left, int top, int right, int bottom) {
  return drawOn(dc, [&](Draw& d) {
    PlatRect r = devRect(d, left, top, right, bottom);
    if (d.pen.style == PLAT_PS_NULL) r.right--, r.bottom--;
    int lo = d.t.clipBox.top - 2, hi = d.t.clipBox.bottom + 2;
    shape(d, gfxEllipseSpans(r.left, r.top, r.right, r.bottom, lo, hi),
          [&](int w) { return gfxEllipseSpans(r.left + w, r.top + w, r.right - w, r.bottom - w, lo, hi); });
  });
}

namespace {

// Angle (radians, counter-clockwise with y up) of a point seen from the
// centre of the box.
double angleOf(double cx, double cy, double x, double y) { return std::atan2(-(y - cy), x - cx); }

bool inSweep(double a, double start, double end) {
  // Counter-clockwise from start to end (equal: the whole turn).
  auto norm = [](double v) {
    v = std::fmod(v, 2 * M_PI);
    return v < 0 ? v + 2 * M_PI : v;
  };
  double s = norm(a - start), e = norm(end - start);
  if (e == 0) e = 2 * M_PI;
  return s <= e;
}

enum ArcKind { ARC, PIE, CHORD };

void arcShape(Draw& d, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcKind kind) {
  PlatRect box = devRect(d, l, t, r, b);
  double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  double a0 = angleOf(cx, cy, double(xs) + d.ox, double(ys) + d.oy);
  double a1 = angleOf(cx, cy, double(xe) + d.ox, double(ye) + d.oy);
  double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  auto onEllipse = [&](double a) {
    return PlatPoint{int(std::lround(cx + (rx - 0.5) * std::cos(a) - 0.5)),
                     int(std::lround(cy - (ry - 0.5) * std::sin(a) - 0.5))};
  };
  uint32_t penColor = gfxPixelOf(d.pen.color);
  bool pen = d.pen.style != PLAT_PS_NULL;
  PlatPoint cp = onEllipse(a0), cq = onEllipse(a1);
  double sweep = std::fmod(a1 - a0 + 4 * M_PI, 2 * M_PI);
  if (sweep == 0) sweep = 2 * M_PI;
  PlatPoint mid = onEllipse(a0 + sweep / 2);
  double midSide = (double(cq.x) - cp.x) * (mid.y - cp.y) - (double(cq.y) - cp.y) * (mid.x - cp.x);
  // The filled part: the ellipse cut by the angles (pie) or by the chord.
  int lo = d.t.clipBox.top - 2, hi = d.t.clipBox.bottom + 2;
  int xl = d.t.clipBox.left - 2, xr = d.t.clipBox.right + 2;  // only pixels near the target are tested
  GfxSpans full = gfxEllipseSpans(box.left, box.top, box.right, box.bottom, lo, hi);
  auto keep = [&](double x, double y) {
    double a = angleOf(cx, cy, x + 0.5, y + 0.5);
    if (kind == PIE) return inSweep(a, a0, a1);
    // Chord: the side of the line from start to end point that holds the
    // middle of the sweep.
    double side = (double(cq.x) - cp.x) * (y - cp.y) - (double(cq.y) - cp.y) * (x - cp.x);
    return side == 0 || (side > 0) == (midSide > 0);
  };
  GfxSpans part;
  part.top = full.top;
  part.rows.resize(full.rows.size());
  bool fill = kind != ARC && !d.brush.null;
  for (size_t i = 0; fill && i < full.rows.size(); i++)
    for (auto [a, bb] : full.rows[i])
      for (int x = std::max(a, xl); x < std::min(bb, xr); x++)
        if (keep(x, full.top + int(i))) {
          auto& row = part.rows[i];
          if (!row.empty() && row.back().second == x) row.back().second++;
          else row.push_back({x, x + 1});
        }
  if (fill) gfxFillSpans(d.t, part, gfxPixelOf(d.brush.color));
  if (!pen) return;
  // The curved outline: boundary pixels of the ellipse inside the sweep.
  GfxSpans ring = d.pen.width <= 1 ? gfxSpansOutline(full)
                                   : gfxSpansMinus(full, gfxEllipseSpans(box.left + d.pen.width, box.top + d.pen.width,
                                                                         box.right - d.pen.width, box.bottom - d.pen.width,
                                                                         lo, hi));
  GfxSpans curve;
  curve.top = ring.top;
  curve.rows.resize(ring.rows.size());
  for (size_t i = 0; i < ring.rows.size(); i++)
    for (auto [a, bb] : ring.rows[i])
      for (int x = std::max(a, xl); x < std::min(bb, xr); x++)
        if (inSweep(angleOf(cx, cy, x + 0.5, ring.top + int(i) + 0.5), a0, a1)) {
          auto& row = curve.rows[i];
          if (!row.empty() && row.back().second == x) row.back().second++;
          else row.push_back({x, x + 1});
        }
  if (kind == ARC) {
    gfxFillSpans(d.t, curve, penColor);
    return;
  }
  // Straight sides in device coordinates, then all of it once.
  PlatPoint p0 = onEllipse(a0), p1 = onEllipse(a1);
  PlatPoint c{int(std::floor(cx)), int(std::floor(cy))};
  std::vector<std::pair<PlatPoint, PlatPoint>> sides;
  if (kind == PIE) sides = {{p1, c}, {c, p0}};
  else sides = {{p1, p0}};
  GfxSpans lines;
  for (auto [a, bb] : sides) {
    if (d.pen.width > 1) {
      lines = gfxSpansUnion(lines, gfxWideLineSpans(a.x, a.y, bb.x, bb.y, d.pen.width, d.t.clipBox));
      continue;
    }
    // The points within the target (the side's far end may be anywhere),
    // end point included, as one span set.
    std::vector<PlatPoint> pts;
    const PlatRect& box = d.t.clipBox;
    auto inBox = [&](int x, int y) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; };
    gfxLinePoints(a.x, a.y, bb.x, bb.y, box, [&](int x, int y, long long) {
      if (inBox(x, y)) pts.push_back({x, y});
    });
    if (inBox(bb.x, bb.y)) pts.push_back(bb);
    if (pts.empty()) continue;
    std::sort(pts.begin(), pts.end(), [](PlatPoint p, PlatPoint q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    GfxSpans one;
    one.top = pts.front().y;
    one.rows.resize(size_t(pts.back().y - pts.front().y + 1));
    for (PlatPoint p : pts) {
      auto& row = one.rows[size_t(p.y - one.top)];
      if (!row.empty() && row.back().second >= p.x) row.back().second = std::max(row.back().second, p.x + 1);
      else row.push_back({p.x, p.x + 1});
    }
    lines = gfxSpansUnion(lines, one);
  }
  gfxFillSpans(d.t, gfxSpansUnion(curve, lines), penColor);
}

}  // namespace

bool platArc(PlatHandle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return drawOn(dc, [&](Draw& d) { arcShape(d, l, t, r, b, xs, ys, xe, ye, ARC); });
}
bool platPie(PlatHandle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return drawOn(dc, [&](Draw& d) { arcShape(d, l, t, r, b, xs, ys, xe, ye, PIE); });
}
bool platChord(PlatHandle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return drawOn(dc, [&](Draw& d) { arcShape(d, l, t, r, b, xs, ys, xe, ye, CHORD); });
}

bool platFillRect(PlatHandle dc, const PlatRect& rect, PlatHandle brush) {
  Guard g(gfxLock);
  GfxObject* b = gfxObjectLocked(brush, PLAT_OBJ_BRUSH);
  if (!b) return false;
  GfxBrush br = b->brush;
  return drawOn(dc, [&](Draw& d) {
    if (br.null) return;
    GfxTarget t = d.t;
    t.rop2 = PLAT_R2_COPYPEN;
    gfxFillRect(t, devRect(d, rect.left, rect.top, rect.right, rect.bottom), gfxPixelOf(br.color));
  });
}

bool platDrawEdge(PlatHandle dc, PlatRect* rect, uint32_t edge, uint32_t sides) {
  if (!rect) return false;
  // Outer and inner lines: raised ones light on the top and left, sunken
  // ones the other way round (the host's 3-D colours).
  const PlatColor light = 0xFFFFFF, face = 0xC0C0C0, shadow = 0x808080, dark = 0x000000;
  (void)face;
  PlatRect r = *rect;
  bool ok = drawOn(dc, [&](Draw& d) {
    GfxTarget t = d.t;
    t.rop2 = PLAT_R2_COPYPEN;
    auto frame = [&](PlatRect fr, PlatColor topLeft, PlatColor bottomRight) {
      PlatRect x = devRect(d, fr.left, fr.top, fr.right, fr.bottom);
      if (platRectEmpty(x)) return;
      if (sides & 2) gfxSpan(t, x.top, x.left, x.right, gfxPixelOf(topLeft));
      if (sides & 1) gfxFillSpans(t, rectSpans({x.left, x.top, x.left + 1, x.bottom}, limitOf(d)), gfxPixelOf(topLeft));
      if (sides & 8) gfxSpan(t, x.bottom - 1, x.left, x.right, gfxPixelOf(bottomRight));
      if (sides & 4) gfxFillSpans(t, rectSpans({x.right - 1, x.top, x.right, x.bottom}, limitOf(d)), gfxPixelOf(bottomRight));
    };
    if (edge & 1) frame(r, light, dark);        // BDR_RAISEDOUTER
    else if (edge & 2) frame(r, shadow, light); // BDR_SUNKENOUTER
    PlatRect in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (edge & 4) frame(in, face == 0 ? light : 0xDFDFDF, shadow);  // BDR_RAISEDINNER
    else if (edge & 8) frame(in, dark, 0xDFDFDF);                   // BDR_SUNKENINNER
  });
  return ok;
}
