// Images as the natives see them (see image_core.h): native words, the
// bitmap behind an image, region pixel access and the scratch bitmap.
#include "vm/natives/fx/image_core.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "vm/classes/class_finder.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native_table.h"
#include "vm/memory/heap.h"

namespace {

// Object word of native word 0, found once from zub/fx/Image's size.
uint32_t g_firstWord = 0;

// Found lazily and cached once found; while the class cannot be found it returns 0 and tries again
// on the next call, and imageWords then reports no words.
uint32_t firstWord() {
  if (!g_firstWord) {
    static const char kName[] = "zub/fx/Image";
    ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
    if (cls) g_firstWord = firstExtraWord(cls);
  }
  return g_firstWord;
}

// The pixel-access scratch bitmap and its memory context.
struct Scratch {
  // The scratch bitmap only grows: it keeps the largest width and height requested so far.
  PlatHandle bitmap = 0, dc = 0;
  uint8_t* bits = nullptr;
  int width = 0, height = 0, bytesPerLine = 0;
};
// A single scratch bitmap, reused by every region access that goes through it.
Scratch g_scratch;

// Reads or writes one pixel of a 24/32-bit line (bytes blue, green, red,
// alpha), the alpha coming from or going to the alpha channel when present.
inline void pixelAt(uint8_t* p, int bytes, uint32_t* argb, bool get, uint8_t* alpha) {
  // Reading takes alpha from a 4-byte pixel, else from the image's alpha channel byte, else uses
  // opaque 0xFF.
  if (get) {
    uint32_t a = bytes == 4 ? p[3] : alpha ? *alpha : 0xFF;
    *argb = a << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  } else {
    // Writing stores blue, green and red in that byte order; alpha goes into a 4-byte pixel and
    // into the alpha channel when one is present.
    uint32_t v = *argb;
    p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16);
    if (bytes == 4) p[3] = uint8_t(v >> 24);
    if (alpha) *alpha = uint8_t(v >> 24);
  }
}

// Copies the clamped region between buf and lines of 3 or 4 bytes per pixel
// whose (0, 0) is the region's top-left pixel. With alphaFromLine false a
// 4-byte line's alpha is not used (screen-compatible bitmaps carry none).
void copyRegion(uint8_t* lines, int lineBytes, int pixelBytes, bool alphaFromLine, uint32_t* buf, int cw, int ch,
                int cx, int cy, ObjHandle image, int imageWidth, bool get) {
  // The alpha channel is indexed over the whole image, so region pixel (i, j) uses index (cy + j)
  // * imageWidth + cx + i; for width 100 and a region at (10, 5), pixel (2, 1) uses 612.
  int32_t alphaLength = 0;
  uint8_t* alpha = imageAlphaChannel(image, &alphaLength);
  for (int j = 0; j < ch; j++) {
    uint8_t* line = lines + int64_t(j) * lineBytes;
    // buf is packed with cw ints per row, while lines advance by lineBytes.
    uint32_t* row = buf + int64_t(j) * cw;
    int64_t alphaBase = int64_t(cy + j) * imageWidth + cx;
    for (int i = 0; i < cw; i++) {
      int64_t ai = alphaBase + i;
      // Indices outside the channel array get no alpha rather than reading past the array.
      uint8_t* a = alpha && ai >= 0 && ai < alphaLength ? alpha + ai : nullptr;
      uint8_t* p = line + int64_t(i) * pixelBytes;
      if (pixelBytes == 4 && !alphaFromLine) {
        // Colour only: the line's alpha byte is kept opaque.
        pixelAt(p, 3, row + i, get, a);
        if (!get) p[3] = 0xFF;
      } else {
        pixelAt(p, pixelBytes, row + i, get, a);
      }
    }
  }
}

}  // namespace

// Field slots start one word after the object's first word.
uint32_t& imageField(ObjHandle obj, int slot) { return handleToPointer(obj)[slot + 1]; }

