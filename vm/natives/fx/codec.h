// The image decoders behind zub/fx/ImageCodec: PNG scan lines (the
// decompressed IDAT data), GIF LZW data and JPEG through libjpeg. Each
// decodes from a CodecInput into a private ARGB picture; the natives copy a
// picture into the target image only when decoding succeeded, so a corrupt
// or truncated file leaves the image as it was. Header values are checked
// against each other and sizes are computed in 64 bits with a pixel cap.
#pragma once
#include <cstdint>
#include <vector>

#include "vm/natives/fx/codec_input.h"

// A decoded picture: width x height ARGB pixels, row by row. When rowDone
// is not empty, only the rows it marks were decoded (GIF data may end early).
struct CodecPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  std::vector<uint8_t> rowDone;
  bool hasAlpha = false;  // the alpha bytes carry information for an alpha channel
};
// Makes a width x height picture of zeros; false when the size is not
// 1 ... maxPixels pixels or memory runs out.
bool codecPictureInit(CodecPicture* p, int64_t width, int64_t height, int64_t maxPixels);

// What the class library's PNG parsing found in the chunks before IDAT.
struct PngParams {
  int64_t width = 0, height = 0;
  int type = 0, bitDepth = 0, interlace = 0;
  std::vector<uint8_t> palette;        // 3 bytes per entry
  bool hasTransparency = false;        // a tRNS chunk was given
  std::vector<uint8_t> transparency;   // alpha per palette entry (type 3)
  uint32_t transparentColor = 0, transparentColorLow = 0;
};
enum class CodecResult { ok, badHeader, tooLarge, failed };
// Decodes PNG image data (filter bytes included) into out.
CodecResult pngDecode(const PngParams& params, const CodecInput& in, int64_t maxPixels, CodecPicture* out);

struct GifParams {
  int64_t width = 0, height = 0;
  bool interlaced = false;
  int32_t transparentIndex = -1;
  const uint32_t* table = nullptr;  // ARGB colours, or null for the grey ramp
  int32_t tableLength = 0;
};
// Decodes one GIF image's LZW data (minimum code size byte first). ok when
// every line arrived or the data ended at a line boundary (rowDone marks
// the lines stored); badHeader for a bad minimum code size;
// failed for a short final line or a read failure.
CodecResult gifDecode(const GifParams& params, const CodecInput& in, int64_t maxPixels, CodecPicture* out);

// JPEG through libjpeg. Header only: the picture's size and components.
bool jpegReadSpecs(const CodecInput& in, int* width, int* height, int* components);
// Decodes the source area (x, y, w, h; w <= 0 for the whole picture) scaled
// by nearest neighbour to targetWidth x targetHeight.
CodecResult jpegDecode(const CodecInput& in, int areaX, int areaY, int areaW, int areaH, int64_t targetWidth,
                       int64_t targetHeight, int64_t maxPixels, CodecPicture* out);
