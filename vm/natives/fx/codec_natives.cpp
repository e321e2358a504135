// Natives of zub/fx/ImageCodec: the decoders of codec.h fed from the
// class library's streams, their pictures copied into the target image
// only when decoding succeeded. A picture above 2^28 pixels raises
// java/lang/IllegalArgumentException; any other failure gives false and
// leaves the image as it was.
#include <cstring>

#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/codec.h"
#include "vm/natives/fx/image_core.h"

namespace {

// Field slots of zub/fx/pngSpecs and zub/fx/Rect.
constexpr int SPECS_WIDTH = 0, SPECS_HEIGHT = 1, SPECS_TYPE = 2, SPECS_DEPTH = 3, SPECS_INTERLACE = 6,
              SPECS_PALETTE = 7, SPECS_TRANSPARENCY = 8, SPECS_TRANSPARENT = 9, SPECS_TRANSPARENT_LOW = 10;
constexpr int RECT_X = 0, RECT_Y = 1, RECT_WIDTH = 2, RECT_HEIGHT = 3;
// The buffered reader's size for JPEG data.
constexpr uint32_t JPEG_READ_BUFFER = 4096;

inline int32_t field(ObjHandle obj, int slot) { return int32_t(handleToPointer(obj)[slot + 1]); }

// A copy of a primitive array's elements of type typeCode (empty for null or another type).
template <typename T>
std::vector<T> arrayCopy(ObjHandle h, uint32_t typeCode) {
  if (!h || !isHandle(h)) return {};
  uint32_t* a = handleToPointer(h);
  if (!isArrayBlock(a) || a[1] != typeCode) return {};
  const T* d = reinterpret_cast<const T*>(arrayData(a));
  return std::vector<T>(d, d + arrayLength(a));
}

bool isObject(ObjHandle h) { return h && isHandle(h) && !isArrayBlock(handleToPointer(h)); }

// Raises the exception for a picture above the cap; true when one was raised.
bool refuseTooLarge(CodecResult r, int64_t w, int64_t h) {
  if (r != CodecResult::tooLarge) return false;
  imageThrowTooLarge(w, h);
  return true;
}

Var* boolResult(Var* result, bool v) {
  *result = v ? 1 : 0;
  return result;
}

}  // namespace

// Copies the decoded rows into the image in its own layout. Without
// writeAlpha the image's alpha channel array is left alone.
void codecCommitPicture(ObjHandle image, CodecPicture& pic, bool writeAlpha) {
  uint32_t saved = 0;
  if (!writeAlpha) std::swap(saved, imageField(image, IMAGE_ALPHA_CHANNEL_SLOT));
  int64_t w = pic.width;
  ImageView v;
  // Runs of rows go in one call when the region keeps the picture's width;
  // a picture wider than the image goes row by row (the region is clamped).
  bool oneRowEach = !imageViewOf(image, &v) || v.width < pic.width;
  for (int y = 0; y < pic.height;) {
    if (!pic.rowDone.empty() && !pic.rowDone[size_t(y)]) {
      y++;
      continue;
    }
    int run = 1;
    while (!oneRowEach && y + run < pic.height && (pic.rowDone.empty() || pic.rowDone[size_t(y + run)])) run++;
    imageRegionAccess(image, pic.argb.data() + y * w, w * run, 0, y, int(w), run, false);
    y += run;
  }
  if (!writeAlpha) imageField(image, IMAGE_ALPHA_CHANNEL_SLOT) = saved;
}

ZUB_NATIVE("zub/fx/ImageCodec", "toImagePixels", "(Lzub/fx/pngSpecs;Lzub/io/BasicStream;Lzub/fx/Image;)Z",
           codecToImagePixels)
Var* codecToImagePixels(Var* result, Var* args) {
  ObjHandle specs = args[0], stream = args[1], image = args[2];
  if (!isObject(specs) || !imageWords(image)) return boolResult(result, false);
  PngParams p;
  p.width = field(specs, SPECS_WIDTH), p.height = field(specs, SPECS_HEIGHT);
  p.type = field(specs, SPECS_TYPE), p.bitDepth = field(specs, SPECS_DEPTH);
  p.interlace = field(specs, SPECS_INTERLACE);
  p.palette = arrayCopy<uint8_t>(handleToPointer(specs)[SPECS_PALETTE + 1], TYPE_BYTE);
  ObjHandle trns = handleToPointer(specs)[SPECS_TRANSPARENCY + 1];
  p.hasTransparency = trns != 0;
  p.transparency = arrayCopy<uint8_t>(trns, TYPE_BYTE);
  p.transparentColor = uint32_t(field(specs, SPECS_TRANSPARENT));
  p.transparentColorLow = uint32_t(field(specs, SPECS_TRANSPARENT_LOW));
  CodecInput in = codecStreamInput(stream, 0);
  if (!in.context) return boolResult(result, false);
  CodecPicture pic;
  CodecResult r = pngDecode(p, in, IMAGE_MAX_PIXELS, &pic);
  codecStreamClose(&in);
  if (refuseTooLarge(r, p.width, p.height) || exceptionPending()) return boolResult(result, false);
  if (r != CodecResult::ok) return boolResult(result, false);
  codecCommitPicture(image, pic, true);
  return boolResult(result, true);
}

