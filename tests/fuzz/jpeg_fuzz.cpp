// JPEG through libjpeg with the source manager over a byte range: the
// header read, then a full decode at the picture's size and a scaled decode
// of a source area, each of which must succeed or fail cleanly (errors come
// back through the decoder's recovery point, the end of the data gives a
// made-up end marker and a failure).
#include <cstdint>

#include "vm/natives/fx/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CodecMemory mem{data, int64_t(size), 0};
  int w = 0, h = 0, components = 0;
  if (!jpegReadSpecs(codecMemoryInput(&mem), &w, &h, &components)) return 0;
  const int64_t cap = int64_t(1) << 20;  // keeps libjpeg's buffers small
  if (int64_t(w) * h > cap) return 0;
  mem.position = 0;
  CodecPicture pic;
  jpegDecode(codecMemoryInput(&mem), 0, 0, 0, 0, w, h, cap, &pic);
  mem.position = 0;
  jpegDecode(codecMemoryInput(&mem), w / 3, h / 4, w / 2 + 1, h / 2 + 1, 7, 5, cap, &pic);
  return 0;
}
