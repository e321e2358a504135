// zub/fx/Graphics primitives: rectangles, lines, dots, ellipses, polylines
// and polygons, the text cursor and 3-D frames. Each acquires a context,
// selects its pen and brush with the raster mode of the draw operation,
// draws, and puts everything back.
#include <algorithm>
#include <vector>

#include "vm/exec/native.h"
#include "vm/natives/fx/fx_objects.h"
#include "vm/natives/fx/graphics_context.h"

namespace {

// A context with a pen and brush selected for one primitive.
struct ShapeContext {
  DrawingContext ctx;
  PlatHandle oldPen = 0, oldBrush = 0;
};

// Acquires a context and selects the pen, brush and raster mode for one primitive. It returns
// false when the surface gave no dc; the caller then skips drawing but still calls endShape.
bool beginShape(const uint32_t* w, ShapeContext& s, PlatHandle pen, PlatHandle brush, int rop2) {
  s.ctx = acquireDrawingContext(w);
  if (!s.ctx.dc) return false;
  s.oldPen = platSelectObject(s.ctx.dc, pen);
  s.oldBrush = platSelectObject(s.ctx.dc, brush);
  platSetROP2(s.ctx.dc, rop2);
  return true;
}

// Puts the previous pen and brush back before releasing the context. After a failed beginShape, dc
// is 0 and nothing is done.
void endShape(ShapeContext& s) {
  if (!s.ctx.dc) return;
  if (s.oldPen) platSelectObject(s.ctx.dc, s.oldPen);
  if (s.oldBrush) platSelectObject(s.ctx.dc, s.oldBrush);
  releaseDrawingContext(s.ctx);
}

// Every native here is void, so each path zeroes the result slot and returns it.
Var* done(Var* result) {
  *result = 0;
  return result;
}

// The stock hollow brush: shapes drawn with it only get their outline from the pen, and the inside
// is left as it was.
PlatHandle nullBrush() { return platGetStockObject(PLAT_NULL_BRUSH); }

// x + width as the exclusive right edge, kept in the int range.
int32_t edge(int32_t origin, int32_t size) { return fxClampInt(int64_t(origin) + size); }

// Rectangle or ellipse in the box x, y, width, height with the given brush.
Var* drawBox(Var* result, Var* args, bool ellipse, bool filled) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  int32_t x = int32_t(args[1]), y = int32_t(args[2]);
  // Widths are added in 64 bits and clamped. For example, x = 2147483000 with width 1000 gives
  // right 2147483647 instead of wrapping negative.
  int32_t right = edge(x, int32_t(args[3])), bottom = edge(y, int32_t(args[4]));
  ShapeContext s;
  // Outlines get the null brush, and filled shapes get the Graphics' brush. Both use the Graphics'
  // pen and the raster mode of its draw operation.
  if (beginShape(w, s, w[GW_PEN], filled ? w[GW_BRUSH] : nullBrush(), graphicsRop2(int32_t(w[GW_DRAW_OP])))) {
    if (ellipse) platEllipse(s.ctx.dc, x, y, right, bottom);
    else platRectangle(s.ctx.dc, x, y, right, bottom);
  }
  endShape(s);
  return done(result);
}

// The process-wide scratch points of polygons and polylines; only grows.
std::vector<PlatPoint> scratchPoints;

}  // namespace

ZUB_NATIVE("zub/fx/Graphics", "fillRect", "(IIII)V", graphicsFillRect)
Var* graphicsFillRect(Var* result, Var* args) { return drawBox(result, args, false, true); }

ZUB_NATIVE("zub/fx/Graphics", "drawRect", "(IIII)V", graphicsDrawRect)
Var* graphicsDrawRect(Var* result, Var* args) { return drawBox(result, args, false, false); }

ZUB_NATIVE("zub/fx/Graphics", "drawEllipse", "(IIII)V", graphicsDrawEllipse)
Var* graphicsDrawEllipse(Var* result, Var* args) { return drawBox(result, args, true, false); }

ZUB_NATIVE("zub/fx/Graphics", "fillEllipse", "(IIII)V", graphicsFillEllipse)
Var* graphicsFillEllipse(Var* result, Var* args) { return drawBox(result, args, true, true); }

ZUB_NATIVE("zub/fx/Graphics", "drawLine", "(IIII)V", graphicsDrawLine)
Var* graphicsDrawLine(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  int32_t x2 = int32_t(args[3]), y2 = int32_t(args[4]);
  // The third point makes the end point visible (a polyline leaves out its last point).
  PlatPoint pts[3] = {{int32_t(args[1]), int32_t(args[2])}, {x2, y2}, {edge(x2, 1), y2}};
  ShapeContext s;
  if (beginShape(w, s, w[GW_PEN], w[GW_BRUSH], graphicsRop2(int32_t(w[GW_DRAW_OP])))) platPolyline(s.ctx.dc, pts, 3);
  endShape(s);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "drawDots", "(IIII)V", graphicsDrawDots)
