// Strings and text conversions: modified UTF-8 both ways (including stray
// and cut-off bytes), one byte per character, copies and in-place edits.
#include "memory_fixture.h"
#include "vm/memory/strings.h"

namespace {

// Builds the string's characters from its stored length. When stringChars gives null, it
// substitutes an empty literal.
std::u16string charsOf(ObjHandle s) {
  return std::u16string(stringChars(s) ? stringChars(s) : u"", size_t(stringLength(s)));
}

}  // namespace

// Modified UTF-8 encodes U+0000 as C0 80. A stray continuation byte or a lead byte of F0 or above
// decodes as one U+0000 character. So does a sequence cut off by the end of input, which collapses
// to a single character. Each such byte run consumes no more than its own bytes.
TEST(ModifiedUtf8, Decoding) {
  struct Case {
    const char* bytes;
    int length;
    std::u16string chars;
  } cases[] = {
      {"abc", 3, u"abc"},
      {"\xC0\x80", 2, std::u16string(1, u'\0')},   // U+0000
      {"\xE0\xA0\x80", 3, u"\u0800"},
      {"\xC3\xA9t\xC3\xA9", 5, u"\u00e9t\u00e9"},
      {"\xEF\xBF\xBF", 3, u"\uffff"},
      {"a\x80" "b", 3, std::u16string(u"a\0b", 3)},  // stray continuation byte
      {"\xF0z", 2, std::u16string(u"\0z", 2)},       // 0xF0 and above: one byte, one character
      {"a\xC3", 2, std::u16string(u"a\0", 2)},       // cut off after the lead byte
      {"a\xE0\xA0", 3, std::u16string(u"a\0", 2)},   // cut off inside a three-byte sequence
      {"", 0, u""},
  };
  for (const Case& k : cases) {
    auto bytes = reinterpret_cast<const uint8_t*>(k.bytes);
    ASSERT_EQ(utf8CharCount(bytes, k.length), int32_t(k.chars.size())) << k.bytes;
    // Filling with '?' shows that the decoder writes every slot that the count promised.
    std::u16string out(k.chars.size(), u'?');
    utf8Decode(bytes, k.length, out.data());
    EXPECT_EQ(out, k.chars) << k.bytes;
  }
}

// Characters up to 7F take one byte and characters up to 7FF take two. Characters up to FFFF take
// three. U+0000 alone takes two bytes, C0 80, so encoded text never contains a zero byte.
TEST(ModifiedUtf8, Encoding) {
  struct Case {
    std::u16string chars;
    std::string bytes;
  } cases[] = {
      {std::u16string(1, u'\0'), std::string("\xC0\x80", 2)},
      {u"A", "A"},
      {u"\u007f", "\x7F"},
      {u"\u0080", "\xC2\x80"},
      {u"\u07ff", "\xDF\xBF"},
      {u"\u0800", "\xE0\xA0\x80"},
      {u"\uffff", "\xEF\xBF\xBF"},
  };
  for (const Case& k : cases) {
    ASSERT_EQ(utf8EncodedLength(k.chars.data(), int32_t(k.chars.size())), k.bytes.size());
    std::string out(k.bytes.size(), '?');
    utf8Encode(k.chars.data(), int32_t(k.chars.size()), reinterpret_cast<uint8_t*>(out.data()));
    EXPECT_EQ(out, k.bytes);
  }
}

TEST(ModifiedUtf8, CutOffSequencesNeverReadPastTheirBytes) {
  // The bytes end right before a page that cannot be read.
  uint32_t page = platPageSize();
  // Only the first of the two reserved pages is committed. Any read past the copied bytes
  // therefore faults in the second page instead of passing silently.
  auto* range = static_cast<uint8_t*>(platVirtualReserve(2 * page));
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(platVirtualCommit(range, page));
  const uint8_t* cases[] = {reinterpret_cast<const uint8_t*>("\xE0"), reinterpret_cast<const uint8_t*>("\xE0\xA0"),
                            reinterpret_cast<const uint8_t*>("\xC3")};
  for (const uint8_t* c : cases) {
    int n = int(std::strlen(reinterpret_cast<const char*>(c)));
    // Each truncated sequence ends at the last byte of the readable page. It must still count as
    // one character and decode to U+0000.
    uint8_t* at = range + page - n;
    std::memcpy(at, c, size_t(n));
    ASSERT_EQ(utf8CharCount(at, n), 1);
    char16_t out = u'?';
    utf8Decode(at, n, &out);
    EXPECT_EQ(out, u'\0');
  }
  platVirtualRelease(range);
}

TEST_F(MemoryTest, StringsFromUtf8AndBackRoundTrip) {
  const char text[] = "caf\xC3\xA9 \xE0\xA0\x80 \xC0\x80!";
  ObjHandle s = newStringFromUtf8(int32_t(sizeof text - 1), reinterpret_cast<const uint8_t*>(text));
  ASSERT_NE(s, 0u);
  EXPECT_EQ(charsOf(s), std::u16string(u"caf\u00e9 \u0800 \0!", 9));
  // Word 1 of a string holds the handle of its char array.
  EXPECT_EQ(handleToPointer(handleToPointer(s)[1])[1], uint32_t(TYPE_CHAR));

  uint32_t written = 0;
  uint8_t* bytes = stringToUtf8(s, nullptr, false, &written);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), written), std::string(text, sizeof text - 1));
  // The returned bytes carry a terminating 0 that written does not include.
  EXPECT_EQ(bytes[written], 0) << "followed by an uncounted 0";

  // With the append flag, t's bytes go after s's in the caller's ByteBuffer. written counts only
  // the three appended bytes, own.length counts the whole text, and the buffer is released with
  // std::free.
  ByteBuffer own;
  stringToUtf8(s, &own, false, &written);
  ObjHandle t = newStringFromBytes(3, reinterpret_cast<const uint8_t*>("xyz"));
  uint8_t* joined = stringToUtf8(t, &own, true, &written);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(own.length, sizeof text - 1 + 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(joined)), std::string(text) + "xyz");
  std::free(own.data);
}

