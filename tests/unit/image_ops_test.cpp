// zub/fx/Image natives beyond plain pixels: indexed images and raw scan
// lines, packed lines of any depth, grey-out, masks of transparent images,
// rotation, icons, the ARGB conversions of ImageTool and the scaler.
#include "tests/unit/image_fixture.h"

Var* imageIndexCreate(Var*, Var*);
Var* imageScanLines(Var*, Var*);
Var* imageSetPackedLines(Var*, Var*);
Var* imageGrayPixels(Var*, Var*);
Var* imageFixMasks(Var*, Var*);
Var* imageDoRotate(Var*, Var*);
Var* imageToIcon(Var*, Var*);
Var* imageToolArgbConvert(Var*, Var*);
Var* scaleInfoNativeScale(Var*, Var*);

namespace {

struct ImageOpsTest : ImageTest {
  // Only width and height are set and no bitmap is created, for natives that build the bitmap
  // themselves; the object is pinned with pushNativeRef.
  static ObjHandle bare(int w, int h) {
    ObjHandle img = object("zub/fx/Image");
    pushNativeRef(img);
    imageField(img, IMAGE_WIDTH_SLOT) = uint32_t(w), imageField(img, IMAGE_HEIGHT_SLOT) = uint32_t(h);
    return img;
  }
};

TEST_F(ImageOpsTest, IndexedImagesAndScanLines) {
  ObjHandle img = bare(10, 2);
  // 1 bit per pixel, black and white: lines of 2 data bytes (4 in the bitmap).
  ObjHandle data = bytes({0xAA, 0xC0, 0x55, 0x40});
  // 0xAA is 10101010, so pixel 0 takes table entry 1 (white) and pixel 1 entry 0 (black). Pixel 8
  // is the top bit of 0xC0 (white), and row 1 starts at pixel 10 with the top bit of 0x55 (black).
  EXPECT_EQ(call(imageIndexCreate, {img, data, 0, 2, 1, ints({0x000000, 0xFFFFFF})}), 0);
  std::vector<uint32_t> px = pixels(img);
  EXPECT_EQ(px[0], 0xFFFFFFFFu);
  EXPECT_EQ(px[1], 0xFF000000u);
  EXPECT_EQ(px[8], 0xFFFFFFFFu);
  EXPECT_EQ(px[10], 0xFF000000u);
  // Two data bytes per line are padded to a 4-byte bitmap line.
  EXPECT_EQ(call(imageGetNativeInfo, {img, IMAGE_INFO_BYTES_PER_LINE, 0}), 4);
  // Depth 3 returns -1. Offset 1 with two lines of 2 bytes needs 5 bytes of a 4-byte array, so it
  // returns -2 and throws.
  EXPECT_EQ(call(imageIndexCreate, {img, data, 0, 2, 3, 0}), -1);
  EXPECT_EQ(call(imageIndexCreate, {img, data, 1, 2, 1, 0}), -2);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // Raw lines out and back in.
  ObjHandle buf = bytes(std::vector<uint8_t>(8, 0));
  EXPECT_EQ(call(imageScanLines, {img, 1, 0, 2, buf, 0, 4}), 0);
  EXPECT_EQ(bytesOf(buf)[0], 0xAA);
  EXPECT_EQ(bytesOf(buf)[4], 0x55);
  ObjHandle in = bytes({0xFF, 0xFF, 0, 0});
  EXPECT_EQ(call(imageScanLines, {img, 0, 1, 1, in, 0, 4}), 0);
  EXPECT_EQ(pixels(img)[10], 0xFFFFFFFFu);
  struct Bad { int first, count, offset, lineBytes; } bad[] = {{1, 2, 0, 4}, {-1, 1, 0, 4}, {0, 1, 5, 4}, {0, 1, 0, -1}, {0, 3, 0, 0}};
  for (const Bad& b : bad) {
    clear();
    call(imageScanLines, {img, 1, Var(b.first), Var(b.count), buf, Var(b.offset), Var(b.lineBytes)});
    EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException") << b.first << " " << b.count;
  }
  clear();
  // Without direct access: -1.
  ObjHandle screen = image(2, 2, 0);
  EXPECT_EQ(call(imageScanLines, {screen, 1, 0, 1, buf, 0, 4}), -1);
}

TEST_F(ImageOpsTest, PackedLinesOfAnyDepth) {
  ObjHandle img = image(3, 3);
  // 1-bit lines through a temporary bitmap, into lines 1 and 2.
  call(imageSetPackedLines, {img, 1, ints({0xFF0000, 0x0000FF}), 1, 2, 1, bytes({0xA0, 0x40})});
  std::vector<uint32_t> px = pixels(img);
  EXPECT_EQ(px[3], 0xFF0000FFu);
  EXPECT_EQ(px[4], 0xFFFF0000u);
  EXPECT_EQ(px[5], 0xFF0000FFu);
  EXPECT_EQ(px[7], 0xFF0000FFu);
  // 24-bit lines straight into the bitmap.
  call(imageSetPackedLines, {img, 24, 0, 12, 1, 0, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0})});
  // Bytes are read blue, green, red, so 1, 2, 3 gives 0x030201; 12 bytes per line holds 9 of pixel
  // data plus padding.
  EXPECT_EQ(pixels(img)[0], 0xFF030201u);
  // Refused: too little data, a short table, lines beyond the image.
  call(imageSetPackedLines, {img, 24, 0, 12, 2, 0, bytes(std::vector<uint8_t>(12, 0xFF))});
  call(imageSetPackedLines, {img, 8, ints({1, 2}), 4, 1, 0, bytes(std::vector<uint8_t>(4, 1))});
  call(imageSetPackedLines, {img, 24, 0, 12, 1, 7, bytes(std::vector<uint8_t>(12, 0xFF))});
  EXPECT_EQ(pixels(img)[0], 0xFF030201u);
  EXPECT_EQ(pending(), "");
}