uint32_t* imageWords(ObjHandle image) {
  if (!image || !isHandle(image)) return nullptr;
  uint32_t* obj = handleToPointer(image);
  if (isArrayBlock(obj)) return nullptr;
  ClassRec* cls = classOf(obj);
  if (!cls || cls->hook != imageDestroyHook) return nullptr;
  uint32_t first = firstWord();
  // The seven native words from first must all lie within the object's instanceWords + 1 words,
  // otherwise the object has no native words.
  if (!first || first + 7 > uint32_t(cls->instanceWords) + 1) return nullptr;
  return obj + first;
}

uint8_t* imageAlphaChannel(ObjHandle image, int32_t* length) {
  *length = 0;
  // The alpha channel is optional: anything but a byte array gives null and length 0.
  ObjHandle a = imageField(image, IMAGE_ALPHA_CHANNEL_SLOT);
  if (!a || !isHandle(a)) return nullptr;
  uint32_t* arr = handleToPointer(a);
  if (!isArrayBlock(arr) || arr[1] != TYPE_BYTE) return nullptr;
  *length = arrayLength(arr);
  return arrayData(arr);
}

bool imageViewOf(ObjHandle image, ImageView* v) {
  *v = ImageView();
  uint32_t* words = imageWords(image);
  // An image without a bitmap, or whose bitmap the platform cannot describe, has no view.
  if (!words || !words[IMAGE_WORD_BITMAP]) return false;
  PlatBitmapDesc d;
  if (!platGetBitmapDesc(words[IMAGE_WORD_BITMAP], &d)) return false;
  v->image = image;
  v->bitmap = words[IMAGE_WORD_BITMAP];
  v->width = d.width, v->height = d.height;
  v->bitsPerPixel = d.bitsPerPixel, v->bytesPerLine = d.bytesPerLine;
  // Bitmaps made with direct access expose their pixel memory. A 32-bit bitmap that is neither
  // described nor loaded from a file is exposed as a surface whose alpha byte is ignored. Any
  // other bitmap gets neither and goes through the scratch bitmap.
  if (words[IMAGE_WORD_DIRECT] && d.bits) v->bits = static_cast<uint8_t*>(d.bits);
  else if (!words[IMAGE_WORD_DESC] && !words[IMAGE_WORD_FILE_LAYOUT] && d.bitsPerPixel == 32 && d.bits) v->surface32 = static_cast<uint8_t*>(d.bits);
  return true;
}

bool imageScratch(int w, int h, PlatHandle* dc, uint8_t** bits, int* bytesPerLine) {
  Scratch& s = g_scratch;
  // The bitmap is replaced only when it is missing or too small in either direction; a 200 x 50
  // request after 100 x 100 makes a 200 x 100 bitmap.
  if (!s.bitmap || w > s.width || h > s.height) {
    int nw = std::max(w, s.width), nh = std::max(h, s.height);
    PlatBitmapInfo info;
    info.width = nw, info.height = -nh, info.bitsPerPixel = 24;
    void* p = nullptr;
    PlatHandle bm = platCreateDIBSection(info, &p);
    if (!bm) return false;
    // The memory context is created once and kept.
    if (!s.dc) s.dc = platCreateCompatibleDC(0);
    if (!s.dc) {
      platDeleteObject(bm);
      return false;
    }
    // The new bitmap is selected before the old one is deleted, so the context never holds a
    // deleted bitmap.
    PlatHandle old = platSelectObject(s.dc, bm);
    if (!old) {
      platDeleteObject(bm);
      return false;
    }
    if (s.bitmap) platDeleteObject(s.bitmap);
    s.bitmap = bm, s.bits = static_cast<uint8_t*>(p);
    s.width = nw, s.height = nh, s.bytesPerLine = int(imageLineBytes(nw, 24));
  }
  *dc = s.dc, *bits = s.bits, *bytesPerLine = s.bytesPerLine;
  return true;
}

