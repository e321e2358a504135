// The native words of a zub/fx/Graphics object and the drawing context made
// from them for each primitive.
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "vm/classes/class_model.h"

// Word offsets from the Graphics' first native word.
enum GraphicsWord : uint32_t {
  GW_STATE = 0,      // 1 while usable, 0 once freed
  GW_WINDOW = 1,     // platform window of a window surface
  GW_BITMAP = 2,     // bitmap of an image surface
  GW_CLIP = 4,       // clip region, 0 for none
  GW_DRAW_OP = 5,
  GW_COLOR = 6,      // 0x00BBGGRR, the text colour
  GW_PEN = 7,
  GW_BRUSH = 8,
  GW_TRANS_X = 9,
  GW_TRANS_Y = 10,
  GW_FONT = 11,      // the zub/fx/Font object
  GW_PRINTER = 12,
  GW_MITER = 13,     // the pen's miter limit as float bits
  GW_COUNT = 14
};

constexpr int DRAW_OVER = 1, DRAW_AND = 2, DRAW_OR = 3, DRAW_XOR = 4, DRAW_ALPHA = 5;

// The native words of a Graphics object (null when g is not one). Valid until
// the next allocation.
uint32_t* graphicsWords(ObjHandle g);
// The words of a usable Graphics. A freed one raises IllegalStateException
// (nothing may touch its deleted handles) and gives null, as does a null or
// foreign object.
uint32_t* graphicsUsable(ObjHandle g);

// A device context for one primitive: the window's or a memory context with
// the image's bitmap, with the Graphics' clip and translation; dc 0 when the
// surface has nothing to draw on.
struct DrawingContext {
  PlatHandle dc = 0;
  PlatHandle window = 0;   // GetDC'd window, released at the end
  PlatHandle oldBitmap = 0;
};
DrawingContext acquireDrawingContext(const uint32_t* words);
void releaseDrawingContext(DrawingContext& ctx);

// The raster mode of shapes for a draw operation.
int graphicsRop2(int drawOp);
// The host colour of a zub/fx/Color as the Graphics uses it.
PlatColor graphicsColorOf(ObjHandle color);

// The clip as one rectangle in device coordinates: 1 for a rectangle, 0 for
// an empty region, -1 for no clip or a region of several rectangles.
int graphicsClipRect(const uint32_t* words, PlatRect* r);
// Destroy hook of zub/fx/Graphics (and its nativeFree): state 0, the clip,
// pen and brush deleted; nothing when already freed.
void graphicsDestroyHook(ObjHandle g, int32_t isFinalize);
