// zub/fx/Image natives: creating and freeing bitmaps, ARGB pixel access with
// clamping, alpha channels, buffers that are missing, short or misplaced.
#include "tests/unit/image_fixture.h"

TEST_F(ImageTest, TrueColorImageHasDirectAccessAndFreeClearsIt) {
  ObjHandle img = image(5, 3);
  ASSERT_EQ(pending(), "");
  uint32_t* words = imageWords(img);
  ASSERT_NE(words, nullptr);
  EXPECT_NE(words[IMAGE_WORD_BITMAP], 0u);
  EXPECT_EQ(words[IMAGE_WORD_LINE_BYTES], 16u);  // 5 x 3 bytes padded to 4
  EXPECT_EQ(words[IMAGE_WORD_BITS], 24u);
  EXPECT_EQ(call(imageGetNativeInfo, {img, IMAGE_INFO_BITS_PER_PIXEL, 0}), 24);
  EXPECT_EQ(call(imageGetNativeInfo, {img, IMAGE_INFO_BYTES_PER_LINE, 0}), 16);
  EXPECT_EQ(call(imageGetNativeInfo, {img, 7, 0}), 0);
  PlatHandle bitmap = words[IMAGE_WORD_BITMAP];
  call(imageNativeFree, {img});
  words = imageWords(img);
  EXPECT_EQ(words[IMAGE_WORD_BITMAP], 0u);
  EXPECT_EQ(imageField(img, IMAGE_WIDTH_SLOT), 0u);
  EXPECT_EQ(imageField(img, IMAGE_HEIGHT_SLOT), 0u);
  EXPECT_EQ(platGetObjectType(bitmap), 0) << "the bitmap is deleted";
  call(imageNativeFree, {img});  // twice is harmless
  EXPECT_EQ(pending(), "");
}

TEST_F(ImageTest, CreateFailuresThrowAndClearTheSize) {
  struct Case { int w, h, options; const char* exception; } cases[] = {
      {0, 5, 0, "zub/sys/SystemResourceException"},
      {5, -1, IMAGE_TRUE_COLOR, "zub/sys/SystemResourceException"},
      {20000, 20000, IMAGE_TRUE_COLOR, "java/lang/IllegalArgumentException"},
  };
  for (const Case& c : cases) {
    clear();
    ObjHandle img = image(c.w, c.h, c.options);
    EXPECT_EQ(pending(), c.exception) << c.w << "x" << c.h;
    EXPECT_EQ(imageWords(img)[IMAGE_WORD_BITMAP], 0u);
  }
  clear();
  ObjHandle img = image(1, 1, 0);
  EXPECT_EQ(pendingMessage(), "<no exception>");
  img = image(0, 1, 0);
  EXPECT_EQ(pendingMessage(), "System could not create bitmap");
  EXPECT_EQ(imageField(img, IMAGE_WIDTH_SLOT), 0u);
}

TEST_F(ImageTest, PixelsRoundTripInBothForms) {
  for (int options : {IMAGE_TRUE_COLOR, 0}) {
    ObjHandle img = image(3, 2, options);
    ASSERT_EQ(pending(), "");
    std::vector<uint32_t> v = {0xFF102030, 0x80405060, 0x00708090, 0xFFFFFFFF, 0xFF000000, 0x12345678};
    setAll(img, v);
    // Without an alpha channel every pixel reads opaque.
    std::vector<uint32_t> want;
    for (uint32_t p : v) want.push_back(p | 0xFF000000);
    EXPECT_EQ(pixels(img), want) << "options " << options;
    // With one, alpha goes there and comes back.
    ObjHandle alpha = bytes(std::vector<uint8_t>(6, 0));
    imageField(img, IMAGE_ALPHA_CHANNEL_SLOT) = alpha;
    setAll(img, v);
    EXPECT_EQ(pixels(img), v);
    EXPECT_EQ(bytesOf(alpha), (std::vector<uint8_t>{0xFF, 0x80, 0x00, 0xFF, 0xFF, 0x12}));
    // A short alpha channel is never written past.
    imageField(img, IMAGE_ALPHA_CHANNEL_SLOT) = bytes({1, 2});
    setAll(img, v);
    EXPECT_EQ(pixels(img)[1], 0x80405060u);
    EXPECT_EQ(pixels(img)[5], 0xFF345678u);
  }
}

