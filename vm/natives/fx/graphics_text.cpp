// zub/fx/Graphics text: single runs with their mnemonic underline, and blocks
// of lines placed and aligned in a rectangle.
#include <algorithm>
#include <cwctype>

#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/font.h"
#include "vm/natives/fx/fx_objects.h"
#include "vm/natives/fx/graphics_context.h"

namespace {

// FontMetrics fields read by blockMetrics.
FxField fmFont{"zub/fx/FontMetrics", "font", "Lzub/fx/Font;"}, fmAscent{"zub/fx/FontMetrics", "ascent", "I"},
    fmDescent{"zub/fx/FontMetrics", "descent", "I"}, fmLeading{"zub/fx/FontMetrics", "leading", "I"};
FxField dimWidth{"zub/fx/Dimension", "width", "I"}, dimHeight{"zub/fx/Dimension", "height", "I"};
FxClass fontMetricsClass{"zub/fx/FontMetrics"}, dimensionClass{"zub/fx/Dimension"};
// Single-line, unclipped text with prefix characters drawn literally; drawRun handles the mnemonic
// underline itself.
constexpr uint32_t TEXT_FORMAT = PLAT_DT_SINGLELINE | PLAT_DT_NOCLIP | PLAT_DT_NOPREFIX;  // 0x920

Var* done(Var* result) {
  *result = 0;
  return result;
}

// Returns the other case of c when it has one, else c itself: towupper is tried first, then
// towlower for letters that are already upper case. E.g. 'a' gives 'A', 'A' gives 'a' and '1'
// gives '1'.
char16_t otherCase(char16_t c) {
  char16_t up = char16_t(std::towupper(c));
  return up != c ? up : char16_t(std::towlower(c));
}

// Draws a run at x, y in the context (font and colour already selected):
// the mnemonic marker's two characters are left out and the first match of
// the marked character (either case) is underlined.
void drawRun(PlatHandle dc, const char16_t* text, int32_t count, int32_t x, int32_t y, PlatColor color) {
  // fontVisibleLength gives how many characters are drawn. When it is less than count, the marked
  // character is read at count - 2.
  int32_t shown = fontVisibleLength(text, count);
  if (shown <= 0) return;
  // The rectangle's far corner is a large fixed value; with NOCLIP the rectangle only anchors the
  // top-left corner.
  PlatRect r{x, y, 0x7FFF, 0x7FFF};
  platDrawText(dc, text, shown, &r, TEXT_FORMAT);
  // No marker, so there is nothing to underline.
  if (shown == count) return;
  char16_t mark = text[count - 2], other = otherCase(mark);
  // Only the first matching character of the shown text is underlined, after which the function
  // returns.
  for (int32_t i = 0; i < shown; i++) {
    if (text[i] != mark && text[i] != other) continue;
    int before = 0, width = 0, height = 0, unused = 0;
    // The extent of the text before the match gives the underline's x offset, and the match's own
    // extent gives its width and height.
    if (i > 0) platGetTextExtentExPoint(dc, text, i, &before, &unused, nullptr);
    platGetTextExtentExPoint(dc, text + i, 1, &width, &height, nullptr);
    PlatHandle pen = platCreatePen(PLAT_PS_SOLID, 1, color);
    PlatHandle oldPen = platSelectObject(dc, pen);
    // The underline is drawn in copy mode whatever the Graphics draw operation is; the old mode is
    // restored afterwards.
    int oldRop = platSetROP2(dc, PLAT_R2_COPYPEN);
    // The line sits on the last pixel row of the character cell: y 10 with height 16 puts it at
    // 25.
    int32_t ly = fxClampInt(int64_t(y) + height - 1), lx = fxClampInt(int64_t(x) + before);
    PlatPoint line[2] = {{lx, ly}, {fxClampInt(int64_t(lx) + width), ly}};
    platPolyline(dc, line, 2);
    if (oldRop) platSetROP2(dc, oldRop);
    platSelectObject(dc, oldPen);
    platDeleteObject(pen);
    return;
  }
}

// Draws one run with the Graphics' font and colour.
void drawTextAt(ObjHandle g, const uint32_t* w, ObjHandle textOwner, bool isString, int32_t start, int32_t count,
                int32_t x, int32_t y) {
  // The acquire applies clip and translation; without a surface the function returns with nothing
  // drawn.
  DrawingContext ctx = acquireDrawingContext(w);
  if (!ctx.dc) return;
  // A Graphics without a font keeps the context's default font.
  PlatHandle font = fontHandleFor(ObjHandle(w[GW_FONT]));
  PlatHandle oldFont = font ? platSelectObject(ctx.dc, font) : 0;
  platSetBkMode(ctx.dc, PLAT_TRANSPARENT);
  platSetTextColor(ctx.dc, w[GW_COLOR]);
  int32_t n = 0;
  // A String is used whole; a char array is used from start for count characters once fxRangeOk
  // has checked them against the array length.
  const char16_t* chars = isString ? fxStringChars(textOwner, &n) : fxChars(textOwner, &n);
  if (chars && fxRangeOk(start, count, n)) drawRun(ctx.dc, chars + start, isString ? n : count, x, y, w[GW_COLOR]);
  if (oldFont) platSelectObject(ctx.dc, oldFont);
  releaseDrawingContext(ctx);
  (void)g;
}

// The metrics of a block: the FontMetrics' font and line spacing.
struct BlockMetrics {
  ObjHandle font = 0;
  // lineHeight is ascent plus descent, clamped; leading goes between lines, not after the last
  // one.
  int32_t lineHeight = 0, leading = 0;
};

BlockMetrics blockMetrics(ObjHandle fm) {
  BlockMetrics m;
  m.font = ObjHandle(fxGet(fm, fmFont));
  m.lineHeight = fxClampInt(int64_t(fxInt(fm, fmAscent)) + fxInt(fm, fmDescent));
  m.leading = fxInt(fm, fmLeading);
  return m;
}

// Width and height of lines start .. end - 1 (end already within the array).
void blockSize(const BlockMetrics& m, ObjHandle lines, int32_t start, int32_t end, int32_t* width,
               int32_t* height) {
  // A context with the block's font selected, used for measuring.
  FontSelection sel(m.font);
  int64_t w = 0, h = 0;
  bool first = true;
  // A negative start begins at 0; the callers already cap end at the array length.
  for (int32_t i = std::max(start, 0); i < end; i++) {
    int32_t count = 0;
    // The array is looked up again on each pass.
    uint32_t* refs = fxRefs(lines, &count);
    if (!refs || i >= count) break;
    int32_t n = 0;
    const char16_t* chars = fxStringChars(refs[i], &n);
    // Null and empty lines add no width, no height and no leading.
    if (!chars || n == 0) continue;
    // The width is that of the widest line; without a measuring context it stays 0 while the
    // heights still add up.
    if (sel.dc) w = std::max<int64_t>(w, fontTextWidth(sel.dc, chars, n));
    // E.g. three non-empty lines of height 16 with leading 2 give 16 + 2 + 16 + 2 + 16 = 52.
    if (!first) h += m.leading;
    h += m.lineHeight;
    first = false;
  }
  *width = fxClampInt(w);
  *height = fxClampInt(h);
}

}  // namespace

