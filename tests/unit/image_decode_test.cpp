// The image decoders against files of every format and depth written at
// test time by tests/helpers/make_test_images.py, compared pixel by pixel
// with the reference decoder's pixels: PNG of every colour type, depth and
// interlacing (the IDAT data already inflated, as the class library hands
// it over), GIF with and without transparency, interlaced, every code size,
// baseline and progressive JPEG, BMP of 1 to 32 bits either way up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "vm/natives/fx/codec.h"
#include "vm/natives/fx/image_bmp.h"

namespace {

std::string g_dir;

// A missing or unreadable file gives an empty vector rather than an error, so later size checks
// are what report it.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct Reference {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};

// The .rgba file holds a 4-byte width and a 4-byte height in host byte order, then 4 bytes R, G,
// B, A per pixel, repacked here as ARGB: bytes 10 20 30 40 become 0x40102030. A file under 8 bytes
// gives size 0 and no pixels.
Reference referenceOf(const std::string& name) {
  std::vector<uint8_t> b = readFile(g_dir + "/" + name + ".rgba");
  Reference r;
  if (b.size() < 8) return r;
  std::memcpy(&r.width, b.data(), 4);
  std::memcpy(&r.height, b.data() + 4, 4);
  // The i + 3 bound drops a trailing partial pixel instead of reading past the end.
  for (size_t i = 8; i + 3 < b.size(); i += 4)
    r.argb.push_back(uint32_t(b[i + 3]) << 24 | uint32_t(b[i]) << 16 | uint32_t(b[i + 1]) << 8 | b[i + 2]);
  return r;
}

// Index of the first pixel that differs (ignoring alpha when colourOnly, by
// more than tolerance in a channel), or -1.
int firstDifference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, bool colourOnly,
                    int tolerance = 0) {
  // A size mismatch is reported as pixel 0 so it counts as a failure; two empty vectors match and
  // give -1.
  if (got.size() != want.size()) return 0;
  // Shifts 0, 8 and 16 are blue, green and red; 24 (alpha) is only checked when colourOnly is
  // false. With tolerance 1, channel values 0x7F and 0x80 still match.
  for (size_t i = 0; i < got.size(); i++)
    for (int shift = 0; shift < (colourOnly ? 24 : 32); shift += 8)
      if (std::abs(int((got[i] >> shift) & 255) - int((want[i] >> shift) & 255)) > tolerance) return int(i);
  return -1;
}

std::string hex(uint32_t v) {
  char t[16];
  std::snprintf(t, sizeof t, "%08X", v);
  return t;
}

std::vector<uint8_t> fromHex(const std::string& s) {
  std::vector<uint8_t> out;
  // The manifest is split on whitespace, so an empty field cannot appear in it; "-" marks an empty
  // byte list, and an odd trailing digit is ignored.
  if (s == "-") return out;
  for (size_t i = 0; i + 1 < s.size(); i += 2) out.push_back(uint8_t(std::stoi(s.substr(i, 2), nullptr, 16)));
  return out;
}