Var* graphicsDrawDots(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  int32_t x1 = int32_t(args[1]), y1 = int32_t(args[2]), x2 = int32_t(args[3]), y2 = int32_t(args[4]);
  // Only horizontal or vertical dotted lines are drawn, and a diagonal request draws nothing. When
  // both points are equal, the line counts as vertical and gives one dot.
  if (x1 != x2 && y1 != y2) return done(result);
  bool vertical = x1 == x2;
  // The range is held in 64 bits so the v += 2 loop cannot overflow near INT32_MAX.
  int64_t from = vertical ? std::min(y1, y2) : std::min(x1, x2), to = vertical ? std::max(y1, y2) : std::max(x1, x2);
  DrawingContext ctx = acquireDrawingContext(w);
  if (ctx.dc) {
    // Only the dots inside the surface can show: skip the rest in one step.
    PlatRect box;
    int64_t lo = from, hi = to;
    int kind = platGetClipBox(ctx.dc, &box);  // logical coordinates
    if (kind == PLAT_NULLREGION) {
      // An empty clip sets hi below lo, so the loop draws nothing. A region error leaves the whole
      // range to draw.
      hi = lo - 1;
    } else if (kind != PLAT_REGION_ERROR) {
      // The clip box's right and bottom are exclusive, hence the minus 1.
      int64_t boxLo = vertical ? box.top : box.left, boxHi = int64_t(vertical ? box.bottom : box.right) - 1;
      // Rounds up to the next dot with the same parity as from, so dots stay on the same pixels
      // however much is clipped. For example, from 3 and box left 6 gives 3 + ((6 - 3 + 1) / 2) *
      // 2 = 7.
      if (boxLo > lo) lo = from + ((boxLo - from + 1) / 2) * 2;
      hi = std::min(hi, boxHi);
    }
    // Dots use the text colour, not the pen, and are set pixel by pixel with no raster mode set.
    PlatColor c = w[GW_COLOR];
    for (int64_t v = lo; v <= hi; v += 2) {
      if (vertical) platSetPixel(ctx.dc, x1, int32_t(v), c);
      else platSetPixel(ctx.dc, int32_t(v), y1, c);
    }
  }
  releaseDrawingContext(ctx);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "drawLineSegments", "([I[IIZZ)V", graphicsDrawLineSegments)
Var* graphicsDrawLineSegments(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  int32_t nx = 0, ny = 0, count = int32_t(args[3]);
  const int32_t* xs = static_cast<const int32_t*>(fxArray(args[1], 10, &nx));
  const int32_t* ys = static_cast<const int32_t*>(fxArray(args[2], 10, &ny));
  // Fewer than two points, or either array shorter than count, draws nothing.
  if (count <= 1 || !xs || !ys || nx < count || ny < count) return done(result);
  bool closed = args[4] != 0, filled = args[5] != 0;
  // The scratch buffer only grows; only its first count entries are filled and drawn.
  if (scratchPoints.size() < size_t(count)) scratchPoints.resize(size_t(count));
  for (int32_t i = 0; i < count; i++) scratchPoints[size_t(i)] = {xs[i], ys[i]};
  ShapeContext s;
  if (beginShape(w, s, w[GW_PEN], filled ? w[GW_BRUSH] : nullBrush(), graphicsRop2(int32_t(w[GW_DRAW_OP])))) {
    // A closed shape joins the last point to the first and is filled only when filled is set. An
    // open one is a polyline with the null or real brush unused.
    if (closed) platPolygon(s.ctx.dc, scratchPoints.data(), count);
    else platPolyline(s.ctx.dc, scratchPoints.data(), count);
  }
  endShape(s);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "drawCursor", "(IIII)V", graphicsDrawCursor)
Var* graphicsDrawCursor(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  int32_t x = int32_t(args[1]), y = int32_t(args[2]), width = int32_t(args[3]), height = int32_t(args[4]);
  ShapeContext s;
  // The cursor ignores the Graphics' pen, brush and draw operation. A black pen under NOTXORPEN
  // inverts each pixel, so drawing the cursor twice at the same place restores what was under it.
  if (beginShape(w, s, platGetStockObject(PLAT_BLACK_PEN), platGetStockObject(PLAT_BLACK_BRUSH),
                 PLAT_R2_NOTXORPEN)) {
    // A width of 1 is a vertical line from y. The polyline leaves out its end point at y + height,
    // so exactly height pixels are covered.
    if (width == 1) {
      PlatPoint pts[2] = {{x, y}, {x, edge(y, height)}};
      platPolyline(s.ctx.dc, pts, 2);
    } else {
      platRectangle(s.ctx.dc, x, y, edge(x, width), edge(y, height));
    }
  }
  endShape(s);
  return done(result);
}

