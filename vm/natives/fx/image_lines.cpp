// Natives of zub/fx/Image that work on raw scan lines: indexed images made
// from packed lines, raw scan-line copies, and packed lines written at any
// depth. Every offset, count and length is checked here in 64 bits, whatever
// the bytecode side checked before.
#include <algorithm>
#include <cstring>

#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/image_core.h"

namespace {

// A primitive array's bytes: data and size (element size x length); null
// for null, object arrays and non-arrays.
uint8_t* arrayBytes(ObjHandle h, int64_t* size) {
  *size = 0;
  if (!h || !isHandle(h)) return nullptr;
  uint32_t* a = handleToPointer(h);
  if (!isArrayBlock(a) || a[1] < TYPE_BOOLEAN || a[1] > TYPE_LONG) return nullptr;
  *size = int64_t(elementSize(a[1])) * arrayLength(a);
  return arrayData(a);
}

// The colour table of an int[] (0x00RRGGBB) padded with zeros to entries.
std::vector<uint32_t> colourTable(ObjHandle table, int entries) {
  std::vector<uint32_t> colours(size_t(entries), 0);
  int64_t size = 0;
  uint8_t* p = arrayBytes(table, &size);
  if (p && handleToPointer(table)[1] == TYPE_INT) {
    int n = int(std::min<int64_t>(size / 4, entries));
    for (int i = 0; i < n; i++) {
      uint32_t v;
      std::memcpy(&v, p + 4 * i, 4);
      colours[size_t(i)] = v & 0xFFFFFF;
    }
  }
  return colours;
}

// Copies `lines` lines of min(srcLine, dstLine) bytes.
void copyLines(uint8_t* dst, int64_t dstLine, const uint8_t* src, int64_t srcLine, int64_t lines) {
  int64_t n = std::min(srcLine, dstLine);
  if (n <= 0) return;
  if (srcLine == dstLine) {
    std::memmove(dst, src, size_t(n * lines));
    return;
  }
  for (int64_t i = 0; i < lines; i++) std::memmove(dst + i * dstLine, src + i * srcLine, size_t(n));
}

}  // namespace

// (data, offset, bytes per data line, bits, colour table): an indexed image
// of 1, 4 or 8 bits per pixel, rows top-down. 0, -1 for another depth, -2
// when no bitmap can be made.
ZUB_NATIVE("zub/fx/Image", "_indexCreate", "([BIII[I)I", imageIndexCreate)
Var* imageIndexCreate(Var* result, Var* args) {
  ObjHandle self = args[0], data = args[1], table = args[5];
  int32_t offset = int32_t(args[2]), lineBytes = int32_t(args[3]), bits = int32_t(args[4]);
  *result = Var(-1);
  if (bits != 1 && bits != 4 && bits != 8) return result;
  *result = Var(-2);
  uint32_t* words = imageWords(self);
  int32_t w = int32_t(imageField(self, IMAGE_WIDTH_SLOT)), h = int32_t(imageField(self, IMAGE_HEIGHT_SLOT));
  if (!words || w <= 0 || h <= 0) return result;
  if (int64_t(w) * h > IMAGE_MAX_PIXELS) {
    imageThrowTooLarge(w, h);
    return result;
  }
  int64_t dataSize = 0;
  if (data) {
    arrayBytes(data, &dataSize);
    if (offset < 0 || lineBytes < 0 || int64_t(offset) + int64_t(lineBytes) * h > dataSize) {
      imageThrowBounds();
      return result;
    }
  }
  PlatBitmapInfo info;
  info.width = w, info.height = -h, info.bitsPerPixel = bits;
  info.colors = colourTable(table, 1 << bits);
  void* pixels = nullptr;
  PlatHandle bitmap = platCreateDIBSection(info, &pixels);
  if (!bitmap) return result;
  imageDestroyHook(self, 0);
  words = imageWords(self);
  int64_t bpl = imageLineBytes(w, bits);
  words[IMAGE_WORD_BITMAP] = bitmap;
  words[IMAGE_WORD_LINE_BYTES] = uint32_t(bpl);
  words[IMAGE_WORD_DIRECT] = words[IMAGE_WORD_DESC] = 1;
  words[IMAGE_WORD_BITS] = uint32_t(bits);
  if (data) {
    uint8_t* src = arrayBytes(data, &dataSize);
    copyLines(static_cast<uint8_t*>(pixels), bpl, src + offset, lineBytes, h);
  }
  *result = 0;
  return result;
}