ZUB_NATIVE("zub/fx/Graphics", "drawText", "(Ljava/lang/String;II)V", graphicsDrawTextString)
Var* graphicsDrawTextString(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  // The whole string is drawn; start and count are not used for strings.
  drawTextAt(args[0], w, args[1], true, 0, 0, int32_t(args[2]), int32_t(args[3]));
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "drawText", "([CIIII)V", graphicsDrawTextChars)
Var* graphicsDrawTextChars(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  drawTextAt(args[0], w, args[1], false, int32_t(args[2]), int32_t(args[3]), int32_t(args[4]), int32_t(args[5]));
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "getSize", "(Lzub/fx/FontMetrics;[Ljava/lang/String;IILzub/fx/Dimension;)V",
           graphicsGetSize)
Var* graphicsGetSize(Var* result, Var* args) {
  ObjHandle fm = args[1], lines = args[2], dim = args[5];
  // Any unsuitable argument leaves the Dimension untouched.
  if (!fxIsInstance(fm, fontMetricsClass) || !lines || !fxIsInstance(dim, dimensionClass)) return done(result);
  int32_t count = 0;
  if (!fxRefs(lines, &count)) return done(result);
  int32_t width, height;
  // end is capped at the array length; start is passed as given, and blockSize raises a negative
  // one to 0.
  blockSize(blockMetrics(fm), lines, int32_t(args[3]), std::min(int32_t(args[4]), count), &width, &height);
  fxSet(dim, dimWidth, uint32_t(width));
  fxSet(dim, dimHeight, uint32_t(height));
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "drawText", "(Lzub/fx/FontMetrics;[Ljava/lang/String;Lzub/fx/Rect;IIII)V",
           graphicsDrawTextBlock)
