// PNG scan lines: the first 12 bytes choose what the class library's chunk
// parsing would pass (width and height up to 255 x 255, colour type, depth,
// interlacing, a transparent colour, a palette of up to 256 entries taken
// from the input, alpha entries), the rest is the decompressed image data.
// Any combination must decode or fail cleanly, never read or write outside
// its buffers.
#include <cstdint>
#include <algorithm>
#include <cstring>

#include "vm/natives/fx/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  PngParams p;
  p.width = data[0], p.height = data[1];
  p.type = data[2] % 8, p.bitDepth = data[3] % 17, p.interlace = data[4] % 3;
  p.hasTransparency = data[5] & 1;
  p.transparentColor = uint32_t(data[6]) << 16 | data[7] << 8 | data[8];
  p.transparentColorLow = data[9];
  size_t paletteBytes = std::min<size_t>(size_t(data[10]) * 3, size - 12);
  p.palette.assign(data + 12, data + 12 + paletteBytes);
  size_t alphas = std::min<size_t>(data[11], size - 12);
  p.transparency.assign(data + 12, data + 12 + alphas);
  CodecMemory mem{data + 12 + paletteBytes, int64_t(size - 12 - paletteBytes), 0};
  CodecPicture pic;
  pngDecode(p, codecMemoryInput(&mem), int64_t(1) << 20, &pic);
  return 0;
}