TEST_F(MemoryTest, StringsFromBytesAreLatin1) {
  // Each byte becomes the character of the same value, so E9 and FF become U+00E9 and U+00FF.
  // Converting back gives the same three bytes, terminated.
  ObjHandle s = newStringFromBytes(3, reinterpret_cast<const uint8_t*>("a\xE9\xFF"));
  EXPECT_EQ(charsOf(s), u"a\u00e9\u00ff");
  int32_t n = 0;
  char* bytes = stringToBytes(s, STRING_BYTES_TERMINATE, &n);
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(bytes, "a\xE9\xFF");
  freeStringBytes(bytes);
}

TEST_F(MemoryTest, StringToBytesUsesTheSharedBufferOnlyForShortTexts) {
  // The shared buffer is used only when the text plus its terminator fits below 256 bytes. 254 + 1
  // fits. 255 + 1 does not, so the longer string gets its own allocation.
  std::u16string shortText(254, u'x'), longText(255, u'y');
  ObjHandle a = newString(int32_t(shortText.size()), shortText.data(), nullptr);
  ObjHandle b = newString(int32_t(longText.size()), longText.data(), nullptr);
  int32_t n = 0;
  char* first = stringToBytes(a, STRING_BYTES_TERMINATE | STRING_BYTES_SHARED, &n);
  char* second = stringToBytes(a, STRING_BYTES_TERMINATE | STRING_BYTES_SHARED, &n);
  EXPECT_EQ(first, second) << "254 bytes and the terminator fit below 256";
  char* own = stringToBytes(b, STRING_BYTES_TERMINATE | STRING_BYTES_SHARED, &n);
  EXPECT_NE(own, first);
  EXPECT_EQ(n, 255);
  EXPECT_EQ(std::string(own), std::string(255, 'y'));
  freeStringBytes(own);
  freeStringBytes(first);  // ignored for the shared buffer
  // A null string converts to an empty, terminated text with a count of 0.
  char* none = stringToBytes(0, STRING_BYTES_TERMINATE, &n);
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(none, "");
  freeStringBytes(none);
}

TEST_F(MemoryTest, CopyAndReplaceCharacters) {
  ObjHandle s = newStringFromBytes(12, reinterpret_cast<const uint8_t*>("zub.ui.Form1"));
  int32_t n = 0;
  // copyString gives the new string its own char array. replaceStringChar edits in place and
  // returns the same handle, so only s changes.
  ObjHandle copy = copyString(s, &n);
  EXPECT_EQ(n, 12);
  EXPECT_NE(handleToPointer(copy)[1], handleToPointer(s)[1]) << "a copy has its own characters";
  EXPECT_EQ(replaceStringChar(s, u'.', u'/'), s);
  EXPECT_EQ(charsOf(s), u"zub/ui/Form1");
  EXPECT_EQ(charsOf(copy), u"zub.ui.Form1");
  // A negative count gives an empty string. Null handles pass through replaceStringChar and
  // copyString as 0, and copyString sets the count to 0.
  ObjHandle empty = newString(-4, nullptr, nullptr);
  EXPECT_EQ(stringLength(empty), 0) << "a negative count is taken as 0";
  EXPECT_EQ(replaceStringChar(empty, u'a', u'b'), empty);
  EXPECT_EQ(replaceStringChar(0, u'a', u'b'), 0u);
  EXPECT_EQ(copyString(0, &n), 0u);
  EXPECT_EQ(n, 0);
}

TEST_F(MemoryTest, StringsSurviveCollectionsThroughTheirArray) {
  ObjHandle s = newStringFromBytes(5, reinterpret_cast<const uint8_t*>("hello"));
  newArray(TYPE_INT, 50);  // garbage ahead of nothing, behind s
  testRoots().push_back(s);
  newStringFromBytes(3, reinterpret_cast<const uint8_t*>("bye"));  // garbage
  collect();
  EXPECT_EQ(charsOf(s), u"hello");
  // The surviving string keeps two entries, the string and its char array. The garbage int array
  // and "bye" with its array are reclaimed.
  EXPECT_EQ(heap.entryCount - heap.freeCount, 2u);
}

TEST_F(MemoryTest, NoStringClassMeansNoString) {
  // Without a string class, creation returns 0, and the native stack is back to depth 0
  // afterwards.
  memRuntime.stringClass = nullptr;
  EXPECT_EQ(newStringFromBytes(2, reinterpret_cast<const uint8_t*>("ab")), 0u);
  EXPECT_EQ(nativeStackDepth(), 0u) << "the pin is released on the failure path too";
}
