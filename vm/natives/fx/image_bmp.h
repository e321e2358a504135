// Reading Windows BMP files: the headers checked against each other and
// against the data that actually arrives, the pixel lines kept in the file's
// own layout for a device-independent bitmap of the file's depth.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "vm/natives/fx/codec_input.h"

struct BmpPicture {
  PlatBitmapInfo info;         // width, height (negative: top-down), depth, compression, masks, colours
  int64_t lineBytes = 0;       // bytes per line, padded to 4
  std::vector<uint8_t> lines;  // height lines in file order
};

// Reads a BMP: "BM", an information header of 40 bytes or a later, longer
// form, width 1 ... 65535, height 1 ... 65535 either way up, 1, 4, 8, 16, 24
// or 32 bits per pixel, uncompressed (or bit fields at 16 and 32 bits), at
// most 2^28 pixels. False for anything else and when the data ends early.
bool bmpRead(const CodecInput& in, BmpPicture* out);
