// zub/fx/Graphics: creation and freeing, colour, pen, brush, font, draw
// operation, translation and clip, and the drawing context each primitive
// draws through.
#include <cstring>

#include "platform/window.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/fx_objects.h"
#include "vm/natives/fx/graphics_context.h"
#include "vm/startup/errors.h"

namespace {

// The class whose extra native words hold a Graphics' state; graphicsWords checks instances
// against it and finds the first native word through it.
FxClass graphicsClass{"zub/fx/Graphics"};
// Read at creation to learn whether the Graphics draws on a window or on an image.
FxField graphicsSurface{"zub/fx/Graphics", "surface", "Lzub/fx/ISurface;"};
// The Java-side copy of the font keeps the Font object alive while the
// native word names it.
FxField graphicsFontField{"zub/fx/Graphics", "font", "Lzub/fx/Font;"};
// Pen fields read by nativeSetPen: only the low byte of style is used, and a miterLimit that is
// not positive falls back to 10.
FxField penColor{"zub/fx/Pen", "color", "Lzub/fx/Color;"}, penStyle{"zub/fx/Pen", "style", "I"},
    penThickness{"zub/fx/Pen", "thickness", "I"}, penMiter{"zub/fx/Pen", "miterLimit", "F"};
FxField brushColor{"zub/fx/Brush", "color", "Lzub/fx/Color;"};
FxClass penClass{"zub/fx/Pen"}, brushClass{"zub/fx/Brush"};

constexpr uint16_t ERROR_OUT_OF_RESOURCES = 30;

// The bit pattern of a float, so it can sit in a native word such as GW_MITER; memcpy copies the
// bits without violating aliasing rules.
uint32_t floatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Deletes what the Graphics owns: clip, pen and brush (stock objects stay).
void releaseOwned(uint32_t* w) {
  if (w[GW_CLIP]) platDeleteObject(w[GW_CLIP]);
  if (w[GW_PEN]) platDeleteObject(w[GW_PEN]);
  if (w[GW_BRUSH]) platDeleteObject(w[GW_BRUSH]);
  // Zeroing the words lets a later call, or a second create, find nothing left to delete.
  w[GW_CLIP] = w[GW_PEN] = w[GW_BRUSH] = 0;
}

// Natives returning void report 0 through result and hand the slot back.
Var* done(Var* result) {
  *result = 0;
  return result;
}

}  // namespace

// The native words of a Graphics, or null when g is not a Graphics or the class has no extra
// words. The pointer points into the heap object, and graphicsNativeCreate and graphicsSetPen
// fetch it again after their field lookups rather than keep it.
uint32_t* graphicsWords(ObjHandle g) {
  if (!fxIsInstance(g, graphicsClass)) return nullptr;
  uint32_t first = fxExtraWord(graphicsClass);
  return first ? handleToPointer(g) + first : nullptr;
}

// Like graphicsWords but also requires GW_STATE 1 (created and not freed). A freed Graphics raises
// IllegalStateException and yields null, so the natives that use it return at once; a non-Graphics
// yields null with nothing raised.
uint32_t* graphicsUsable(ObjHandle g) {
  uint32_t* w = graphicsWords(g);
  if (!w) return nullptr;
  if (w[GW_STATE] != 1) {
    throwByName("java/lang/IllegalStateException", "Graphics already freed");
    return nullptr;
  }
  return w;
}

// Frees at most once: state 0 (never created or already freed) returns early, and the state is
// cleared before the owned objects are deleted. nativeFree calls it too, so an explicit free
// followed by the destroy hook deletes nothing twice.
void graphicsDestroyHook(ObjHandle g, int32_t) {
  uint32_t* w = graphicsWords(g);
  if (!w || w[GW_STATE] == 0) return;
  w[GW_STATE] = 0;
  releaseOwned(w);
}

// Maps the Graphics draw operation to a platform raster mode; any value other than the three named
// cases, DRAW_OVER included, uses the copy mode.
int graphicsRop2(int drawOp) {
  switch (drawOp) {
    case DRAW_AND: return PLAT_R2_MERGEPEN;
    case DRAW_OR: return PLAT_R2_MASKPEN;
    case DRAW_XOR: return PLAT_R2_NOTXORPEN;
    default: return PLAT_R2_COPYPEN;
  }
}