// The first image of a GIF file: what the class library's block parsing
// passes to the decoder, and where its LZW data starts.
bool parseGif(const std::vector<uint8_t>& f, GifParams* p, std::vector<uint32_t>* table, size_t* dataStart) {
  // The 13 bytes are the GIF header and logical screen descriptor; "GIF8" accepts both 87a and
  // 89a.
  if (f.size() < 13 || std::memcmp(f.data(), "GIF8", 4) != 0) return false;
  size_t pos = 13;
  std::vector<uint32_t> global;
  // Bit 0x80 says a colour table follows, with 2 << (flags & 7) entries of 3 bytes: flags 5 gives
  // 64 entries, 192 bytes. Entries become opaque ARGB, and a table running past the file fails.
  auto readTable = [&](int flags, std::vector<uint32_t>* t) {
    if (!(flags & 0x80)) return true;
    size_t n = size_t(2) << (flags & 7);
    if (pos + 3 * n > f.size()) return false;
    for (size_t i = 0; i < n; i++, pos += 3) t->push_back(0xFF000000u | f[pos] << 16 | f[pos + 1] << 8 | f[pos + 2]);
    return true;
  };
  // Byte 10 is the packed field of the logical screen descriptor.
  if (!readTable(f[10], &global)) return false;
  // Reset before scanning, so a file without a graphic control extension decodes with no
  // transparent index.
  p->transparentIndex = -1;
  while (pos < f.size()) {
    uint8_t b = f[pos++];
    if (b == 0x21) {
      uint8_t label = f[pos++];
      // Only a graphic control extension (0xF9) with block size 4 and flag bit 0 set supplies the
      // transparent index, taken from its fourth data byte.
      if (label == 0xF9 && f[pos] == 4 && (f[pos + 1] & 1)) p->transparentIndex = f[pos + 4];
      while (pos < f.size() && f[pos]) pos += f[pos] + 1;
      // Steps over the zero-length block that ends the extension's sub-blocks.
      pos++;
    } else if (b == 0x2C) {
      // The first four descriptor bytes (left and top) are skipped; width and height are
      // little-endian, and flag 0x40 marks interlacing.
      p->width = f[pos + 4] | f[pos + 5] << 8;
      p->height = f[pos + 6] | f[pos + 7] << 8;
      uint8_t flags = f[pos + 8];
      p->interlaced = flags & 0x40;
      pos += 9;
      std::vector<uint32_t> local;
      if (!readTable(flags, &local)) return false;
      *table = local.empty() ? global : local;
      if (p->transparentIndex >= 0 && p->transparentIndex < int(table->size()))
        (*table)[size_t(p->transparentIndex)] &= 0xFFFFFF;  // transparent: alpha 0, colour kept
      *dataStart = pos;
      return true;
    } else {
      // Any other block byte, including a trailer before the first image, is a failure.
      return false;
    }
  }
  return false;
}

// A BMP picture's pixels as 32-bit values, read back through a block copy
// into a 32-bit top-down bitmap (the way the image natives read them).
std::vector<uint32_t> bmpPixels(const BmpPicture& pic) {
  void* bits = nullptr;
  // The BMP's own header describes the source section and its lines are copied as stored. Blitting
  // into a 32-bit section of negative height leaves the depth conversion and the flip of bottom-up
  // files to the platform. A failed source section gives an empty result.
  PlatHandle src = platCreateDIBSection(pic.info, &bits);
  if (!src) return {};
  std::memcpy(bits, pic.lines.data(), pic.lines.size());
  int w = pic.info.width, h = std::abs(pic.info.height);
  PlatBitmapInfo info;
  info.width = w, info.height = -h, info.bitsPerPixel = 32;
  void* out = nullptr;
  PlatHandle dst = platCreateDIBSection(info, &out);
  // Each bitmap must be selected into a memory DC before BitBlt can copy between them.
  PlatHandle sdc = platCreateCompatibleDC(0), ddc = platCreateCompatibleDC(0);
  platSelectObject(sdc, src);
  platSelectObject(ddc, dst);
  platBitBlt(ddc, 0, 0, w, h, sdc, 0, 0, PLAT_SRCCOPY);
  std::vector<uint32_t> px(static_cast<const uint32_t*>(out), static_cast<const uint32_t*>(out) + size_t(w) * h);
  // The DCs are deleted first, so neither bitmap is still selected when it is deleted.
  platDeleteDC(sdc);
  platDeleteDC(ddc);
  platDeleteObject(src);
  platDeleteObject(dst);
  return px;
}

struct ImageFiles : ::testing::Test {
  // The generator script writes every test image into a fresh temporary directory, using
  // /usr/bin/python3 when present. Any failure leaves g_dir empty, so SetUp skips every test
  // instead of failing.
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/zub-images-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    g_dir = tmpl;
    std::string python = std::ifstream("/usr/bin/python3").good() ? "/usr/bin/python3" : "python3";
    std::string cmd = python + " " + ZUB_SOURCE_DIR + "/tests/helpers/make_test_images.py " + g_dir;
    if (std::system(cmd.c_str()) != 0) g_dir.clear();
  }
  static void TearDownTestSuite() {
    if (!g_dir.empty()) std::system(("rm -rf " + g_dir).c_str());
  }
  void SetUp() override {
    if (g_dir.empty()) GTEST_SKIP() << "the test images could not be written (Pillow missing?)";
  }
  // Manifest lines of one kind.
  static std::vector<std::vector<std::string>> cases(const std::string& kind) {
    // Each manifest line begins with the file name and then the kind; the remaining words depend
    // on the kind. A missing manifest gives no cases, which the tests' size assertions catch.
    std::ifstream m(g_dir + "/manifest.txt");
    std::vector<std::vector<std::string>> out;
    std::string line;
    while (std::getline(m, line)) {
      std::istringstream s(line);
      std::vector<std::string> words;
      for (std::string w; s >> w;) words.push_back(w);
      if (words.size() >= 2 && words[1] == kind) out.push_back(words);
    }
    return out;
  }
};