bool imageRegionAccess(ObjHandle image, uint32_t* buf, int64_t bufLength, int x, int y, int w, int h, bool get,
                       int* cwOut, int* chOut) {
  if (cwOut) *cwOut = 0;
  if (chOut) *chOut = 0;
  ImageView v;
  if (!imageViewOf(image, &v)) return false;
  // The region is clipped to the image: x -5 with w 20 on a 10-pixel-wide image covers 0 to 10, so
  // cw is 10. A width or height that is not positive gives an empty region, which still counts as
  // success.
  int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  int64_t x1 = std::min<int64_t>(int64_t(x) + (w > 0 ? w : 0), v.width);
  int64_t y1 = std::min<int64_t>(int64_t(y) + (h > 0 ? h : 0), v.height);
  if (x1 <= x0 || y1 <= y0) return true;
  int cw = int(x1 - x0), ch = int(y1 - y0);
  // The buffer bounds the rows handled: never read or write past it.
  if (bufLength < int64_t(cw)) return true;
  // A short buffer cuts the row count: 25 elements with cw 10 handle 2 rows.
  if (bufLength < int64_t(cw) * ch) ch = int(bufLength / cw);
  if (cwOut) *cwOut = cw;
  if (chOut) *chOut = ch;
  int cx = int(x0), cy = int(y0);
  // Direct 24- or 32-bit memory is accessed in place, with alpha taken from the line at 32 bits.
  if (v.bits && (v.bitsPerPixel == 24 || v.bitsPerPixel == 32)) {
    int pb = v.bitsPerPixel / 8;
    copyRegion(v.bits + int64_t(cy) * v.bytesPerLine + int64_t(cx) * pb, v.bytesPerLine, pb, true, buf, cw, ch,
               cx, cy, image, v.width, get);
    return true;
  }
  if (v.surface32) {
    copyRegion(v.surface32 + int64_t(cy) * v.bytesPerLine + int64_t(cx) * 4, v.bytesPerLine, 4, false, buf, cw,
               ch, cx, cy, image, v.width, get);
    return true;
  }
  // Any other bitmap goes through the scratch bitmap with block copies.
  PlatHandle sdc;
  uint8_t* sbits;
  int sbpl;
  if (!imageScratch(cw, ch, &sdc, &sbits, &sbpl)) return false;
  PlatHandle mdc = platCreateCompatibleDC(0);
  if (!mdc) return false;
  PlatHandle old = platSelectObject(mdc, v.bitmap);
  if (!old) {
    platDeleteDC(mdc);
    return false;
  }
  // The region is copied into the scratch bitmap's top-left corner, and after a write it is copied
  // back to the image.
  platBitBlt(sdc, 0, 0, cw, ch, mdc, cx, cy, PLAT_SRCCOPY);
  copyRegion(sbits, sbpl, 3, true, buf, cw, ch, cx, cy, image, v.width, get);
  if (!get) platBitBlt(mdc, cx, cy, cw, ch, sdc, 0, 0, PLAT_SRCCOPY);
  platSelectObject(mdc, old);
  platDeleteDC(mdc);
  return true;
}

void imageDestroyHook(ObjHandle obj, int32_t) {
  uint32_t* words = imageWords(obj);
  // Only a present bitmap is deleted, and the words are zeroed so a second call does nothing; the
  // line-byte and depth words are left for the callers to clear.
  if (!words || !words[IMAGE_WORD_BITMAP]) return;
  platDeleteObject(words[IMAGE_WORD_BITMAP]);
  words[IMAGE_WORD_BITMAP] = words[IMAGE_WORD_DIRECT] = words[IMAGE_WORD_DESC] = words[IMAGE_WORD_FILE_LAYOUT] = 0;
}

void imageThrowNoBitmap() { throwByName("zub/sys/SystemResourceException", "System could not create bitmap"); }

void imageThrowBounds() { throwByName("java/lang/ArrayIndexOutOfBoundsException", nullptr); }

// The message names both dimensions and is formatted into a fixed buffer.
void imageThrowTooLarge(int64_t width, int64_t height) {
  char text[96];
  int n = std::snprintf(text, sizeof text, "Image too large: %lld x %lld pixels", static_cast<long long>(width),
                        static_cast<long long>(height));
  throwByName("java/lang/IllegalArgumentException", text, n);
}