PlatColor graphicsColorOf(ObjHandle color) { return fxColorRef(color); }

// Returns an empty context (dc 0) when the Graphics is not usable, has neither window nor bitmap,
// or the platform fails. A window gets its own device context, while a bitmap is selected into a
// fresh memory context whose previous bitmap is kept for release. Clip and translation are applied
// on every acquire, so changes to them take effect on the next primitive. Each acquire that yields
// a dc must be paired with releaseDrawingContext.
DrawingContext acquireDrawingContext(const uint32_t* w) {
  DrawingContext ctx;
  if (!w || w[GW_STATE] != 1) return ctx;
  if (w[GW_WINDOW]) {
    ctx.dc = platGetDC(w[GW_WINDOW]);
    if (ctx.dc) ctx.window = w[GW_WINDOW];
  } else if (w[GW_BITMAP]) {
    ctx.dc = platCreateCompatibleDC(0);
    if (ctx.dc) {
      ctx.oldBitmap = platSelectObject(ctx.dc, w[GW_BITMAP]);
      if (!ctx.oldBitmap) {  // the bitmap is gone (its image was freed)
        platDeleteDC(ctx.dc);
        ctx.dc = 0;
      }
    }
  }
  if (!ctx.dc) return ctx;
  // The clip region is in device coordinates, which is why setClip adds the translation itself.
  platSelectClipRgn(ctx.dc, w[GW_CLIP]);
  // The translation becomes the viewport origin, so primitives pass their coordinates
  // untranslated.
  platSetViewportOrgEx(ctx.dc, int32_t(w[GW_TRANS_X]), int32_t(w[GW_TRANS_Y]), nullptr);
  return ctx;
}

// Undoes acquireDrawingContext according to how the context was obtained: a window context goes
// back to its window, and a memory context gets its old bitmap back before it is deleted.
// Resetting ctx makes a second call do nothing.
void releaseDrawingContext(DrawingContext& ctx) {
  if (!ctx.dc) return;
  if (ctx.window) {
    platReleaseDC(ctx.window, ctx.dc);
  } else {
    platSelectObject(ctx.dc, ctx.oldBitmap);
    platDeleteDC(ctx.dc);
  }
  ctx = DrawingContext{};
}

ZUB_NATIVE("zub/fx/Graphics", "_nativeCreate", "()V", graphicsNativeCreate)
Var* graphicsNativeCreate(Var* result, Var* args) {
  // A receiver that is not a Graphics is ignored.
  uint32_t* w = graphicsWords(args[0]);
  if (!w) return done(result);
  if (w[GW_STATE] == 1) releaseOwned(w);  // made twice: the first pen and brush would leak
  ObjHandle surface = ObjHandle(fxGet(args[0], graphicsSurface));
  int kind = fxSurfaceKind(surface);
  // Only a window surface supplies a window and only an image surface supplies a bitmap; any other
  // kind leaves both at 0, so acquireDrawingContext hands out no context and nothing is drawn.
  PlatHandle window = kind == FX_WINDOW_SURFACE ? fxWindowHandle(surface) : 0;
  PlatHandle bitmap = kind == FX_IMAGE_SURFACE ? fxImageBitmap(surface) : 0;
  PlatHandle pen = platGetStockObject(PLAT_BLACK_PEN), brush = platGetStockObject(PLAT_BLACK_BRUSH);
  if (!pen || !brush) showProgramError(0, ERROR_OUT_OF_RESOURCES);
  // Fetched again after the surface lookups.
  w = graphicsWords(args[0]);
  // Every word is cleared first, so the defaults are colour 0 (black), no font, no clip and zero
  // translation.
  for (uint32_t i = 0; i < GW_COUNT; i++) w[i] = 0;
  w[GW_STATE] = 1;
  w[GW_WINDOW] = window;
  w[GW_BITMAP] = bitmap;
  w[GW_DRAW_OP] = DRAW_OVER;
  w[GW_PEN] = pen;
  w[GW_BRUSH] = brush;
  // The same default miter that nativeSetPen falls back to.
  w[GW_MITER] = floatBits(10.0f);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "nativeFree", "()V", graphicsNativeFree)
