// zub/ui/Control.doPaintChildren: walks a control's children in sibling
// order and has each visible child that meets the area paint itself, with
// the translation moved to the child and the clip cut to what it may paint.
#include <algorithm>

#include "vm/classes/class_lookup.h"
#include "vm/exec/frames.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/fx_objects.h"
#include "vm/natives/fx/graphics_context.h"


namespace {

FxField ctlX{"zub/ui/Control", "x", "I"}, ctlY{"zub/ui/Control", "y", "I"}, ctlW{"zub/ui/Control", "width", "I"},
    ctlH{"zub/ui/Control", "height", "I"}, ctlNext{"zub/ui/Control", "next", "Lzub/ui/Control;"},
    ctlChildren{"zub/ui/Control", "children", "Lzub/ui/Control;"}, ctlModifiers{"zub/ui/Control", "modifiers", "I"};
FxClass controlClass{"zub/ui/Control"};
constexpr int32_t INVISIBLE = 4;
// Deeper trees are not painted below this depth: the walk recurses on the
// machine stack, and a cycle in the child links must not exhaust it.
constexpr int MAX_DEPTH = 256;

PlatRect rectOf(const FxRect& r) {
  return PlatRect{r.x, r.y, fxClampInt(int64_t(r.x) + r.width), fxClampInt(int64_t(r.y) + r.height)};
}

void setTranslation(ObjHandle g, int64_t tx, int64_t ty) {
  if (uint32_t* w = graphicsWords(g)) {
    w[GW_TRANS_X] = uint32_t(fxClampInt(tx));
    w[GW_TRANS_Y] = uint32_t(fxClampInt(ty));
  }
}

// The child's doPaint and the class declaring it (null when it has none).
MethodRec* doPaintOf(ObjHandle child, ClassRec** declaring) {
  ClassRec* cls = classOf(handleToPointer(child));
  return lookupMethod(cls, "doPaint", "(Lzub/fx/Graphics;Lzub/fx/Rect;)V", true, declaring);
}

// Paints the children of control; false once a doPaint left an exception.
bool walk(ObjHandle control, int32_t options, ObjHandle g, ObjHandle area, const PlatRect* clip, int depth) {
  ObjHandle child = ObjHandle(fxGet(control, ctlChildren));
  if (!child || (options & INVISIBLE) || depth > MAX_DEPTH) return true;
  FxRect a;
  fxReadRect(area, &a);
  PlatRect paint = rectOf(a);
  if (clip && !platIntersectRect(&paint, paint, *clip)) return true;
  for (; child; child = ObjHandle(fxGet(child, ctlNext))) {
    if (!fxIsInstance(child, controlClass)) break;
    int32_t modifiers = fxInt(child, ctlModifiers);
    if ((options | modifiers) & INVISIBLE) continue;
    int32_t cx = fxInt(child, ctlX), cy = fxInt(child, ctlY);
    PlatRect bounds{cx, cy, fxClampInt(int64_t(cx) + fxInt(child, ctlW)), fxClampInt(int64_t(cy) + fxInt(child, ctlH))};
    PlatRect in;
    if (!platIntersectRect(&in, bounds, paint)) continue;
    uint32_t* w = graphicsWords(g);
    if (!w || w[GW_STATE] != 1) return true;
    const int64_t tx = int32_t(w[GW_TRANS_X]), ty = int32_t(w[GW_TRANS_Y]);
    PlatRect local{fxClampInt(int64_t(in.left) - cx), fxClampInt(int64_t(in.top) - cy),
                   fxClampInt(int64_t(in.right) - cx), fxClampInt(int64_t(in.bottom) - cy)};
    fxWriteRect(area, local.left, local.top, fxClampInt(int64_t(local.right) - local.left),
                fxClampInt(int64_t(local.bottom) - local.top));
    setTranslation(g, tx + cx, ty + cy);
    if (w[GW_CLIP]) platDeleteObject(w[GW_CLIP]);
    w[GW_CLIP] = platCreateRectRgn(fxClampInt(in.left + tx), fxClampInt(in.top + ty), fxClampInt(in.right + tx),
                                   fxClampInt(in.bottom + ty));
    // The child stays alive while it paints, even if it unlinks itself.
    if (pushNativeRef(child) < 0) return false;
    ClassRec* declaring = nullptr;
    MethodRec* doPaint = doPaintOf(child, &declaring);
    bool ok = true;
    if (doPaint) {
      Var callArgs[3] = {child, g, area};
      ok = runMethod(declaring, doPaint, callArgs, 3, nullptr, nullptr);
    }
    if (ok) ok = walk(child, options | modifiers, g, area, &local, depth + 1);
    popNativeRef();
    setTranslation(g, tx, ty);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

ZUB_NATIVE("zub/ui/Control", "doPaintChildren", "(Lzub/ui/Control;ILzub/fx/Graphics;Lzub/fx/Rect;)V",
           controlDoPaintChildren)
Var* controlDoPaintChildren(Var* result, Var* args) {
  *result = 0;
  ObjHandle control = args[0], g = args[2], area = args[3];
  int32_t options = int32_t(args[1]);
  const uint32_t* w = graphicsWords(g);
  FxRect entry;
  if (!w || w[GW_STATE] != 1 || !fxIsInstance(control, controlClass) || !fxReadRect(area, &entry)) return result;
  PlatRect clipRect;
  bool hasClip = graphicsClipRect(w, &clipRect) == 1;
  if (hasClip) {
    const int32_t tx = int32_t(w[GW_TRANS_X]), ty = int32_t(w[GW_TRANS_Y]);
    clipRect = PlatRect{fxClampInt(int64_t(clipRect.left) - tx), fxClampInt(int64_t(clipRect.top) - ty),
                        fxClampInt(int64_t(clipRect.right) - tx), fxClampInt(int64_t(clipRect.bottom) - ty)};
  }
  walk(control, options, g, area, hasClip ? &clipRect : nullptr, 0);
  fxWriteRect(area, entry.x, entry.y, entry.width, entry.height);
  return result;
}