// Manifest words 2 to 11 are width, height, colour type, bit depth, interlace, the transparency
// flag, two transparent-colour words, and the palette and transparency bytes in hex.
TEST_F(ImageFiles, PngOfEveryTypeDepthAndInterlace) {
  auto all = cases("png");
  ASSERT_GT(all.size(), 30u);
  for (const auto& c : all) {
    PngParams p;
    p.width = std::stoi(c[2]), p.height = std::stoi(c[3]);
    p.type = std::stoi(c[4]), p.bitDepth = std::stoi(c[5]), p.interlace = std::stoi(c[6]);
    p.hasTransparency = c[7] == "1";
    p.transparentColor = uint32_t(std::stoul(c[8])), p.transparentColorLow = uint32_t(std::stoul(c[9]));
    p.palette = fromHex(c[10]);
    p.transparency = fromHex(c[11]);
    std::vector<uint8_t> data = readFile(g_dir + "/" + c[0] + ".idat");
    CodecMemory mem{data.data(), int64_t(data.size()), 0};
    CodecPicture pic;
    ASSERT_EQ(pngDecode(p, codecMemoryInput(&mem), 1 << 28, &pic), CodecResult::ok) << c[0];
    // The decoder must consume the inflated data exactly, neither stopping early nor reading past
    // it.
    EXPECT_EQ(mem.position, int64_t(data.size())) << c[0] << ": every byte of the data is used";
    Reference ref = referenceOf(c[0]);
    int d = firstDifference(pic.argb, ref.argb, false);
    EXPECT_EQ(d, -1) << c[0] << " pixel " << d << ": " << hex(pic.argb[size_t(std::max(d, 0))]) << " want "
                     << hex(ref.argb[size_t(std::max(d, 0))]);
    // Cut short anywhere, the data gives a failure.
    for (int64_t cut : {int64_t(0), int64_t(data.size()) / 2, int64_t(data.size()) - 1}) {
      // Data cut to nothing, to half, or one byte short must each give failed, never ok with a
      // partly filled picture.
      CodecMemory part{data.data(), cut, 0};
      CodecPicture partial;
      EXPECT_EQ(pngDecode(p, codecMemoryInput(&part), 1 << 28, &partial), CodecResult::failed) << c[0] << " cut " << cut;
    }
  }
}

TEST_F(ImageFiles, GifWithAndWithoutTransparencyInterlacedAndEveryCodeSize) {
  auto all = cases("gif");
  ASSERT_GT(all.size(), 8u);
  int interlaced = 0;
  for (const auto& c : all) {
    std::vector<uint8_t> f = readFile(g_dir + "/" + c[0]);
    GifParams p;
    std::vector<uint32_t> table;
    size_t start = 0;
    ASSERT_TRUE(parseGif(f, &p, &table, &start)) << c[0];
    // Counted so the test fails if the generator produced no interlaced file and that path went
    // unexercised.
    interlaced += p.interlaced;
    // The table is borrowed from the local vector, which outlives both decode calls below.
    p.table = table.data(), p.tableLength = int32_t(table.size());
    CodecMemory mem{f.data() + start, int64_t(f.size() - start), 0};
    CodecPicture pic;
    ASSERT_EQ(gifDecode(p, codecMemoryInput(&mem), 1 << 28, &pic), CodecResult::ok) << c[0];
    Reference ref = referenceOf(c[0]);
    int d = firstDifference(pic.argb, ref.argb, false);
    EXPECT_EQ(d, -1) << c[0] << " pixel " << d << ": " << hex(pic.argb[size_t(std::max(d, 0))]) << " want "
                     << hex(ref.argb[size_t(std::max(d, 0))]);
    // Truncated inside the data: a failure.
    CodecMemory part{f.data() + start, int64_t(f.size() - start) / 2, 0};
    // Half of the LZW data, measured from its start rather than from the file's start.
    CodecPicture partial;
    EXPECT_EQ(gifDecode(p, codecMemoryInput(&part), 1 << 28, &partial), CodecResult::failed) << c[0];
  }
  EXPECT_GT(interlaced, 0) << "some of the files are interlaced";
}