Var* graphicsNativeFree(Var* result, Var* args) {
  graphicsDestroyHook(args[0], 0);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "native_setColor", "(III)V", graphicsSetColor)
Var* graphicsSetColor(Var* result, Var* args) {
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  // Black and white use the stock pen and brush; any other colour gets a new one-pixel solid pen
  // and a new solid brush. E.g. (255, 0, 0) creates both, while (255, 255, 255) yields 0xFFFFFF
  // and selects the white stock objects.
  PlatColor c = platRgb(int32_t(args[1]), int32_t(args[2]), int32_t(args[3]));
  PlatHandle pen, brush;
  if (c == 0) {
    pen = platGetStockObject(PLAT_BLACK_PEN);
    brush = platGetStockObject(PLAT_BLACK_BRUSH);
  } else if (c == 0xFFFFFF) {
    pen = platGetStockObject(PLAT_WHITE_PEN);
    brush = platGetStockObject(PLAT_WHITE_BRUSH);
  } else {
    pen = platCreatePen(PLAT_PS_SOLID, 1, c);
    brush = platCreateSolidBrush(c);
  }
  platDeleteObject(w[GW_PEN]);
  platDeleteObject(w[GW_BRUSH]);
  // GW_COLOR is also the text colour the text natives use.
  w[GW_COLOR] = c;
  w[GW_PEN] = pen;
  w[GW_BRUSH] = brush;
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "nativeSetPen", "(Lzub/fx/Pen;)V", graphicsSetPen)
Var* graphicsSetPen(Var* result, Var* args) {
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  ObjHandle p = args[1];
  PlatHandle pen;
  float miter = 10.0f;
  // A Pen gives a new pen of its style, thickness and colour; anything else, null included, gives
  // the stock null pen and the default miter.
  if (fxIsInstance(p, penClass)) {
    int32_t style = fxInt(p, penStyle) & 0xFF, thickness = fxInt(p, penThickness);
    pen = platCreatePen(style, thickness, graphicsColorOf(ObjHandle(fxGet(p, penColor))));
    // The miter limit is held in the field as float bits and reinterpreted with memcpy.
    uint32_t bits = fxGet(p, penMiter);
    float m;
    std::memcpy(&m, &bits, 4);
    // Zero, negative and NaN limits all keep 10, since each fails the comparison.
    if (m > 0) miter = m;
  } else {
    pen = platGetStockObject(PLAT_NULL_PEN);
  }
  // Fetched again after the reads from the Pen object.
  w = graphicsWords(args[0]);
  platDeleteObject(w[GW_PEN]);
  w[GW_PEN] = pen;
  w[GW_MITER] = floatBits(miter);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "nativeSetBrush", "(Lzub/fx/Brush;)V", graphicsSetBrush)
Var* graphicsSetBrush(Var* result, Var* args) {
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  ObjHandle b = args[1];
  // A Brush gives a solid brush of its colour; anything else gives the stock null brush.
  PlatHandle brush = fxIsInstance(b, brushClass)
                         ? platCreateSolidBrush(graphicsColorOf(ObjHandle(fxGet(b, brushColor))))
                         : platGetStockObject(PLAT_NULL_BRUSH);
  platDeleteObject(w[GW_BRUSH]);
  w[GW_BRUSH] = brush;
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "setFont", "(Lzub/fx/Font;)V", graphicsSetFont)
Var* graphicsSetFont(Var* result, Var* args) {
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  // Stored as a raw handle, which drawTextAt turns into a platform font.
  w[GW_FONT] = args[1];
  fxSet(args[0], graphicsFontField, args[1]);
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "setDrawOp", "(I)V", graphicsSetDrawOp)
Var* graphicsSetDrawOp(Var* result, Var* args) {
  // No range check is made; values outside the named operations use the copy mode in graphicsRop2.
  if (uint32_t* w = graphicsUsable(args[0])) w[GW_DRAW_OP] = args[1];
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "getDrawOp", "()I", graphicsGetDrawOp)
Var* graphicsGetDrawOp(Var* result, Var* args) {
  // Uses graphicsWords, so the value can still be read after a free; a non-Graphics gives 0.
  uint32_t* w = graphicsWords(args[0]);
  *result = w ? w[GW_DRAW_OP] : 0;
  return result;
}