// 3-D frame bits.
namespace {
constexpr uint32_t BDR_OUTLINE = 16, BDR_NOBORDER = 32, BDR_DOTTED = 64;
constexpr uint32_t BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15;
}  // namespace

ZUB_NATIVE("zub/fx/Graphics", "nativeDraw3DRect", "(Lzub/fx/Rect;IZLzub/fx/Color;Lzub/fx/Color;)V",
           graphicsDraw3DRect)
Var* graphicsDraw3DRect(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  FxRect r;
  if (!fxReadRect(args[1], &r)) return done(result);
  // The low 16 bits are the edge flags and the high 16 bits are the sides to draw.
  uint32_t style = args[2];
  bool flat = args[3] != 0;
  ObjHandle fill = args[4], border = args[5];
  PlatRect box{r.x, r.y, edge(r.x, r.width), edge(r.y, r.height)};
  DrawingContext ctx = acquireDrawingContext(w);
  if (!ctx.dc) return done(result);
  PlatHandle dc = ctx.dc;
  // The fill uses a null pen and copy mode, so the draw operation never affects it. Its brush is
  // deleted only after being deselected.
  if (fill) {
    PlatHandle brush = platCreateSolidBrush(graphicsColorOf(fill));
    PlatHandle oldPen = platSelectObject(dc, platGetStockObject(PLAT_NULL_PEN));
    PlatHandle oldBrush = platSelectObject(dc, brush);
    platSetROP2(dc, PLAT_R2_COPYPEN);
    platRectangle(dc, box.left, box.top, box.right, box.bottom);
    platSelectObject(dc, oldPen);
    platSelectObject(dc, oldBrush);
    platDeleteObject(brush);
  }
  PlatHandle oldPen = platSelectObject(dc, w[GW_PEN]);
  PlatHandle oldBrush = platSelectObject(dc, nullBrush());
  platSetROP2(dc, graphicsRop2(int32_t(w[GW_DRAW_OP])));
  uint32_t edgeBits = style & 0xFFFF, sides = style >> 16;
  // A dotted style always becomes a dashed outline of all four sides, whatever edges or sides were
  // asked for.
  if (edgeBits & BDR_DOTTED) {
    edgeBits = BDR_OUTLINE | BDR_DOTTED;
    sides = BF_RECT;
  }
  if (!(edgeBits & BDR_NOBORDER)) {
    // Flat drops every edge flag but the outline, unless the style is dotted.
    if (flat && !(edgeBits & BDR_DOTTED)) edgeBits = BDR_OUTLINE;
    if (edgeBits & ~BDR_OUTLINE) {
      PlatRect er = box;
      // platDrawEdge receives a copy of the box, so box stays as it was for the outline drawn
      // after it.
      platDrawEdge(dc, &er, edgeBits & ~BDR_OUTLINE & 0xF, sides);
    }
    if (edgeBits & BDR_OUTLINE) {
      bool dotted = (edgeBits & BDR_DOTTED) != 0;
      PlatHandle made = 0;
      // With no border colour, a solid outline keeps the Graphics' pen. A dotted one gets a dash
      // pen of colour 0.
      if (border) made = platCreatePen(dotted ? PLAT_PS_DASH : PLAT_PS_SOLID, 1, graphicsColorOf(border));
      else if (dotted) made = platCreatePen(PLAT_PS_DASH, 1, 0);
      if (made) platSelectObject(dc, made);
      int32_t left = box.left, top = box.top, right = box.right, bottom = box.bottom;
      // All four sides draw one hollow rectangle, since the null brush is selected.
      if ((sides & BF_RECT) == BF_RECT) {
        platRectangle(dc, left, top, right, bottom);
      } else {
        auto segment = [&](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
          PlatPoint p[2] = {{ax, ay}, {bx, by}};
          platPolyline(dc, p, 2);
        };
        if (sides & BF_TOP) segment(left, top, right, top);
        // Right and bottom are exclusive, so those sides are drawn at right - 1 and bottom - 1.
        // Each segment runs past its corner by one because a polyline leaves out its end point;
        // for example, the left side ends at top - 1 so that row top is drawn.
        if (sides & BF_RIGHT) segment(right - 1, top, right - 1, bottom);
        if (sides & BF_BOTTOM) segment(right - 1, bottom - 1, left - 1, bottom - 1);
        if (sides & BF_LEFT) segment(left, bottom - 1, left, top - 1);
      }
      // The made pen is swapped out for the Graphics' pen before it is deleted, because a selected
      // pen must not be deleted.
      if (made) {
        platSelectObject(dc, w[GW_PEN]);
        platDeleteObject(made);
      }
    }
  }
  // Restores the objects that were selected before the outline pen and null brush, then releases
  // the context.
  platSelectObject(dc, oldPen);
  platSelectObject(dc, oldBrush);
  releaseDrawingContext(ctx);
  return done(result);
}
