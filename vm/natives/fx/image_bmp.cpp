// The BMP reader (image_bmp.h) and zub/fx/Image._nativeLoad.
#include "vm/natives/fx/image_bmp.h"

#include <cstring>

#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/natives/fx/image_core.h"

namespace {

constexpr int FILE_HEADER_BYTES = 14, INFO_HEADER_BYTES = 40;

inline uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
inline uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool bmpRead(const CodecInput& in, BmpPicture* out) {
  uint8_t h[FILE_HEADER_BYTES + INFO_HEADER_BYTES];
  if (!codecReadExact(in, h, sizeof h)) return false;
  if (h[0] != 'B' || h[1] != 'M') return false;
  uint32_t dataOffset = le32(h + 10), headerSize = le32(h + 14);
  int32_t width = int32_t(le32(h + 18)), height = int32_t(le32(h + 22));
  int bits = le16(h + 28);
  uint32_t compression = le32(h + 30);
  if (headerSize < INFO_HEADER_BYTES || headerSize > 4096) return false;
  if (width < 1 || width > 65535 || height == 0 || height < -65535 || height > 65535) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  bool fields = compression == PLAT_BI_BITFIELDS && (bits == 16 || bits == 32);
  if (compression != PLAT_BI_RGB && !fields) return false;
  int64_t rows = height < 0 ? -int64_t(height) : height;
  if (int64_t(width) * rows > IMAGE_MAX_PIXELS || width > PLAT_MAX_SURFACE_SIDE || rows > PLAT_MAX_SURFACE_SIDE)
    return false;
  // The rest of a longer header; the three colour masks follow the 40-byte
  // header (inside a longer one, after a short one).
  int64_t consumed = sizeof h;
  uint8_t extra[12];
  uint32_t masks[3] = {0, 0, 0};
  int64_t extraHeader = int64_t(headerSize) - INFO_HEADER_BYTES;
  if (fields) {
    if (!codecReadExact(in, extra, 12)) return false;
    consumed += 12;
    for (int i = 0; i < 3; i++) masks[i] = le32(extra + 4 * i);
    extraHeader = extraHeader > 12 ? extraHeader - 12 : 0;
    for (uint32_t m : masks)
      if (m == 0 || (bits == 16 && m > 0xFFFF)) return false;
  }
  if (!codecSkip(in, extraHeader)) return false;
  consumed += extraHeader;
  // Between the headers and the pixels: the colour table, then anything.
  if (int64_t(dataOffset) < consumed) return false;
  int64_t gap = int64_t(dataOffset) - consumed;
  int maxColours = bits <= 8 ? 1 << bits : 0;
  int64_t tableBytes = std::min<int64_t>(gap / 4, maxColours) * 4;
  uint8_t table[256 * 4];
  if (!codecReadExact(in, table, int32_t(tableBytes)) || !codecSkip(in, gap - tableBytes)) return false;
  out->info = PlatBitmapInfo();
  out->info.width = width, out->info.height = height, out->info.bitsPerPixel = bits;
  out->info.compression = fields ? PLAT_BI_BITFIELDS : PLAT_BI_RGB;
  std::memcpy(out->info.masks, masks, sizeof masks);
  // A short table is padded with black, so every index has a colour.
  out->info.colors.assign(size_t(maxColours), 0);
  for (int64_t i = 0; i < tableBytes / 4; i++) out->info.colors[size_t(i)] = le32(table + 4 * i) & 0xFFFFFF;
  out->lineBytes = ((int64_t(width) * bits + 7) / 8 + 3) / 4 * 4;
  out->lines.clear();
  // The lines arrive in pieces, so a file that claims much and holds little
  // costs no more memory than what it holds.
  int64_t total = out->lineBytes * rows, have = 0;
  while (have < total) {
    int64_t step = std::min<int64_t>(total - have, int64_t(1) << 20);
    out->lines.resize(size_t(have + step));
    if (!codecReadExact(in, out->lines.data() + have, int32_t(step))) return false;
    have += step;
  }
  return true;
}

// (stream): loads a BMP into a device-independent bitmap of the file's
// depth. A malformed, unsupported or short file leaves the image unchanged
// and raises nothing.
ZUB_NATIVE("zub/fx/Image", "_nativeLoad", "(Lzub/io/BasicStream;)V", imageNativeLoad)
Var* imageNativeLoad(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0];
  if (!imageWords(self)) return result;
  CodecInput in = codecStreamInput(args[1], 0);
  if (!in.context) return result;
  BmpPicture pic;
  bool ok = bmpRead(in, &pic);
  codecStreamClose(&in);
  if (!ok || exceptionPending()) return result;
  void* bits = nullptr;
  PlatHandle bitmap = platCreateDIBSection(pic.info, &bits);
  if (!bitmap) {
    imageThrowNoBitmap();
    return result;
  }
  std::memcpy(bits, pic.lines.data(), pic.lines.size());
  uint32_t* words = imageWords(self);  // reading ran bytecode: fetch again
  imageDestroyHook(self, 0);
  words[IMAGE_WORD_BITMAP] = bitmap;
  words[IMAGE_WORD_LINE_BYTES] = words[IMAGE_WORD_DIRECT] = words[IMAGE_WORD_DESC] = words[IMAGE_WORD_BITS] = 0;
  words[IMAGE_WORD_FILE_LAYOUT] = 1;
  imageField(self, IMAGE_WIDTH_SLOT) = uint32_t(pic.info.width);
  imageField(self, IMAGE_HEIGHT_SLOT) = uint32_t(pic.info.height < 0 ? -pic.info.height : pic.info.height);
  return result;
}