TEST_F(ImageOpsTest, GreyMasksRotationAndIcons) {
  ObjHandle px = ints({0xFF000000, 0xFFFFFFFF, 0x80FF00FF, 0x12345678});
  // Black and 0x345678 both become 0x808080 with their alpha kept, white stays white, and the
  // pixel whose colour equals the last argument is left as it was.
  call(imageGrayPixels, {0, px, 0, 4, 0xFF00FF});
  EXPECT_EQ(intsOf(px), (std::vector<uint32_t>{0xFF808080, 0xFFFFFFFF, 0x80FF00FF, 0x12808080}));
  // Offset 2 plus 3 pixels overruns the 4-element array.
  call(imageGrayPixels, {0, px, 2, 3, 0});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  ObjHandle img = image(2, 1), mask = image(2, 1);
  setAll(img, {0xFFFF00FF, 0xFF102030});
  setAll(mask, {0xFFFF00FF, 0xFF102030});
  ObjHandle magenta = object("zub/fx/Color");
  // Fields 0 to 2 hold 255, 0, 255. Pixels of that colour become white in the image and black in
  // the mask; the others keep their colour and turn white in the mask.
  imageField(magenta, 0) = 255, imageField(magenta, 1) = 0, imageField(magenta, 2) = 255;
  call(imageFixMasks, {img, img, mask, magenta});
  EXPECT_EQ(pixels(img), (std::vector<uint32_t>{0xFFFFFFFF, 0xFF102030}));
  EXPECT_EQ(pixels(mask), (std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF}));
  // A quarter turn of (A, B) gives A above B.
  ObjHandle src = image(2, 1), dst = image(1, 2);
  setAll(src, {0xFF0000AA, 0xFF0000BB});
  call(imageDoRotate, {src, dst, 90});
  EXPECT_EQ(pixels(dst), (std::vector<uint32_t>{0xFF0000AA, 0xFF0000BB}));
  ObjHandle small = image(1, 1);
  // A 180-degree turn of (A, B) gives (B, A), and only B lands in the 1 x 1 destination.
  call(imageDoRotate, {src, small, 180});  // a smaller destination: what falls outside is dropped
  EXPECT_EQ(pixels(small)[0], 0xFF0000BBu);
  // A destination created with options 0 has no direct access, so the native throws instead of
  // rotating.
  call(imageDoRotate, {src, image(1, 2, 0), 90});
  EXPECT_EQ(pending(), "zub/sys/UseNonNativeMethodException");
  clear();
  uint32_t icon = uint32_t(call(imageToIcon, {img, img, mask, 0}));
  ASSERT_NE(icon, 0u);
  // The returned value is the address of a word record: word 0 is 1, and words 3 and 4 are the two
  // bitmap handles.
  const uint32_t* rec = reinterpret_cast<const uint32_t*>(uintptr_t(icon));
  EXPECT_EQ(rec[0], 1u);
  EXPECT_EQ(platGetObjectType(rec[3]), PLAT_OBJ_BITMAP);
  EXPECT_EQ(platGetObjectType(rec[4]), PLAT_OBJ_BITMAP);
}

