// Natives of zub/fx/Image that make, free and describe its bitmap and read
// and write its pixels as ARGB integers.
#include <algorithm>
#include <cstring>

#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/image_core.h"

namespace {

// An int[] handle's data and length; null when h is not an int array.
uint32_t* intArrayOf(ObjHandle h, int32_t* length) {
  *length = 0;
  if (!h || !isHandle(h)) return nullptr;
  uint32_t* a = handleToPointer(h);
  if (!isArrayBlock(a) || a[1] != TYPE_INT) return nullptr;
  *length = arrayLength(a);
  return reinterpret_cast<uint32_t*>(arrayData(a));
}

// The buffer getPixels and setPixels work on: the given one when it is an
// int[] holding offset + w x h elements, else a new one of that length
// (0 with an exception pending when that length is not possible).
ObjHandle pixelBufferFor(ObjHandle given, int32_t offset, int32_t w, int32_t h) {
  if (offset < 0) {
    imageThrowBounds();
    return 0;
  }
  int64_t need = int64_t(offset) + int64_t(std::max(w, 0)) * int64_t(std::max(h, 0));
  int32_t length = 0;
  if (intArrayOf(given, &length) && length >= need) return given;
  if (need > INT32_MAX) {
    imageThrowTooLarge(w, h);
    return 0;
  }
  return newArray(TYPE_INT, int32_t(need));
}

// Region access through an int[] from offset (see imageRegionAccess).
void accessPixels(ObjHandle image, ObjHandle buffer, int32_t offset, int32_t x, int32_t y, int32_t w, int32_t h,
                  bool get) {
  int32_t length = 0;
  uint32_t* data = intArrayOf(buffer, &length);
  if (!data || offset < 0 || offset > length) return;
  imageRegionAccess(image, data + offset, int64_t(length) - offset, x, y, w, h, get);
}

}  // namespace

// Makes the bitmap for the current width x height: a 24-bit top-down
// device-independent bitmap with direct access for TRUE_COLOR, else one
// compatible with the screen.
ZUB_NATIVE("zub/fx/Image", "_nativeCreate", "(I)V", imageNativeCreate)
Var* imageNativeCreate(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0];
  int32_t options = int32_t(args[1]);
  uint32_t* words = imageWords(self);
  if (!words) {
    imageThrowNoBitmap();
    return result;
  }
  imageDestroyHook(self, 0);  // a second create replaces the first bitmap
  words[IMAGE_WORD_LINE_BYTES] = words[IMAGE_WORD_BITS] = 0;
  int32_t w = int32_t(imageField(self, IMAGE_WIDTH_SLOT)), h = int32_t(imageField(self, IMAGE_HEIGHT_SLOT));
  if (w > 0 && h > 0 && int64_t(w) * h > IMAGE_MAX_PIXELS) {
    imageThrowTooLarge(w, h);
    return result;
  }
  PlatHandle bitmap = 0;
  if (options & IMAGE_TRUE_COLOR) {
    PlatBitmapInfo info;
    info.width = w, info.height = -h, info.bitsPerPixel = 24;
    void* bits = nullptr;
    if (w > 0 && h > 0) bitmap = platCreateDIBSection(info, &bits);
    if (bitmap) {
      words[IMAGE_WORD_LINE_BYTES] = uint32_t(imageLineBytes(w, 24));
      words[IMAGE_WORD_DIRECT] = 1;
      words[IMAGE_WORD_DESC] = 1;
      words[IMAGE_WORD_BITS] = 24;
    }
  } else if (w > 0 && h > 0) {
    bitmap = platCreateCompatibleBitmap(0, w, h);
  }
  if (!bitmap) {
    imageField(self, IMAGE_WIDTH_SLOT) = imageField(self, IMAGE_HEIGHT_SLOT) = 0;
    imageThrowNoBitmap();
    return result;
  }
  words[IMAGE_WORD_BITMAP] = bitmap;
  return result;
}

ZUB_NATIVE("zub/fx/Image", "nativeFree", "()V", imageNativeFree)
Var* imageNativeFree(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0];
  if (uint32_t* words = imageWords(self)) {
    imageDestroyHook(self, 0);
    words[IMAGE_WORD_LINE_BYTES] = words[IMAGE_WORD_BITS] = 0;
  }
  imageField(self, IMAGE_WIDTH_SLOT) = imageField(self, IMAGE_HEIGHT_SLOT) = 0;
  return result;
}

ZUB_NATIVE("zub/fx/Image", "getNativeInfo", "(I[Ljava/lang/Object;)I", imageGetNativeInfo)
Var* imageGetNativeInfo(Var* result, Var* args) {
  uint32_t* words = imageWords(args[0]);
  int32_t what = int32_t(args[1]);
  *result = 0;
  if (!words) return result;
  if (what == IMAGE_INFO_BITS_PER_PIXEL) *result = words[IMAGE_WORD_BITS];
  else if (what == IMAGE_INFO_BYTES_PER_LINE) *result = words[IMAGE_WORD_LINE_BYTES];
  return result;
}

// (buffer, offset, x, y, width, height, ignored): the clamped region packed
// row by row into the buffer from offset; a missing or short buffer is
// replaced by a new one of offset + width x height elements.
ZUB_NATIVE("zub/fx/Image", "getPixels", "([IIIIIII)[I", imageGetPixels)
Var* imageGetPixels(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0];
  int32_t offset = int32_t(args[2]), x = int32_t(args[3]), y = int32_t(args[4]), w = int32_t(args[5]),
          h = int32_t(args[6]);
  ObjHandle buffer = pixelBufferFor(args[1], offset, w, h);
  if (!buffer) return result;
  accessPixels(self, buffer, offset, x, y, w, h, true);
  *result = buffer;
  return result;
}

// The same arguments; writes the region (a missing or short buffer becomes a
// zero-filled one, so the region turns transparent black).
ZUB_NATIVE("zub/fx/Image", "setPixels", "([IIIIIII)V", imageSetPixels)
Var* imageSetPixels(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0];
  int32_t offset = int32_t(args[2]), x = int32_t(args[3]), y = int32_t(args[4]), w = int32_t(args[5]),
          h = int32_t(args[6]);
  ObjHandle buffer = pixelBufferFor(args[1], offset, w, h);
  if (!buffer) return result;
  accessPixels(self, buffer, offset, x, y, w, h, false);
  return result;
}
