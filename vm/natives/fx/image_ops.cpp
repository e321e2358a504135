// Natives of zub/fx/Image that transform pictures: greying out, the
// white/black masks of transparent images, rotation, icons (cursors are not
// made on this host), and the record that hands an image to extensions.
#include <algorithm>
#include <cstring>

#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/arena_heap.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/image_core.h"

namespace {

// Field slots of zub/fx/Color.
constexpr int COLOR_RED_SLOT = 0, COLOR_GREEN_SLOT = 1, COLOR_BLUE_SLOT = 2;

// A direct 24/32-bit view of an image, or false.
bool directView(ObjHandle image, ImageView* v) {
  return imageViewOf(image, v) && v->bits && (v->bitsPerPixel == 24 || v->bitsPerPixel == 32);
}

// Whether the blue, green, red bytes of p equal the colour's.
inline bool sameColour(const uint8_t* p, int r, int g, int b) { return p[0] == b && p[1] == g && p[2] == r; }

// Copies bitmap src into a new device-independent bitmap of bits per pixel
// (with a colour table for 1 bit); 0 on failure.
PlatHandle dibCopy(PlatHandle src, int width, int height, int bits) {
  PlatBitmapInfo info;
  info.width = width, info.height = -height, info.bitsPerPixel = bits;
  if (bits == 1) info.colors = {0x000000, 0xFFFFFF};
  PlatHandle copy = platCreateDIBSection(info, nullptr);
  if (!copy) return 0;
  PlatHandle sdc = platCreateCompatibleDC(0), ddc = platCreateCompatibleDC(0);
  PlatHandle oldS = sdc ? platSelectObject(sdc, src) : 0, oldD = ddc ? platSelectObject(ddc, copy) : 0;
  bool ok = oldS && oldD && platBitBlt(ddc, 0, 0, width, height, sdc, 0, 0, PLAT_SRCCOPY);
  if (oldS) platSelectObject(sdc, oldS);
  if (oldD) platSelectObject(ddc, oldD);
  if (sdc) platDeleteDC(sdc);
  if (ddc) platDeleteDC(ddc);
  if (!ok) {
    platDeleteObject(copy);
    return 0;
  }
  return copy;
}

}  // namespace

// (pixels, offset, count, transparent): every pixel but those of the
// transparent colour becomes a light grey of its brightness.
ZUB_NATIVE("zub/fx/Image", "grayPixels", "([IIII)V", imageGrayPixels)
Var* imageGrayPixels(Var* result, Var* args) {
  *result = 0;
  ObjHandle pixels = args[1];
  int32_t offset = int32_t(args[2]), count = int32_t(args[3]);
  uint32_t transparent = args[4];
  if (!pixels || !isHandle(pixels)) return result;
  uint32_t* a = handleToPointer(pixels);
  if (!isArrayBlock(a) || a[1] != TYPE_INT) return result;
  if (offset < 0 || count < 0 || int64_t(offset) + count > arrayLength(a)) {
    imageThrowBounds();
    return result;
  }
  uint32_t* p = reinterpret_cast<uint32_t*>(arrayData(a)) + offset;
  for (int32_t i = 0; i < count; i++) {
    uint32_t v = p[i];
    if ((v & 0xFFFFFF) == transparent) continue;
    uint32_t s = ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF);
    if (s < 384) s = 384;
    uint32_t g = s / 3;
    p[i] = (v & 0xFF000000) | g << 16 | g << 8 | g;
  }
  return result;
}

