// GIF LZW data: the first 6 bytes choose width and height (up to 255),
// interlacing, the transparent index and the colour table's length (the
// table is a fixed ramp; 0 means none), the rest is the image data from its
// minimum code size byte. Bad codes, early ends and any code size must
// decode or fail cleanly.
#include <cstdint>
#include <vector>

#include "vm/natives/fx/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  std::vector<uint32_t> table(data[5]);
  for (size_t i = 0; i < table.size(); i++) table[i] = 0xFF000000u | uint32_t(i * 0x010101u);
  GifParams p;
  p.width = data[0] ? data[0] : 256, p.height = data[1];
  p.interlaced = data[2] & 1;
  p.transparentIndex = data[3] & 0x80 ? -1 : data[4];
  p.table = table.empty() ? nullptr : table.data();
  p.tableLength = int32_t(table.size());
  CodecMemory mem{data + 6, int64_t(size - 6), 0};
  CodecPicture pic;
  gifDecode(p, codecMemoryInput(&mem), int64_t(1) << 20, &pic);
  return 0;
}