Var* graphicsDrawTextBlock(Var* result, Var* args) {
  const uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  ObjHandle fm = args[1], lines = args[2];
  int32_t alignment = int32_t(args[4]), position = int32_t(args[5]), start = int32_t(args[6]);
  int32_t end = int32_t(args[7]);
  FxRect r;
  int32_t count = 0;
  if (!fxIsInstance(fm, fontMetricsClass) || !fxRefs(lines, &count) || !fxReadRect(args[3], &r)) return done(result);
  // A printer job or a surface without pixels has nothing to draw on: like
  // every other primitive the block draws nothing there.
  if (!w[GW_WINDOW] && !w[GW_BITMAP]) return done(result);
  // start must lie within 0 to count; start equal to count draws nothing.
  if (count < start || start < 0) return done(result);
  end = std::min(end, count);
  BlockMetrics m = blockMetrics(fm);
  int32_t bw, bh;
  blockSize(m, lines, start, end, &bw, &bh);
  // The block is centred in the rectangle by default. Position value 1 puts it at the left and 2
  // at the right, 4 at the top and 8 at the bottom; left wins over right and top over bottom. E.g.
  // width 100, block width 60 and position 2 give left 40.
  int64_t left = (int64_t(r.width) - bw) / 2, top = (int64_t(r.height) - bh) / 2;
  if (position & 1) left = 0;
  else if (position & 2) left = int64_t(r.width) - bw;
  if (position & 4) top = 0;
  else if (position & 8) top = int64_t(r.height) - bh;
  // The rectangle's origin is added after alignment.
  left += r.x;
  top += r.y;
  DrawingContext ctx = acquireDrawingContext(w);
  if (!ctx.dc) return done(result);
  PlatHandle font = fontHandleFor(m.font);
  PlatHandle oldFont = font ? platSelectObject(ctx.dc, font) : 0;
  platSetBkMode(ctx.dc, PLAT_TRANSPARENT);
  platSetTextColor(ctx.dc, w[GW_COLOR]);
  int64_t y = top;
  // Lines are placed within the block width: alignment 1 at its left, 2 at its right, anything
  // else centred. Null or empty lines are not drawn but still move y down by lineHeight and
  // leading.
  for (int32_t i = start; i < end; i++) {
    if (i > start) y += m.leading;
    uint32_t* refs = fxRefs(lines, &count);
    int32_t n = 0;
    const char16_t* chars = refs && i < count ? fxStringChars(refs[i], &n) : nullptr;
    if (chars && n > 0) {
      // With left 40, block width 60 and a 30-wide line, alignment 2 gives x 70 and centring gives
      // x 55.
      int64_t lineWidth = fontTextWidth(ctx.dc, chars, n), x;
      if (alignment == 1) x = left;
      else if (alignment == 2) x = left + bw - lineWidth;
      else x = left + (bw - lineWidth) / 2;
      drawRun(ctx.dc, chars, n, fxClampInt(x), fxClampInt(y), w[GW_COLOR]);
    }
    y += m.lineHeight;
  }
  if (oldFont) platSelectObject(ctx.dc, oldFont);
  releaseDrawingContext(ctx);
  return done(result);
}
