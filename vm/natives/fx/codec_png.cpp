// PNG scan lines: filter reconstruction, Adam7 interlacing and the pixel
// conversions of every colour type and depth, from the decompressed image
// data into an ARGB picture.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vm/natives/fx/codec.h"

namespace {

// Whether the depth is one the colour type allows.
bool validDepth(int type, int depth) {
  // Types 2, 4 and 6 take only 8 or 16 bits per sample and palettes at most 8; a type other than
  // 0, 2, 3, 4 or 6 is refused.
  switch (type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

int channelsOf(int type) { return type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1; }

// Picks whichever of left a, up b and upper left c is nearest to a + b - c, ties going to a then
// b: a 10, b 20, c 15 gives distances 5, 5 and 0, so c.
inline int paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the filter of one line (bytes after the filter byte); false for an
// unknown filter type.
bool unfilter(int type, uint8_t* line, const uint8_t* prev, int64_t n, int bpp) {
  // The first bpp bytes have no left neighbour and count it as 0; prev is the line above in the
  // same pass.
  switch (type) {
    case 0: return true;
    case 1:
      for (int64_t i = bpp; i < n; i++) line[i] = uint8_t(line[i] + line[i - bpp]);
      return true;
    case 2:
      for (int64_t i = 0; i < n; i++) line[i] = uint8_t(line[i] + prev[i]);
      return true;
    case 3:
      for (int64_t i = 0; i < n; i++) {
        int left = i >= bpp ? line[i - bpp] : 0;
        line[i] = uint8_t(line[i] + ((left + prev[i]) >> 1));
      }
      return true;
    case 4:
      for (int64_t i = 0; i < n; i++) {
        int left = i >= bpp ? line[i - bpp] : 0, upLeft = i >= bpp ? prev[i - bpp] : 0;
        line[i] = uint8_t(line[i] + paeth(left, prev[i], upLeft));
      }
      return true;
    default: return false;
  }
}

// Sample k (of depth bits) of a packed line, most significant bits first.
inline uint32_t sampleAt(const uint8_t* line, int64_t k, int depth) {
  if (depth == 8) return line[k];
  if (depth == 16) return uint32_t(line[2 * k]) << 8 | line[2 * k + 1];
  // Depth 2, sample 5: bit 10, so byte 1 shifted right by 8 - 2 - 2 = 4, leaving its bits 5 and 4.
  int64_t bit = k * depth;
  return (line[bit >> 3] >> (8 - depth - (bit & 7))) & ((1u << depth) - 1);
}

// Grey of a sample: shifted up to 8 bits, the largest sample giving 255.
inline uint32_t greyOf(uint32_t s, int depth) {
  if (depth == 16) return s >> 8;
  if (depth == 8) return s;
  // Depth 4: sample 15 gives 255 rather than 240, sample 7 gives 112.
  uint32_t max = (1u << depth) - 1;
  return s == max ? 255 : s << (8 - depth);
}

// Converts pixel k of a reconstructed line to ARGB.
uint32_t pixelOf(const PngParams& p, const uint8_t* line, int64_t k) {
  int d = p.bitDepth;
  switch (p.type) {
    case 2:
    case 6: {
      int ch = p.type == 2 ? 3 : 4;
      uint32_t r = sampleAt(line, k * ch, d), g = sampleAt(line, k * ch + 1, d), b = sampleAt(line, k * ch + 2, d);
      uint32_t alpha;
      if (d == 16) {
        // At 16 bits the transparent colour is matched in two halves, high bytes with
        // transparentColor and low bytes with transparentColorLow; only the high bytes are kept.
        uint32_t high = (r >> 8) << 16 | (g >> 8) << 8 | (b >> 8), low = (r & 255) << 16 | (g & 255) << 8 | (b & 255);
        if (p.type == 6) alpha = sampleAt(line, k * ch + 3, d) >> 8;
        else alpha = p.hasTransparency && high == p.transparentColor && low == p.transparentColorLow ? 0 : 255;
        return alpha << 24 | high;
      }
      // Below 16 bits a match also needs transparentColorLow to be 0.
      uint32_t rgb = r << 16 | g << 8 | b;
      if (p.type == 6) alpha = sampleAt(line, k * ch + 3, d);
      else alpha = p.hasTransparency && rgb == p.transparentColor && p.transparentColorLow == 0 ? 0 : 255;
      return alpha << 24 | rgb;
    }
    case 3: {
      uint32_t index = sampleAt(line, k, d);
      // An index past the palette's entries takes entry 0, and with no full entry the colour is
      // black; alpha still uses the raw index, 255 beyond the tRNS array.
      uint32_t entry = int64_t(index) * 3 + 2 < int64_t(p.palette.size()) ? index : 0;
      uint32_t rgb = 0;
      if (p.palette.size() >= 3)
        rgb = uint32_t(p.palette[3 * entry]) << 16 | uint32_t(p.palette[3 * entry + 1]) << 8 | p.palette[3 * entry + 2];
      uint32_t alpha = index < p.transparency.size() ? p.transparency[index] : 255;
      return alpha << 24 | rgb;
    }
    case 4: {
      uint32_t g = greyOf(sampleAt(line, 2 * k, d), d), a = greyOf(sampleAt(line, 2 * k + 1, d), d);
      return a << 24 | g << 16 | g << 8 | g;
    }
    default: {
      uint32_t s = sampleAt(line, k, d), g = greyOf(s, d);
      // The raw sample, not the scaled grey, is compared with the transparent colour.
      uint32_t alpha = p.hasTransparency && s == p.transparentColor ? 0 : 255;
      return alpha << 24 | g << 16 | g << 8 | g;
    }
  }
}

}  // namespace

bool codecPictureInit(CodecPicture* p, int64_t width, int64_t height, int64_t maxPixels) {
  // Checking each side first bounds the product by maxPixels squared before it is formed.
  if (width < 1 || height < 1 || width > maxPixels || height > maxPixels || width * height > maxPixels)
    return false;
  p->width = int(width), p->height = int(height);
  p->argb.assign(size_t(width * height), 0);
  // An empty rowDone means every row counts as decoded, until a caller such as gifDecode fills it.
  p->rowDone.clear();
  p->hasAlpha = false;
  return true;
}

CodecResult pngDecode(const PngParams& p, const CodecInput& in, int64_t maxPixels, CodecPicture* out) {
  if (!validDepth(p.type, p.bitDepth) || (p.interlace != 0 && p.interlace != 1) || p.width < 1 || p.height < 1)
    return CodecResult::badHeader;
  if (p.width > maxPixels || p.height > maxPixels || p.width * p.height > maxPixels) return CodecResult::tooLarge;
  if (!codecPictureInit(out, p.width, p.height, maxPixels)) return CodecResult::tooLarge;
  // Every conversion sets the alpha byte, so PNG pictures always report an alpha channel.
  out->hasAlpha = true;
  int bitsPerPixel = channelsOf(p.type) * p.bitDepth;
  // Filtering steps by whole bytes per pixel, at least 1: 16-bit RGBA gives 8, 2-bit grey gives 1.
  int filterBytes = bitsPerPixel < 8 ? 1 : bitsPerPixel / 8;
  static const int kStartX[7] = {0, 4, 0, 2, 0, 1, 0}, kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
  static const int kStepX[7] = {8, 8, 4, 4, 2, 2, 1}, kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
  int passes = p.interlace ? 7 : 1;
  // Buffers hold the widest line, that of all columns, plus its filter byte; the INT32_MAX check
  // keeps that length a valid read count.
  int64_t maxLine = (p.width * bitsPerPixel + 7) / 8;
  if (maxLine >= INT32_MAX) return CodecResult::tooLarge;
  std::vector<uint8_t> cur(size_t(maxLine + 1)), prev(size_t(maxLine + 1));
  for (int pass = 0; pass < passes; pass++) {
    int64_t x0 = p.interlace ? kStartX[pass] : 0, y0 = p.interlace ? kStartY[pass] : 0;
    int64_t dx = p.interlace ? kStepX[pass] : 1, dy = p.interlace ? kStepY[pass] : 1;
    if (x0 >= p.width || y0 >= p.height) continue;  // an empty pass has no data
    // Width 10 in pass 1 (start 4, step 8) has (10 - 4 + 7) / 8 = 1 column, the pixel at x 4.
    int64_t columns = (p.width - x0 + dx - 1) / dx;
    int64_t lineBytes = (columns * bitsPerPixel + 7) / 8;
    // A pass's first line sees an all-zero line above it.
    std::memset(prev.data(), 0, size_t(lineBytes + 1));
    for (int64_t y = y0; y < p.height; y += dy) {
      // A short read or an unknown filter fails the decode, with the rows already converted left
      // in out.
      if (!codecReadExact(in, cur.data(), int32_t(lineBytes + 1))) return CodecResult::failed;
      if (!unfilter(cur[0], cur.data() + 1, prev.data() + 1, lineBytes, filterBytes)) return CodecResult::failed;
      uint32_t* row = out->argb.data() + y * p.width;
      for (int64_t k = 0, x = x0; k < columns; k++, x += dx) row[x] = pixelOf(p, cur.data() + 1, k);
      // The swap makes this reconstructed line the next line's prev without copying.
      cur.swap(prev);
    }
  }
  return CodecResult::ok;
}