TEST_F(ImageFiles, BaselineAndProgressiveJpeg) {
  auto all = cases("jpeg");
  ASSERT_GE(all.size(), 4u);
  for (const auto& c : all) {
    std::vector<uint8_t> f = readFile(g_dir + "/" + c[0]);
    Reference ref = referenceOf(c[0]);
    CodecMemory mem{f.data(), int64_t(f.size()), 0};
    int w = 0, h = 0, comps = 0;
    // jpegReadSpecs advances the stream, so the position is reset to 0 before each decode.
    ASSERT_TRUE(jpegReadSpecs(codecMemoryInput(&mem), &w, &h, &comps)) << c[0];
    EXPECT_EQ(w, ref.width);
    EXPECT_EQ(h, ref.height);
    mem.position = 0;
    CodecPicture pic;
    // Zero source-area arguments decode the whole picture at the given output size, as the
    // comparison with the reference checks.
    ASSERT_EQ(jpegDecode(codecMemoryInput(&mem), 0, 0, 0, 0, w, h, 1 << 28, &pic), CodecResult::ok) << c[0];
    int d = firstDifference(pic.argb, ref.argb, false);
    EXPECT_EQ(d, -1) << c[0] << " pixel " << d << ": " << hex(pic.argb[size_t(std::max(d, 0))]) << " want "
                     << hex(ref.argb[size_t(std::max(d, 0))]);
    // Half the size: every second column and row.
    mem.position = 0;
    CodecPicture half;
    // Halving picks pixel (2x, 2y) exactly, with no averaging: for w = 9 the four output columns
    // come from columns 0, 2, 4 and 6.
    ASSERT_EQ(jpegDecode(codecMemoryInput(&mem), 0, 0, 0, 0, w / 2, h / 2, 1 << 28, &half), CodecResult::ok);
    for (int y = 0; y < h / 2; y++)
      for (int x = 0; x < w / 2; x++)
        ASSERT_EQ(half.argb[size_t(y * (w / 2) + x)], pic.argb[size_t(2 * y * w + 2 * x)]) << c[0];
    // A source area: its pixels one to one.
    mem.position = 0;
    CodecPicture area;
    // Source area x 3, y 2, size 5 x 4, decoded at the same size, so area(x, y) must equal full(x
    // + 3, y + 2).
    ASSERT_EQ(jpegDecode(codecMemoryInput(&mem), 3, 2, 5, 4, 5, 4, 1 << 28, &area), CodecResult::ok);
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 5; x++) ASSERT_EQ(area.argb[size_t(y * 5 + x)], pic.argb[size_t((y + 2) * w + x + 3)]);
    // Truncated: a failure, never a picture of made-up rows.
    CodecMemory part{f.data(), int64_t(f.size()) * 2 / 3, 0};
    // EXPECT_NE accepts any non-ok result for a file cut to two thirds.
    CodecPicture partial;
    EXPECT_NE(jpegDecode(codecMemoryInput(&part), 0, 0, 0, 0, w, h, 1 << 28, &partial), CodecResult::ok) << c[0];
  }
}

TEST_F(ImageFiles, BmpOfEveryDepthBothWaysUp) {
  auto all = cases("bmp");
  ASSERT_GE(all.size(), 12u);
  for (const auto& c : all) {
    std::vector<uint8_t> f = readFile(g_dir + "/" + c[0]);
    CodecMemory mem{f.data(), int64_t(f.size()), 0};
    BmpPicture pic;
    // bmpRead fills the picture's header info and its raw lines, which bmpPixels converts.
    ASSERT_TRUE(bmpRead(codecMemoryInput(&mem), &pic)) << c[0];
    Reference ref = referenceOf(c[0]);
    std::vector<uint32_t> got = bmpPixels(pic);
    // 5- and 6-bit channels widen by repeating their top bits; the reference
    // decoder rounds a little differently (by at most 1).
    int d = firstDifference(got, ref.argb, true, pic.info.bitsPerPixel == 16 ? 1 : 0);
    EXPECT_EQ(d, -1) << c[0] << " pixel " << d << ": " << hex(got.empty() ? 0 : got[size_t(std::max(d, 0))])
                     << " want " << hex(ref.argb[size_t(std::max(d, 0))]);
    // A file even one byte short must be rejected.
    CodecMemory part{f.data(), int64_t(f.size()) - 1, 0};
    BmpPicture partial;
    EXPECT_FALSE(bmpRead(codecMemoryInput(&part), &partial)) << c[0] << ": one byte short";
  }
}

}  // namespace