ZUB_NATIVE("zub/fx/Graphics", "translate", "(II)V", graphicsTranslate)
Var* graphicsTranslate(Var* result, Var* args) {
  if (uint32_t* w = graphicsUsable(args[0])) {
    // Translations accumulate. The sum is formed in 64 bits and passed through fxClampInt, so
    // adding 1 to INT32_MAX does not wrap around to a negative value.
    w[GW_TRANS_X] = uint32_t(fxClampInt(int64_t(int32_t(w[GW_TRANS_X])) + int32_t(args[1])));
    w[GW_TRANS_Y] = uint32_t(fxClampInt(int64_t(int32_t(w[GW_TRANS_Y])) + int32_t(args[2])));
  }
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "setClip", "(IIII)V", graphicsSetClip)
Var* graphicsSetClip(Var* result, Var* args) {
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  // The clip is kept in device coordinates: with translation (10, 20), setClip(5, 5, 30, 40) makes
  // the region 15, 25 to 45, 65. Later translations do not move a clip already set.
  int64_t left = int64_t(int32_t(args[1])) + int32_t(w[GW_TRANS_X]);
  int64_t top = int64_t(int32_t(args[2])) + int32_t(w[GW_TRANS_Y]);
  int64_t right = left + int32_t(args[3]), bottom = top + int32_t(args[4]);
  if (w[GW_CLIP]) platDeleteObject(w[GW_CLIP]);
  w[GW_CLIP] = platCreateRectRgn(fxClampInt(left), fxClampInt(top), fxClampInt(right), fxClampInt(bottom));
  return done(result);
}

ZUB_NATIVE("zub/fx/Graphics", "clearClip", "()V", graphicsClearClip)
Var* graphicsClearClip(Var* result, Var* args) {
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return done(result);
  if (w[GW_CLIP]) platDeleteObject(w[GW_CLIP]);
  w[GW_CLIP] = 0;
  return done(result);
}

// The clip as one rectangle in device coordinates: 1 for a rectangle, 0 for
// an empty region, -1 for none or a region of several rectangles.
int graphicsClipRect(const uint32_t* w, PlatRect* r) {
  // No clip word means there is no clip at all.
  if (!w[GW_CLIP]) return -1;
  std::vector<PlatRect> rects = platGetRegionRects(w[GW_CLIP]);
  if (rects.empty()) return 0;
  if (rects.size() > 1) return -1;
  *r = rects[0];
  return 1;
}

ZUB_NATIVE("zub/fx/Graphics", "getClip", "(Lzub/fx/Rect;)Lzub/fx/Rect;", graphicsGetClip)
Var* graphicsGetClip(Var* result, Var* args) {
  *result = 0;
  // A null destination Rect returns null without checking the Graphics.
  if (!args[1]) return result;
  uint32_t* w = graphicsUsable(args[0]);
  if (!w) return result;
  PlatRect r;
  int kind = graphicsClipRect(w, &r);
  // No clip, or a clip that is not a single rectangle, returns null and leaves the Rect unchanged.
  if (kind < 0) return result;
  if (kind == 0) {
    // An empty clip is written as a zero rectangle.
    fxWriteRect(args[1], 0, 0, 0, 0);
  } else {
    // Subtracting the current translation turns device coordinates back into the caller's space,
    // and the Rect receives width and height: with translation (10, 20) and region 15, 25 to 45,
    // 65 it gets 5, 5, 30, 40.
    int32_t tx = int32_t(w[GW_TRANS_X]), ty = int32_t(w[GW_TRANS_Y]);
    fxWriteRect(args[1], fxClampInt(int64_t(r.left) - tx), fxClampInt(int64_t(r.top) - ty),
                fxClampInt(int64_t(r.right) - r.left), fxClampInt(int64_t(r.bottom) - r.top));
  }
  *result = args[1];
  return result;
}
