// BMP files: the reader checks the headers against each other and against
// the data that arrives; an accepted picture becomes a device-independent
// bitmap and is copied into a 32-bit one, the way the image natives read
// its pixels.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/graphics.h"
#include "vm/natives/fx/image_bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CodecMemory mem{data, int64_t(size), 0};
  BmpPicture pic;
  if (!bmpRead(codecMemoryInput(&mem), &pic)) return 0;
  int w = pic.info.width, h = std::abs(pic.info.height);
  if (int64_t(w) * h > (int64_t(1) << 20)) return 0;
  void* bits = nullptr;
  PlatHandle src = platCreateDIBSection(pic.info, &bits);
  if (!src) return 0;
  std::memcpy(bits, pic.lines.data(), pic.lines.size());
  PlatBitmapInfo info;
  info.width = w, info.height = -h;
  PlatHandle dst = platCreateDIBSection(info, nullptr);
  PlatHandle sdc = platCreateCompatibleDC(0), ddc = platCreateCompatibleDC(0);
  platSelectObject(sdc, src);
  platSelectObject(ddc, dst);
  platBitBlt(ddc, 0, 0, w, h, sdc, 0, 0, PLAT_SRCCOPY);
  platDeleteDC(sdc);
  platDeleteDC(ddc);
  platDeleteObject(src);
  platDeleteObject(dst);
  return 0;
}