ZUB_NATIVE("zub/fx/ImageCodec", "decodeGif",
           "(Lzub/fx/pngSpecs;Lzub/io/BasicStream;Lzub/fx/Image;Lzub/fx/Rect;[I[B)Z", codecDecodeGif)
Var* codecDecodeGif(Var* result, Var* args) {
  ObjHandle specs = args[0], stream = args[1], image = args[2], table = args[4];
  if (!isObject(specs) || !imageWords(image)) return boolResult(result, false);
  std::vector<uint32_t> colours = arrayCopy<uint32_t>(table, TYPE_INT);
  GifParams p;
  p.width = field(specs, SPECS_WIDTH), p.height = field(specs, SPECS_HEIGHT);
  p.interlaced = field(specs, SPECS_INTERLACE) != -1;
  p.transparentIndex = field(specs, SPECS_TRANSPARENT);
  if (table) p.table = colours.data(), p.tableLength = int32_t(colours.size());
  CodecInput in = codecStreamInput(stream, 0);
  if (!in.context) return boolResult(result, false);
  CodecPicture pic;
  CodecResult r = gifDecode(p, in, IMAGE_MAX_PIXELS, &pic);
  codecStreamClose(&in);
  if (refuseTooLarge(r, p.width, p.height) || exceptionPending()) return boolResult(result, false);
  if (r != CodecResult::ok) return boolResult(result, false);
  codecCommitPicture(image, pic, p.transparentIndex >= 0);
  return boolResult(result, true);
}

ZUB_NATIVE("zub/fx/ImageCodec", "getJPEGSpecs", "(Lzub/fx/pngSpecs;Lzub/io/BasicStream;)Z", codecGetJpegSpecs)
Var* codecGetJpegSpecs(Var* result, Var* args) {
  ObjHandle specs = args[0];
  if (!isObject(specs)) return boolResult(result, false);
  CodecInput in = codecStreamInput(args[1], JPEG_READ_BUFFER);
  if (!in.context) return boolResult(result, false);
  int w = 0, h = 0, components = 0;
  bool ok = jpegReadSpecs(in, &w, &h, &components);
  codecStreamClose(&in);
  if (!ok || exceptionPending()) return boolResult(result, false);
  handleToPointer(specs)[SPECS_WIDTH + 1] = uint32_t(w);
  handleToPointer(specs)[SPECS_HEIGHT + 1] = uint32_t(h);
  return boolResult(result, components == 1 || components == 3);
}

ZUB_NATIVE("zub/fx/ImageCodec", "toJPEGPixels", "(Lzub/fx/pngSpecs;Lzub/io/BasicStream;Lzub/fx/Image;Lzub/fx/Rect;)Z",
           codecToJpegPixels)
Var* codecToJpegPixels(Var* result, Var* args) {
  ObjHandle specs = args[0], image = args[2], rect = args[3];
  if (!isObject(specs) || !imageWords(image)) return boolResult(result, false);
  int64_t tw = field(specs, SPECS_WIDTH), th = field(specs, SPECS_HEIGHT);
  int ax = 0, ay = 0, aw = 0, ah = 0;
  if (isObject(rect)) {
    ax = field(rect, RECT_X), ay = field(rect, RECT_Y), aw = field(rect, RECT_WIDTH), ah = field(rect, RECT_HEIGHT);
    if (aw <= 0 || ah <= 0) return boolResult(result, false);
  }
  CodecInput in = codecStreamInput(args[1], JPEG_READ_BUFFER);
  if (!in.context) return boolResult(result, false);
  CodecPicture pic;
  CodecResult r = jpegDecode(in, ax, ay, aw, ah, tw, th, IMAGE_MAX_PIXELS, &pic);
  codecStreamClose(&in);
  if (refuseTooLarge(r, tw, th) || exceptionPending()) return boolResult(result, false);
  if (r != CodecResult::ok) return boolResult(result, false);
  codecCommitPicture(image, pic, false);
  return boolResult(result, true);
}