// (image, mask, transparent colour): in the image the transparent colour
// turns white; the mask (a copy of the same picture) turns black there and
// white elsewhere.
ZUB_NATIVE("zub/fx/Image", "fixMasks", "(Lzub/fx/Image;Lzub/fx/Image;Lzub/fx/Color;)V", imageFixMasks)
Var* imageFixMasks(Var* result, Var* args) {
  *result = 0;
  ObjHandle colour = args[3];
  if (!colour || !isHandle(colour)) return result;
  int r = int(imageField(colour, COLOR_RED_SLOT) & 0xFF), g = int(imageField(colour, COLOR_GREEN_SLOT) & 0xFF),
      b = int(imageField(colour, COLOR_BLUE_SLOT) & 0xFF);
  for (int which = 0; which < 2; which++) {
    ImageView v;
    if (!directView(args[1 + which], &v)) continue;
    int pb = v.bitsPerPixel / 8;
    for (int y = 0; y < v.height; y++) {
      uint8_t* p = v.bits + int64_t(y) * v.bytesPerLine;
      for (int x = 0; x < v.width; x++, p += pb) {
        bool match = sameColour(p, r, g, b);
        uint8_t fill = which == 0 ? (match ? 0xFF : 0) : (match ? 0 : 0xFF);
        if (which == 0 && !match) continue;
        p[0] = p[1] = p[2] = fill;
      }
    }
  }
  return result;
}

// (destination, degrees): rotates this image by 90, 180 or 270 degrees into
// the destination (other values copy). Pixels that fall outside a smaller
// destination are dropped.
ZUB_NATIVE("zub/fx/Image", "doRotate", "(Lzub/fx/Image;I)V", imageDoRotate)
Var* imageDoRotate(Var* result, Var* args) {
  *result = 0;
  ImageView s, d;
  if (!directView(args[0], &s) || !directView(args[1], &d)) {
    throwByName("zub/sys/UseNonNativeMethodException", nullptr);
    return result;
  }
  int32_t degrees = int32_t(args[2]);
  int sb = s.bitsPerPixel / 8, db = d.bitsPerPixel / 8, n = std::min(sb, db);
  int W = s.width, H = s.height;
  for (int y = 0; y < H; y++) {
    const uint8_t* sp = s.bits + int64_t(y) * s.bytesPerLine;
    for (int x = 0; x < W; x++, sp += sb) {
      int dx = x, dy = y;
      if (degrees == 90) dx = H - 1 - y, dy = x;
      else if (degrees == 180) dx = W - 1 - x, dy = H - 1 - y;
      else if (degrees == 270) dx = y, dy = W - 1 - x;
      if (dx >= d.width || dy >= d.height) continue;
      uint8_t* dp = d.bits + int64_t(dy) * d.bytesPerLine + int64_t(dx) * db;
      std::memmove(dp, sp, size_t(n));
      if (db == 4 && sb == 3) dp[3] = 0;
    }
  }
  return result;
}

// (image, mask, ignored): the icon description (flag 1, hot spot 0, 0, the
// mask bitmap at 1 bit per pixel, the colour bitmap) in the VM arena, so a
// 32-bit word holds its address; 0 on failure.
ZUB_NATIVE("zub/fx/Image", "toIcon", "(Lzub/fx/Image;Lzub/fx/Image;I)I", imageToIcon)
Var* imageToIcon(Var* result, Var* args) {
  *result = 0;
  ImageView image, mask;
  if (!imageViewOf(args[1], &image) || !imageViewOf(args[2], &mask)) return result;
  uint32_t* words = imageWords(args[1]);
  int depth = words[IMAGE_WORD_BITS] ? int(words[IMAGE_WORD_BITS]) : 24;
  PlatHandle maskCopy = dibCopy(mask.bitmap, mask.width, mask.height, 1);
  PlatHandle colourCopy = dibCopy(image.bitmap, image.width, image.height, depth);
  uint32_t* icon = maskCopy && colourCopy ? static_cast<uint32_t*>(arenaHeapAlloc(20)) : nullptr;
  if (!icon) {
    if (maskCopy) platDeleteObject(maskCopy);
    if (colourCopy) platDeleteObject(colourCopy);
    return result;
  }
  icon[0] = 1, icon[1] = 0, icon[2] = 0, icon[3] = maskCopy, icon[4] = colourCopy;
  *result = Var(uint32_t(reinterpret_cast<uintptr_t>(icon)));
  return result;
}

// No cursors are made from images on this host.
ZUB_NATIVE("zub/fx/Image", "toCursor", "([B[BIIII)I", imageToCursor)
Var* imageToCursor(Var* result, Var*) {
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/fx/Image", "getCursorSize", "(Lzub/fx/Dimension;)Z", imageGetCursorSize)
Var* imageGetCursorSize(Var* result, Var*) {
  *result = 0;
  return result;
}
