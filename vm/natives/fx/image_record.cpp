// zub/fx/Image.getNativeResourcePointer: the record that hands an image's
// bitmap and pixels to native extensions (extension/zub_image_record.h).
// Records live in the VM arena so that their address fits the int result.
#include <cstdint>

#include "extension/zub_image_record.h"
#include "platform/window.h"
#include "vm/exec/native.h"
#include "vm/memory/arena_heap.h"
#include "vm/natives/fx/image_core.h"

namespace {

// Installed in both reserved slots of every record; it ignores the record it is given and reports
// 0.
int32_t returnZero(ZubImageRecord*) { return 0; }

// Region pixel access for an extension: 1 when imageRegionAccess finds a bitmap behind the
// record's image, 0 for a null record or buffer, a negative length, or an image without a bitmap.
int32_t recordPixels(ZubImageRecord* r, uint32_t* buffer, int32_t length, int32_t x, int32_t y, int32_t w, int32_t h,
                     int32_t get) {
  if (!r || !buffer || length < 0) return 0;
  // The image is looked up again through its handle on each call, so the bitmap used is the one
  // the image holds now, not the one copied into the record.
  return imageRegionAccess(r->image, buffer, length, x, y, w, h, get != 0) ? 1 : 0;
}

// Block copy between two contexts, each made for its own bitmap or window.
bool blit(PlatHandle dstDc, int x, int y, int w, int h, PlatHandle srcDc, int sx, int sy) {
  // False when either context could not be made, so callers need not test the contexts first.
  return dstDc && srcDc && platBitBlt(dstDc, x, y, w, h, srcDc, sx, sy, PLAT_SRCCOPY);
}

// Copies between the record's bitmap and a window: a non-zero direction reads the window at (wx,
// wy) into the bitmap at (x, y), zero draws the other way. It returns 1 in every case.
int32_t recordWindowCopy(ZubImageRecord* r, uint32_t window, int32_t x, int32_t y, int32_t w, int32_t h, int32_t wx,
                         int32_t wy, int32_t direction) {
  ImageView v;
  if (!r || !imageViewOf(r->image, &v)) return 1;
  PlatHandle wdc = platGetDC(window);
  PlatHandle mdc = platCreateCompatibleDC(0);
  // The previous object is kept so it can be selected back before the context is deleted.
  PlatHandle old = mdc ? platSelectObject(mdc, v.bitmap) : 0;
  if (wdc && old) {
    if (direction) blit(mdc, x, y, w, h, wdc, wx, wy);
    else blit(wdc, wx, wy, w, h, mdc, x, y);
  }
  if (old) platSelectObject(mdc, old);
  if (mdc) platDeleteDC(mdc);
  if (wdc) platReleaseDC(window, wdc);
  return 1;
}

// A non-zero direction copies from b at (x2, y2) into a at (x, y), zero copies a into b; 1 only
// when both bitmaps exist and the block copy succeeds.
int32_t recordImageCopy(ZubImageRecord* a, ZubImageRecord* b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t x2,
                        int32_t y2, int32_t direction) {
  ImageView va, vb;
  if (!a || !b || !imageViewOf(a->image, &va) || !imageViewOf(b->image, &vb)) return 0;
  PlatHandle da = platCreateCompatibleDC(0), db = platCreateCompatibleDC(0);
  PlatHandle oa = da ? platSelectObject(da, va.bitmap) : 0, ob = db ? platSelectObject(db, vb.bitmap) : 0;
  bool ok = false;
  if (oa && ob) ok = direction ? blit(da, x, y, w, h, db, x2, y2) : blit(db, x2, y2, w, h, da, x, y);
  if (oa) platSelectObject(da, oa);
  if (ob) platSelectObject(db, ob);
  if (da) platDeleteDC(da);
  if (db) platDeleteDC(db);
  return ok ? 1 : 0;
}

// Only the record goes back to the arena; the image and its bitmap are left alone.
void recordRelease(ZubImageRecord* r) { arenaHeapFree(r); }

}  // namespace

ZUB_NATIVE("zub/fx/Image", "getNativeResourcePointer", "()I", imageGetNativeResourcePointer)
Var* imageGetNativeResourcePointer(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0];
  uint32_t* words = imageWords(self);
  if (!words) return result;
  ZubImageRecord* r = static_cast<ZubImageRecord*>(arenaHeapAlloc(sizeof(ZubImageRecord)));
  if (!r) return result;
  words = imageWords(self);  // the allocation may have collected
  r->image = self;
  // Bitmap, depth and line length are copied once here; the pixel and copy callbacks do not read
  // them.
  r->bitmap = words[IMAGE_WORD_BITMAP];
  r->bitsPerPixel = words[IMAGE_WORD_BITS];
  r->bytesPerLine = words[IMAGE_WORD_LINE_BYTES];
  r->width = imageField(self, IMAGE_WIDTH_SLOT);
  r->height = imageField(self, IMAGE_HEIGHT_SLOT);
  r->reserved1 = returnZero;
  r->reserved2 = returnZero;
  r->pixels = recordPixels;
  r->windowCopy = recordWindowCopy;
  r->imageCopy = recordImageCopy;
  r->release = recordRelease;
  *result = Var(uint32_t(reinterpret_cast<uintptr_t>(r)));
  return result;
}
