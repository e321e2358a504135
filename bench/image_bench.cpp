// Decode throughput of the image decoders on whole files: JPEG through the
// JPEG decoder, PNG by walking its chunks, inflating the IDAT data with zlib
// and decoding the scan lines (what the class library and the PNG decoder do
// between them, without the stream calls into bytecode). Each picture is
// also converted to 24-bit lines, as decoding into a true-colour image does.
//   image_bench FILE.jpg|FILE.png [repeats]
// prints "<kind> <width>x<height> <best seconds> <MPixel/s>".
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "vm/natives/fx/codec.h"

namespace {

std::vector<uint8_t> readFile(const char* path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The 24-bit lines a true-colour image holds.
void toLines(const CodecPicture& pic, std::vector<uint8_t>* lines) {
  size_t bpl = (size_t(pic.width) * 3 + 3) & ~size_t(3);
  lines->resize(bpl * size_t(pic.height));
  for (int y = 0; y < pic.height; y++) {
    uint8_t* d = lines->data() + bpl * size_t(y);
    const uint32_t* s = pic.argb.data() + size_t(y) * size_t(pic.width);
    for (int x = 0; x < pic.width; x++, d += 3) d[0] = uint8_t(s[x]), d[1] = uint8_t(s[x] >> 8), d[2] = uint8_t(s[x] >> 16);
  }
}

bool decodePngFile(const std::vector<uint8_t>& f, CodecPicture* pic) {
  PngParams p;
  std::vector<uint8_t> idat;
  for (size_t pos = 8; pos + 12 <= f.size();) {
    uint32_t len = be32(&f[pos]);
    if (len > f.size() - pos - 12) return false;
    const uint8_t* d = &f[pos + 8];
    if (!std::memcmp(&f[pos + 4], "IHDR", 4)) {
      p.width = be32(d), p.height = be32(d + 4), p.bitDepth = d[8], p.type = d[9], p.interlace = d[12];
    } else if (!std::memcmp(&f[pos + 4], "PLTE", 4)) {
      p.palette.assign(d, d + len);
    } else if (!std::memcmp(&f[pos + 4], "IDAT", 4)) {
      idat.insert(idat.end(), d, d + len);
    }
    pos += len + 12;
  }
  int64_t bpp = p.type == 2 ? 3 : p.type == 6 ? 4 : p.type == 4 ? 2 : 1;
  std::vector<uint8_t> raw(size_t(p.height * ((p.width * bpp * p.bitDepth + 7) / 8 + 1) * (p.interlace ? 2 : 1)));
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK) return false;
  CodecMemory mem{raw.data(), int64_t(size), 0};
  return pngDecode(p, codecMemoryInput(&mem), int64_t(1) << 28, pic) == CodecResult::ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: image_bench FILE.jpg|FILE.png [repeats]\n");
    return 2;
  }
  std::vector<uint8_t> f = readFile(argv[1]);
  int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  bool png = f.size() > 8 && f[1] == 'P' && f[2] == 'N' && f[3] == 'G';
  double best = 1e9;
  CodecPicture pic;
  std::vector<uint8_t> lines;
  for (int i = 0; i < repeats; i++) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok;
    if (png) {
      ok = decodePngFile(f, &pic);
    } else {
      CodecMemory mem{f.data(), int64_t(f.size()), 0};
      int w = 0, h = 0, c = 0;
      ok = jpegReadSpecs(codecMemoryInput(&mem), &w, &h, &c);
      mem.position = 0;
      ok = ok && jpegDecode(codecMemoryInput(&mem), 0, 0, 0, 0, w, h, int64_t(1) << 28, &pic) == CodecResult::ok;
    }
    if (!ok) {
      std::fprintf(stderr, "image_bench: %s does not decode\n", argv[1]);
      return 1;
    }
    toLines(pic, &lines);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (s < best) best = s;
  }
  std::printf("%s %dx%d %.3f %.1f\n", png ? "png" : "jpeg", pic.width, pic.height, best,
              double(pic.width) * pic.height / best / 1e6);
  return 0;
}