// (get, first line, count, buffer, offset, bytes per buffer line): copies
// raw scan lines between the image and the buffer. -1 without direct access.
ZUB_NATIVE("zub/fx/Image", "nativeGetSetImageScanLines", "(ZIILjava/lang/Object;II)I", imageScanLines)
Var* imageScanLines(Var* result, Var* args) {
  ObjHandle self = args[0], buffer = args[4];
  bool get = args[1] != 0;
  int32_t first = int32_t(args[2]), count = int32_t(args[3]), offset = int32_t(args[5]),
          lineBytes = int32_t(args[6]);
  *result = Var(-1);
  int64_t size = 0;
  uint8_t* bytes = arrayBytes(buffer, &size);
  ImageView v;
  bool hasView = imageViewOf(self, &v);
  int64_t height = hasView ? v.height : int32_t(imageField(self, IMAGE_HEIGHT_SLOT));
  if (!bytes || offset < 0 || lineBytes < 0 || first < 0 || count < 0 ||
      int64_t(offset) + int64_t(lineBytes) * count > size || int64_t(first) + count > height) {
    imageThrowBounds();
    return result;
  }
  if (!hasView || !v.bits) return result;
  uint8_t* line = v.bits + int64_t(first) * v.bytesPerLine;
  if (get)
    copyLines(bytes + offset, lineBytes, line, v.bytesPerLine, count);
  else
    copyLines(line, v.bytesPerLine, bytes + offset, lineBytes, count);
  *result = 0;
  return result;
}

// (bits, colour table, bytes per data line, lines, first line, data): writes
// packed lines of any depth into lines first ... first + lines - 1.
ZUB_NATIVE("zub/fx/Image", "setPixels", "(I[IIIILjava/lang/Object;)V", imageSetPackedLines)
Var* imageSetPackedLines(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0], table = args[2], data = args[6];
  int32_t bits = int32_t(args[1]), lineBytes = int32_t(args[3]), lines = int32_t(args[4]),
          first = int32_t(args[5]);
  int64_t size = 0;
  if (!arrayBytes(data, &size)) return result;
  int32_t tableLength = 0;
  if (table && isHandle(table) && isArrayBlock(handleToPointer(table)) && handleToPointer(table)[1] == TYPE_INT)
    tableLength = arrayLength(handleToPointer(table));
  else
    table = 0;
  if (!table && bits <= 15) return result;
  if (bits == 1 || bits == 4 || bits == 8) {
    if (tableLength < (1 << bits)) return result;
  } else if (bits != 24 && bits != 32) {
    return result;
  }
  if (lineBytes < 0 || lines <= 0 || first < 0 || int64_t(lineBytes) * lines > size) return result;
  ImageView v;
  if (!imageViewOf(self, &v)) return result;
  // Lines below the image are dropped.
  int64_t usable = std::min<int64_t>(lines, int64_t(v.height) - first);
  if (usable <= 0) return result;
  int64_t dstLine = ((int64_t(bits) * v.width + 7) / 8 + 3) / 4 * 4;
  if (v.bits && v.bitsPerPixel == bits) {
    uint8_t* src = arrayBytes(data, &size);
    copyLines(v.bits + int64_t(first) * v.bytesPerLine, v.bytesPerLine, src, lineBytes, usable);
    return result;
  }
  // Through a temporary bitmap of the data's own depth, copied in one block.
  PlatBitmapInfo info;
  info.width = v.width, info.height = -int(usable), info.bitsPerPixel = bits;
  if (bits <= 8) info.colors = colourTable(table, 1 << bits);
  void* pixels = nullptr;
  PlatHandle temp = platCreateDIBSection(info, &pixels);
  if (!temp) return result;
  uint8_t* src = arrayBytes(data, &size);
  copyLines(static_cast<uint8_t*>(pixels), dstLine, src, lineBytes, usable);
  PlatHandle tdc = platCreateCompatibleDC(0), idc = platCreateCompatibleDC(0);
  PlatHandle oldT = tdc ? platSelectObject(tdc, temp) : 0;
  PlatHandle oldI = idc ? platSelectObject(idc, v.bitmap) : 0;
  if (oldT && oldI) platBitBlt(idc, 0, first, v.width, int(usable), tdc, 0, 0, PLAT_SRCCOPY);
  if (oldT) platSelectObject(tdc, oldT);
  if (oldI) platSelectObject(idc, oldI);
  if (tdc) platDeleteDC(tdc);
  if (idc) platDeleteDC(idc);
  platDeleteObject(temp);
  return result;
}