TEST_F(ImageTest, RegionIsClampedAndPackedWithTheClampedWidth) {
  ObjHandle img = image(4, 3);
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < 12; i++) v.push_back(0xFF000000 | i);
  setAll(img, v);
  // Columns 2..3 of rows 1..2: the region reaches past the right and bottom.
  ObjHandle buf = ints(std::vector<uint32_t>(30, 0xEEEEEEEE));
  Var r[1];
  Var args[7] = {img, buf, 1, 2, 1, 5, 5};
  imageGetPixels(r, args);
  EXPECT_EQ(r[0], buf) << "a buffer of offset + 25 elements or more is used";
  std::vector<uint32_t> got = intsOf(buf);
  EXPECT_EQ(got[0], 0xEEEEEEEEu);
  EXPECT_EQ((std::vector<uint32_t>(got.begin() + 1, got.begin() + 6)),
            (std::vector<uint32_t>{0xFF000006, 0xFF000007, 0xFF00000A, 0xFF00000B, 0xEEEEEEEE}));
  // Negative origin: the region starts at the image's edge.
  Var neg[7] = {img, buf, 0, Var(-1), Var(-1), 2, 2};
  imageGetPixels(r, neg);
  EXPECT_EQ(intsOf(buf)[0], 0xFF000000u);
}

TEST_F(ImageTest, ShortOrMissingBuffersAreReplaced) {
  ObjHandle img = image(4, 3);
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < 12; i++) v.push_back(0xFF000000 | i);
  setAll(img, v);
  ObjHandle shortBuf = ints(std::vector<uint32_t>(3, 0));
  Var r[1];
  Var args[7] = {img, shortBuf, 2, 2, 1, 5, 5};
  imageGetPixels(r, args);
  ASSERT_NE(r[0], shortBuf);
  std::vector<uint32_t> got = intsOf(r[0]);
  ASSERT_EQ(got.size(), 27u);  // offset 2 + 5 x 5
  EXPECT_EQ(got[0], 0u);
  EXPECT_EQ((std::vector<uint32_t>(got.begin() + 2, got.begin() + 6)),
            (std::vector<uint32_t>{0xFF000006, 0xFF000007, 0xFF00000A, 0xFF00000B}));
  // setPixels with no buffer clears the region to transparent black.
  Var set[7] = {img, 0, 0, 1, 0, 2, 1};
  imageSetPixels(r, set);
  got = pixels(img);
  EXPECT_EQ(got[1], 0xFF000000u);  // no alpha channel: reads opaque
  EXPECT_EQ(got[2], 0xFF000000u);
  EXPECT_EQ(got[3], 0xFF000003u);
  // A negative offset is refused.
  Var bad[7] = {img, 0, Var(-1), 0, 0, 1, 1};
  imageGetPixels(r, bad);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // A region missing the image leaves the buffer alone; a huge one is refused.
  Var miss[7] = {img, 0, 0, 10, 10, 2, 2};
  imageGetPixels(r, miss);
  EXPECT_EQ(intsOf(r[0]), std::vector<uint32_t>(4, 0));
  Var huge[7] = {img, 0, 0, 0, 0, 100000, 100000};
  imageGetPixels(r, huge);
  EXPECT_EQ(pending(), "java/lang/IllegalArgumentException");
}

TEST_F(ImageTest, ImageWithoutBitmapReadsNothing) {
  ObjHandle img = object("zub/fx/Image");
  pushNativeRef(img);
  Var r[1];
  Var args[7] = {img, 0, 0, 0, 0, 2, 2};
  imageGetPixels(r, args);
  EXPECT_EQ(pending(), "");
  EXPECT_EQ(intsOf(r[0]), std::vector<uint32_t>(4, 0));
  // Not an image at all: nothing happens.
  ObjHandle notImage = object("zub/fx/Rect");
  EXPECT_EQ(imageWords(notImage), nullptr);
}