TEST_F(ImageOpsTest, ArgbConversions) {
  // From ARGB into a 1-bit line with (black, white): 10 pixels fill two bytes.
  std::vector<uint32_t> line = {0xFF404040, 0xFFC0C0C0, 0xFF404040, 0xFFC0C0C0, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF};
  ObjHandle argb = ints(line), data = bytes({0, 0x3F, 0xAA});
  // 0x40 greys map to black (bit 0) and 0xC0 to white (bit 1), giving 0101 then four 0s: 0x50.
  // Pixels 8 and 9 set the top two bits of 0x3F, giving 0xFF; the bits beyond 10 pixels and the
  // third byte keep their values.
  call(imageToolArgbConvert, {0, 32768, 10, ints({0x000000, 0xFFFFFF}), data, 0, 2, argb, 0, 10, 1});
  EXPECT_EQ(bytesOf(data), (std::vector<uint8_t>{0x50, 0xFF, 0xAA}));
  ObjHandle back = ints(std::vector<uint32_t>(10, 0));
  call(imageToolArgbConvert, {1, 32768, 10, ints({0x000000, 0xFFFFFF}), data, 0, 2, back, 0, 10, 1});
  EXPECT_EQ(intsOf(back)[1], 0xFFFFFFFFu);
  EXPECT_EQ(intsOf(back)[0], 0xFF000000u);
  // RGB bytes and ints.
  ObjHandle rgb = bytes({1, 2, 3, 4, 5, 6});
  ObjHandle out = ints({0, 0});
  // Three bytes per pixel, read R, G, B, with alpha set opaque.
  call(imageToolArgbConvert, {1, 1, 2, 0, rgb, 0, 6, out, 0, 2, 1});
  EXPECT_EQ(intsOf(out), (std::vector<uint32_t>{0xFF010203, 0xFF040506}));
  ObjHandle rgbInts = ints({0x00112233});
  // From an int array only the low 24 bits are taken, and alpha is forced to 0xFF.
  call(imageToolArgbConvert, {1, 1, 1, 0, rgbInts, 0, 1, out, 0, 1, 1});
  EXPECT_EQ(intsOf(out)[0], 0xFF112233u);
  // Lines that do not fit: refused.
  call(imageToolArgbConvert, {1, 1, 3, 0, rgb, 0, 6, out, 0, 2, 1});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  call(imageToolArgbConvert, {1, 3, 1, 0, rgb, Var(-1), 4, out, 0, 1, 1});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
}

TEST_F(ImageOpsTest, ScalerHalvesByAveraging) {
  ObjHandle src = image(4, 4), dst = image(2, 2);
  std::vector<uint32_t> grey;
  // Pixel i (row-major, 4 wide) is the grey i * 10, so row 1 holds 40 to 70.
  for (uint32_t i = 0; i < 16; i++) grey.push_back(0xFF000000 | (i * 10) * 0x010101u);
  setAll(src, grey);
  ObjHandle si = object("zub/fx/ScaleInfo");
  pushNativeRef(si);
  auto set = [&](int slot, uint32_t v) { imageField(si, slot) = v; };
  set(2, src), set(3, dst), set(4, 3), set(5, 3), set(6, 2), set(7, 2), set(8, 0), set(9, 0);
  set(10, 4), set(11, 4), set(13, 2), set(14, 2);
  set(16, ints({0, 0})), set(17, ints({0, 0})), set(18, ints({0, 0})), set(19, ints({0, 0}));
  set(22, ints(std::vector<uint32_t>(4, 0)));
  call(scaleInfoNativeScale, {si});
  ASSERT_EQ(pending(), "");
  // Block (0,0): 0, 10, 40, 50 -> 25; block (1,0): 20, 30, 60, 70 -> 45.
  std::vector<uint32_t> got = pixels(dst);
  EXPECT_EQ(got[0], 0xFF191919u);
  EXPECT_EQ(got[1], 0xFF2D2D2Du);
  // Block (1, 1) holds 100, 110, 140 and 150, averaging 125.
  EXPECT_EQ(got[3], (0xFF000000u | 125 * 0x010101u));
  // Short result arrays are refused.
  set(16, ints({0}));
  call(scaleInfoNativeScale, {si});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
}

}  // namespace
