// zub/util natives: hashing, modified UTF-8 (surrogates, U+0000), range
// checks, searches, sorting with and without a comparator, SubString,
// linked-list walks (cycles included), DataParser fields, the growable
// arrays and the compact integer encoding's boundaries.
#include <algorithm>
#include <random>

#include "tests/unit/lang_natives_fixture.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/natives/lang/growable.h"
#include "vm/natives/lang/lang_natives.h"

Var* utilsMakeHashCodeBytes(Var*, Var*);
Var* utilsMakeHashCodeChars(Var*, Var*);
Var* utilsSizeofUtf8Bytes(Var*, Var*);
Var* utilsSizeofUtf8Chars(Var*, Var*);
Var* utilsEncodeUtf8(Var*, Var*);
Var* utilsDecodeUtf8(Var*, Var*);
Var* utilsReadInt(Var*, Var*);
Var* utilsFindCRLF(Var*, Var*);
Var* utilsIndexOf(Var*, Var*);
Var* utilsNativeZero(Var*, Var*);
Var* utilsGetIntSequence(Var*, Var*);
Var* utilsSort(Var*, Var*);
Var* subStringEquals(Var*, Var*);
Var* subStringCompare(Var*, Var*);
Var* subStringIndexOf(Var*, Var*);
Var* linkedListGetNext(Var*, Var*);
Var* linkedListGetPrev(Var*, Var*);
Var* linkedListCountInRange(Var*, Var*);
Var* intArrayNativeIndexOf(Var*, Var*);
Var* dataParserNativeParse(Var*, Var*);

// Fixture whose static helpers build byte and int arrays from host vectors and read them back, and
// pass argument words to a native the way the interpreter would.
struct UtilsTest : LangNativesTest {
  // The copy is skipped for an empty vector because memcpy must not be given the null pointer an
  // empty vector's data() may return, even for zero bytes.
  static ObjHandle bytes(std::vector<uint8_t> b) {
    ObjHandle a = newArray(TYPE_BYTE, int32_t(b.size()));
    if (!b.empty()) std::memcpy(arrayData(handleToPointer(a)), b.data(), b.size());
    return a;
  }
  // No range check: from + n must lie within the array, or this reads past its data.
  static std::vector<uint8_t> bytesOf(ObjHandle a, int32_t from, int32_t n) {
    const uint8_t* d = arrayData(handleToPointer(a));
    return std::vector<uint8_t>(d + from, d + from + n);
  }
  // Copies four bytes per element, so the array's int elements must be stored contiguously in host
  // byte order.
  static ObjHandle ints(std::vector<int32_t> v) {
    ObjHandle a = newArray(TYPE_INT, int32_t(v.size()));
    if (!v.empty()) std::memcpy(arrayData(handleToPointer(a)), v.data(), v.size() * 4);
    return a;
  }
  static std::vector<int32_t> intsOf(ObjHandle a) {
    uint32_t* p = handleToPointer(a);
    return std::vector<int32_t>(langInts(p), langInts(p) + arrayLength(p));
  }
  // The result slot starts at 0, so a native that stores no result reads as 0. The word is then
  // cut to int32_t. The argument vector lives until the call returns, so its data() pointer stays
  // valid for the native.
  static int32_t call(Var* (*fn)(Var*, Var*), std::vector<Var> args) {
    Var r[1] = {0};
    fn(r, args.data());
    return int32_t(r[0]);
  }
};

TEST_F(UtilsTest, HashCodesAndBigEndianReads) {
  // A null array hashes to 0 and leaves no exception pending, as the next two checks show.
  EXPECT_EQ(call(utilsMakeHashCodeBytes, {bytes({1, 2}), 0, 2}), 194);
  EXPECT_EQ(call(utilsMakeHashCodeBytes, {bytes({0xFF}), 0, 1}), -63);
  EXPECT_EQ(call(utilsMakeHashCodeBytes, {0, 0, 5}), 0);
  EXPECT_EQ(pending(), "");
  // A range of two bytes over a one-byte array raises instead of reading past the data.
  call(utilsMakeHashCodeBytes, {bytes({1}), 0, 2});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // chars: low byte then high byte of each
  EXPECT_EQ(call(utilsMakeHashCodeChars, {charArray(u"\u0102"), 0, 1}), 2 | (3 << 6));
  // The bytes are read big-endian and a fifth shifts the first out of the word: 0x12 is lost,
  // leaving 0x3456789A.
  EXPECT_EQ(call(utilsReadInt, {bytes({0x12, 0x34, 0x56, 0x78, 0x9A}), 0, 5}), int32_t(0x3456789A));
  // Two bytes fill only the low half and are not sign-extended: 0xFF 0xFE gives 0xFFFE, not -2.
  EXPECT_EQ(call(utilsReadInt, {bytes({0xFF, 0xFE}), 0, 2}), 0xFFFE);
  EXPECT_EQ(call(utilsReadInt, {0, 0, 2}), 0);
  // Offset 1 plus count 2 ends past the two-byte array, so this raises.
  call(utilsReadInt, {bytes({1, 2}), 1, 2});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
}

TEST_F(UtilsTest, ModifiedUtf8SizesAndRoundTrips) {
  // U+0000, ASCII, two-byte, three-byte and a surrogate pair (two 3-byte units)
  std::u16string text(u"\u0000A\u00E9\u20AC\xD83D\xDE00", 6);
  ObjHandle chars = charArray(text);
  // U+0000 takes two bytes here, not one, and each surrogate half is encoded alone as three bytes.
  // So 2 + 1 + 2 + 3 + 3 + 3 gives 14 rather than the 12 that standard UTF-8 would need.
  EXPECT_EQ(call(utilsSizeofUtf8Chars, {chars, 0, Var(text.size())}), 2 + 1 + 2 + 3 + 3 + 3);
  ObjHandle out = newArray(TYPE_BYTE, 20);
  // Writes at offset 2 of the 20-byte array and returns the number of bytes written.
  EXPECT_EQ(call(utilsEncodeUtf8, {chars, 0, Var(text.size()), out, 2}), 14);
  std::vector<uint8_t> expect = {0xC0, 0x80, 'A', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80};
  EXPECT_EQ(bytesOf(out, 2, 14), expect);
  // Counting the 14 encoded bytes gives back the 6 UTF-16 units.
  EXPECT_EQ(call(utilsSizeofUtf8Bytes, {out, 2, 14}), 6);
  // decode into a given array that is long enough
  ObjHandle target = newArray(TYPE_CHAR, 10);
  Var r[1];
  // Target offset 3 plus 6 chars needs 9 of the 10 slots, so the given array is filled and
  // returned as the result.
  Var dargs[5] = {out, 2, 14, target, 3};
  utilsDecodeUtf8(r, dargs);
  EXPECT_EQ(r[0], target);
  std::u16string back(reinterpret_cast<char16_t*>(arrayData(handleToPointer(target))) + 3, 6);
  EXPECT_EQ(back, text);
  // too short: a new array of offset + count, the first offset chars zero
  Var dargs2[5] = {out, 2, 14, newArray(TYPE_CHAR, 2), 1};
  utilsDecodeUtf8(r, dargs2);
  ASSERT_NE(r[0], 0u);
  EXPECT_EQ(arrayLength(handleToPointer(r[0])), 7);
  EXPECT_EQ(reinterpret_cast<char16_t*>(arrayData(handleToPointer(r[0])))[0], 0);
  // null source gives null; a source range past the array raises
  Var dnull[5] = {0, 0, 3, 0, 0};
  // A null source gives a null result.
  utilsDecodeUtf8(r, dnull);
  EXPECT_EQ(r[0], 0u);
  // Offset 10 plus count 14 ends past the 20-byte array, so this raises.
  Var dbad[5] = {out, 10, 14, 0, 0};
  utilsDecodeUtf8(r, dbad);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // a sequence cut off by the end of the range counts once and reads nothing beyond
  EXPECT_EQ(call(utilsSizeofUtf8Bytes, {bytes({'a', 0xE2, 0x82}), 0, 3}), 2);
  // encoding checks the destination room and nulls
  call(utilsEncodeUtf8, {chars, 0, Var(text.size()), newArray(TYPE_BYTE, 13), 0});
  // The output needs 14 bytes and the destination has only 13, so this raises instead of writing a
  // shorter result.
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  call(utilsEncodeUtf8, {chars, 0, 1, 0, 0});
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
  // Unlike the hash and readInt natives, which return 0 for a null array, the size count raises on
  // null.
  call(utilsSizeofUtf8Chars, {0, 0, 1});
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
}

TEST_F(UtilsTest, LineEndsAndElementSearch) {
  // A CR LF pair is reported at the LF, index 3.
  EXPECT_EQ(call(utilsFindCRLF, {bytes({'a', 'b', '\r', '\n', 'c', 'd'}), 0, 6}), 3);
  // A CR that is the last byte of the range counts as the line end, since no LF can follow it
  // within the range.
  EXPECT_EQ(call(utilsFindCRLF, {bytes({'a', 'b', '\r'}), 0, 3}), 2);
  EXPECT_EQ(call(utilsFindCRLF, {bytes({'a', 'b', '\r', '\n'}), 0, 3}), 2);  // the LF lies outside the range
  EXPECT_EQ(call(utilsFindCRLF, {bytes({'a', 'b'}), 0, 2}), -1);
  EXPECT_EQ(call(utilsFindCRLF, {bytes({'\n', 'x'}), 0, 2}), 0);
  // A count past the one-byte array gives -1 rather than an exception, and so does the null array
  // below.
  EXPECT_EQ(call(utilsFindCRLF, {bytes({'a'}), 0, 2}), -1);
  EXPECT_EQ(call(utilsFindCRLF, {0, 0, 2}), -1);

  ObjHandle iarr = ints({5, -1, 7, 5});
  // The 64-bit value is split into its low and high words. Start, end and the backward flag follow
  // them.
  auto search = [&](ObjHandle a, int64_t v, int start, int end, bool back) {
    return call(utilsIndexOf, {a, uint32_t(uint64_t(v)), uint32_t(uint64_t(v) >> 32), Var(start), Var(end), back});
  };
  EXPECT_EQ(search(iarr, 5, 0, 4, false), 0);
  EXPECT_EQ(search(iarr, 5, 0, 4, true), 3);
  // An end past the array is cut to its length, so the search finds the 5 at index 3.
  EXPECT_EQ(search(iarr, 5, 1, 99, false), 3);
  // A negative start is treated as 0 here.
  EXPECT_EQ(search(iarr, 5, -5, 3, false), 0);
  EXPECT_EQ(search(iarr, 5, 99, 3, true), -1);  // start clipped to end - 1
  EXPECT_EQ(search(iarr, 5, 0, 3, true), 0);
  EXPECT_EQ(search(iarr, 5, -1, 4, true), -1);
  EXPECT_EQ(search(iarr, 0xFFFFFFFFll, 0, 4, false), 1);  // int compares the low 32 bits
  // Start equal to end is an empty range.
  EXPECT_EQ(search(iarr, 7, 3, 3, false), -1);
  ObjHandle barr = bytes({1, 0x80, 3});
  // Only the low 8 bits of 0x180 are compared, so it matches the byte 0x80.
  EXPECT_EQ(search(barr, 0x180, 0, 3, false), 1);  // low 8 bits
  ObjHandle zarr = newArray(TYPE_BOOLEAN, 3);
  arrayData(handleToPointer(zarr))[2] = 1;
  EXPECT_EQ(search(zarr, 5, 0, 3, false), 2);  // any non-zero is true
  ObjHandle darr = newArray(TYPE_DOUBLE, 2);
  // A double takes two words, so element 1 occupies words 2 and 3.
  uint32_t* dw = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(darr)));
  langDoubleToWords(2.5, &dw[2], &dw[3]);
  uint32_t lo, hi;
  langDoubleToWords(2.5, &lo, &hi);
  EXPECT_EQ(call(utilsIndexOf, {darr, lo, hi, 0, 2, 0}), 1);
  ObjHandle farr = newArray(TYPE_FLOAT, 2);
  float f = 2.5f;
  std::memcpy(arrayData(handleToPointer(farr)), &f, 4);
  // The float element 2.5f matches when the value comes in as the two words of the double 2.5.
  EXPECT_EQ(call(utilsIndexOf, {farr, lo, hi, 0, 2, 0}), 0);
  ObjHandle larr = newArray(TYPE_LONG, 1);
  int64_t big = 0x100000005ll;
  std::memcpy(arrayData(handleToPointer(larr)), &big, 8);
  // Long elements compare all 64 bits, so 5 does not match 0x100000005.
  EXPECT_EQ(search(larr, 5, 0, 1, false), -1);
  EXPECT_EQ(search(larr, big, 0, 1, false), 0);
  // An object array gives -1 and raises nothing.
  EXPECT_EQ(search(newObjectArray(coreClasses.string, 2), 0, 0, 2, false), -1);
  search(0, 0, 0, 1, false);
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
  // A string object is not an array, so the native raises IllegalArgumentException instead of a
  // null-pointer error.
  search(str("x"), 0, 0, 1, false);
  EXPECT_EQ(pending(), "java/lang/IllegalArgumentException");
  clear();
}

TEST_F(UtilsTest, ZeroingAndSequences) {
  ObjHandle a = ints({1, 2, 3, 4});
  // The arguments are array, start and count: indices 1 and 2 are zeroed.
  call(utilsNativeZero, {a, 1, 2});
  EXPECT_EQ(intsOf(a), (std::vector<int32_t>{1, 0, 0, 4}));
  ObjHandle l = newArray(TYPE_LONG, 3);
  std::memset(arrayData(handleToPointer(l)), 0xFF, 24);
  // The element size follows the array type: long element 2 is bytes 16 to 23, and element 1 is
  // left as it was.
  call(utilsNativeZero, {l, 2, 1});
  EXPECT_EQ(bytesOf(l, 16, 8), std::vector<uint8_t>(8, 0));
  EXPECT_EQ(bytesOf(l, 8, 8), std::vector<uint8_t>(8, 0xFF));
  // Start 3 plus count 2 ends past the four elements.
  call(utilsNativeZero, {a, 3, 2});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  EXPECT_EQ(pendingMessage(), "<null>");
  clear();
  // The arguments are array, offset, first value, step and count. Step -3 writes 10, 7 and 4 into
  // indices 1 to 3.
  call(utilsGetIntSequence, {a, 1, 10, uint32_t(-3), 3});
  EXPECT_EQ(intsOf(a), (std::vector<int32_t>{1, 10, 7, 4}));
  // Offset 2 plus count 3 ends past the four elements.
  call(utilsGetIntSequence, {a, 2, 0, 1, 3});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  call(utilsGetIntSequence, {0, 0, 0, 1, 1});
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
}

namespace {
// Comparator stand-in for the interpreter: compares numerically by the
// value modulo 10 (so equal keys show the order of equal elements); raises
// on the third call when asked.
int comparatorCalls = 0;
// The call counter only advances while this is set, so the ordinary comparator sort counts
// nothing.
bool comparatorRaises = false;
// Stands in for nativeBytecodeCaller. args[0] is the comparator object and args[1] and args[2] are
// the two ints, hence three slots. Returning false after throwing tells the caller the call
// failed.
bool fakeCompare(MethodRec*, const Var* args, int argSlots, Var* result) {
  EXPECT_EQ(argSlots, 3);
  if (comparatorRaises && ++comparatorCalls == 3) {
    throwByName("java/lang/IllegalStateException", "compare");
    return false;
  }
  // For 21, 13, 11, 32 and 1 the keys are 1, 3, 1, 2 and 1.
  int32_t a = int32_t(args[1]) % 10, b = int32_t(args[2]) % 10;
  result[0] = uint32_t(a < b ? -1 : a > b ? 1 : 0);
  return true;
}
}  // namespace

TEST_F(UtilsTest, SortingIsStableAndChecksItsCount) {
  ObjHandle a = ints({3, 1, 2});
  // The arguments are array, count, comparator (0 for none) and a descending flag; 1 sorts largest
  // first.
  call(utilsSort, {a, 3, 0, 1});
  EXPECT_EQ(intsOf(a), (std::vector<int32_t>{3, 2, 1}));
  a = ints({3, 1, 2, 9});
  // Only the first three elements are sorted, so the 9 stays where it is.
  call(utilsSort, {a, 3, 0, 0});
  EXPECT_EQ(intsOf(a), (std::vector<int32_t>{1, 2, 3, 9}));  // only the first count
  // A count of 5 exceeds the four elements.
  call(utilsSort, {a, 5, 0, 0});
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // random arrays of several sizes against std::stable_sort
  std::mt19937 rng(7);
  for (int n : {0, 1, 2, 5, 16, 17, 1000, 4097}) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    // int32_t(rng()) may be negative, so the values range from -49 to 49 and the sort sees
    // negative numbers as well.
    for (int32_t& x : v) x = int32_t(rng()) % 50;
    ObjHandle arr = ints(v);
    call(utilsSort, {arr, Var(n), 0, 0});
    std::stable_sort(v.begin(), v.end());
    EXPECT_EQ(intsOf(arr), v) << n;
    // Sorting the already sorted array descending must give exactly the reverse order.
    call(utilsSort, {arr, Var(n), 0, 1});
    std::reverse(v.begin(), v.end());
    EXPECT_EQ(intsOf(arr), v) << n;
  }
  // With a comparator: keys modulo 10, equal keys keep their input order.
  ClassRec* cmpClass = defineClassWith("TestCompareInts", "zub/util/CompareInts", "compare", "(II)I", {0x03, 0xAC});
  ASSERT_NE(cmpClass, nullptr) << pending();
  ObjHandle cmp = newObject(cmpClass);
  // The sort's comparator calls are routed through this hook, so fakeCompare answers them.
  nativeBytecodeCaller = fakeCompare;
  ObjHandle keyed = ints({21, 13, 11, 32, 1});
  call(utilsSort, {keyed, 5, cmp, 0});
  EXPECT_EQ(pending(), "");
  // Stable order for keys 1, 3, 1, 2, 1: the three key-1 values stay in input order (21, 11, 1),
  // then 32, then 13.
  EXPECT_EQ(intsOf(keyed), (std::vector<int32_t>{21, 11, 1, 32, 13}));
  // A raising comparator: the exception stays pending, the elements are a permutation.
  comparatorRaises = true;
  comparatorCalls = 0;
  std::vector<int32_t> items = {5, 4, 3, 2, 1, 0, 9, 8};
  ObjHandle raising = ints(items);
  // Exactly three calls shows the sort stops at the failing compare and makes no further calls.
  call(utilsSort, {raising, 8, cmp, 0});
  comparatorRaises = false;
  EXPECT_EQ(pending(), "java/lang/IllegalStateException");
  EXPECT_EQ(comparatorCalls, 3);
  std::vector<int32_t> got = intsOf(raising);
  // Sorting both copies makes the check independent of where the sort stopped.
  std::sort(got.begin(), got.end());
  std::sort(items.begin(), items.end());
  EXPECT_EQ(got, items);
  clear();
  // Reset so that later tests do not reach the fake comparator.
  nativeBytecodeCaller = nullptr;
}

TEST_F(UtilsTest, SubStrings) {
  ObjHandle a = charArray("xxHelloyy");
  ObjHandle b = charArray("HELLO there");
  // Each string is array, offset and length; flags follow. Bit 1 ignores case and bit 2 asks for
  // starts-with, as the cases below show.
  auto eq = [&](ObjHandle x, int ox, int lx, ObjHandle y, int oy, int ly, int flags) {
    return call(subStringEquals, {x, Var(ox), Var(lx), y, Var(oy), Var(ly), Var(flags)});
  };
  // "Hello" against "HELLO" differs when case counts.
  EXPECT_EQ(eq(a, 2, 5, b, 0, 5, 0), 0);
  EXPECT_EQ(eq(a, 2, 5, b, 0, 5, 1), 1);
  EXPECT_EQ(eq(a, 2, 5, b, 0, 5, 5), 1);
  // With only case ignored, lengths 7 and 5 do not match.
  EXPECT_EQ(eq(a, 2, 7, b, 0, 5, 1), 0);
  // "Helloyy" starts with "HELLO" once case is ignored.
  EXPECT_EQ(eq(a, 2, 7, b, 0, 5, 3), 1);  // starts with
  EXPECT_EQ(eq(a, 2, 4, b, 0, 5, 3), 0);
  // Offset 5 plus length 5 ends past the nine chars, which gives 0 rather than an exception.
  EXPECT_EQ(eq(a, 5, 5, b, 0, 5, 1), 0);  // beyond the array
  EXPECT_EQ(eq(0, 0, 0, b, 0, 0, 0), 0);
  EXPECT_EQ(eq(a, -1, 1, b, 0, 1, 0), 0);

  auto cmp = [&](ObjHandle x, int ox, int lx, ObjHandle y, int oy, int ly) {
    return call(subStringCompare, {x, Var(ox), Var(lx), y, Var(oy), Var(ly)});
  };
  EXPECT_EQ(cmp(a, 0, 2, a, 2, 3), 0);  // the same array: 0 without comparing
  EXPECT_EQ(cmp(0, 0, 0, 0, 0, 0), 0);
  // A null string sorts before a non-null one and after nothing else.
  EXPECT_EQ(cmp(0, 0, 0, a, 0, 1), -1);
  EXPECT_EQ(cmp(a, 0, 1, 0, 0, 0), 1);
  ObjHandle c = charArray("abc");
  ObjHandle d = charArray(u"ab\uFFFF");
  // Chars compare as unsigned 16-bit values, so 'c' is smaller than U+FFFF.
  EXPECT_EQ(cmp(c, 0, 3, d, 0, 3), -1);  // unsigned 16-bit
  EXPECT_EQ(cmp(c, 0, 2, d, 0, 3), -1);  // prefix is smaller
  EXPECT_EQ(cmp(c, 0, 2, d, 0, 2), 0);
  EXPECT_EQ(cmp(d, 0, 3, c, 0, 3), 1);
  // Offset 2 plus length 2 ends past "abc"; compare raises here, where equals returns 0.
  cmp(c, 2, 2, d, 0, 1);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();

  // The arguments are char, array, offset, length, start position and flags. Flag 4 searches
  // backward, and results are indices into the whole array.
  auto idx = [&](char16_t ch, ObjHandle x, int off, int len, int from, int flags) {
    return call(subStringIndexOf, {Var(ch), x, Var(off), Var(len), Var(from), Var(flags)});
  };
  ObjHandle s = charArray("abcabc");
  // The range 1 to 4 of "abcabc" is "bcab", and the first 'c' in it is at array index 2.
  EXPECT_EQ(idx('c', s, 1, 4, 1, 0), 2);
  EXPECT_EQ(idx('a', s, 1, 4, 1, 0), 3);
  EXPECT_EQ(idx('a', s, 1, 4, 4, 4), 3);
  // Searching backward from 2 stays inside the range, so the 'a' at index 0 is not found.
  EXPECT_EQ(idx('a', s, 1, 4, 2, 4), -1);
  EXPECT_EQ(idx('a', s, 1, 4, 5, 0), -1);  // from outside the range
  EXPECT_EQ(idx('a', s, 1, 0, 1, 0), -1);
  EXPECT_EQ(idx('a', s, 4, 4, 4, 0), -1);  // range beyond the array
}

TEST_F(UtilsTest, LinkedListWalks) {
  ClassRec* cls = startupLoadClass("zub/util/LinkedListElement");
  ASSERT_NE(cls, nullptr);
  ObjHandle e[4];
  for (ObjHandle& x : e) x = newObject(cls);
  for (int i = 0; i < 4; i++) {
    // Word 1 links to the next element and word 2 to the previous one.
    handleToPointer(e[i])[1] = i < 3 ? e[i + 1] : 0;
    handleToPointer(e[i])[2] = i > 0 ? e[i - 1] : 0;
  }
  EXPECT_EQ(Var(call(linkedListGetNext, {e[0], 2})), e[2]);
  // Walking past the last element gives null.
  EXPECT_EQ(call(linkedListGetNext, {e[0], 9}), 0);
  // A count of -1 walks to the last element.
  EXPECT_EQ(Var(call(linkedListGetNext, {e[1], Var(-1)})), e[3]);
  EXPECT_EQ(Var(call(linkedListGetPrev, {e[3], 1})), e[2]);
  // Unlike getNext, stepping back past the first element gives back the start element, e2.
  EXPECT_EQ(Var(call(linkedListGetPrev, {e[2], 9})), e[2]);
  EXPECT_EQ(Var(call(linkedListGetPrev, {e[2], Var(-1)})), e[0]);
  EXPECT_EQ(call(linkedListGetNext, {0, 1}), 0);
  // The count includes both ends: e1, e2 and e3.
  EXPECT_EQ(call(linkedListCountInRange, {e[1], e[3]}), 3);
  EXPECT_EQ(call(linkedListCountInRange, {e[1], e[1]}), 1);
  // e0 is never reached going forward, so the count runs to the end: e2 and e3.
  EXPECT_EQ(call(linkedListCountInRange, {e[2], e[0]}), 2);  // never met: to the end
  EXPECT_EQ(call(linkedListCountInRange, {0, 0}), 0);
  EXPECT_EQ(call(linkedListCountInRange, {0, e[2]}), 1);
  // A cycle: walks to "the end" stop instead of running forever.
  handleToPointer(e[3])[1] = e[0];
  // In a cycle there is no last element, so the walk to the end stops and gives null.
  EXPECT_EQ(call(linkedListGetNext, {e[0], Var(-1)}), 0);
  // The count stops after a bound and does not loop forever; it only exceeds the four elements.
  EXPECT_GT(call(linkedListCountInRange, {e[0], 0}), 4);
  // A fixed number of steps follows the cycle: five steps from e0 come back round to e1.
  EXPECT_EQ(Var(call(linkedListGetNext, {e[0], 5})), e[1]);
}

TEST_F(UtilsTest, IntArraySearchStaysInItsData) {
  ObjHandle ia = newObject(startupLoadClass("zub/util/IntArray"));
  // Word 1 holds the data array and word 2 the length in use.
  handleToPointer(ia)[1] = ints({4, 5, 6});
  handleToPointer(ia)[2] = 2;
  EXPECT_EQ(call(intArrayNativeIndexOf, {ia, 5}), 1);
  // The 6 sits at index 2, beyond the length in use of 2.
  EXPECT_EQ(call(intArrayNativeIndexOf, {ia, 6}), -1);  // beyond length
  handleToPointer(ia)[2] = 1000;  // inconsistent length
  // With a length larger than the data, the search stops at the data array's own end.
  EXPECT_EQ(call(intArrayNativeIndexOf, {ia, 6}), 2);
  EXPECT_EQ(call(intArrayNativeIndexOf, {ia, 7}), -1);
  handleToPointer(ia)[1] = 0;
  EXPECT_EQ(call(intArrayNativeIndexOf, {ia, 7}), -1);
}

TEST_F(UtilsTest, GrowableArraysAndCompactEncoding) {
  ClassRec* intArrayClass = startupLoadClass("zub/util/IntArray");
  ObjHandle ia = newObject(intArrayClass);
  std::vector<int32_t> ten(10, 7);
  handleToPointer(ia)[1] = ints(ten);
  handleToPointer(ia)[2] = 10;
  // Index -1 appends. The native returns the insert position, 10, grows the data and raises the
  // length to 11.
  EXPECT_EQ(intArrayMakeRoom(ia, -1, 1), 10);
  EXPECT_EQ(arrayLength(handleToPointer(handleToPointer(ia)[1])), 21);
  EXPECT_EQ(handleToPointer(ia)[2], 11u);
  // With word 3 set, the same append grows the data to 100010 instead of 21.
  handleToPointer(ia)[3] = 500000;
  handleToPointer(ia)[1] = ints(ten);
  handleToPointer(ia)[2] = 10;
  EXPECT_EQ(intArrayMakeRoom(ia, -1, 1), 10);
  EXPECT_EQ(arrayLength(handleToPointer(handleToPointer(ia)[1])), 100010);
  // inserting moves the tail up
  handleToPointer(ia)[1] = ints({1, 2, 3, 0, 0});
  handleToPointer(ia)[2] = 3;
  // Inserting two slots at index 1 returns 1 and moves 2 and 3 up to indices 3 and 4.
  EXPECT_EQ(intArrayMakeRoom(ia, 1, 2), 1);
  std::vector<int32_t> moved = intsOf(handleToPointer(ia)[1]);
  EXPECT_EQ(moved[0], 1);
  EXPECT_EQ(moved[3], 2);
  EXPECT_EQ(moved[4], 3);
  // a length beyond the data array is refused
  handleToPointer(ia)[2] = 99;
  // A length of 99 over five data elements is refused with -1 and an exception.
  EXPECT_EQ(intArrayMakeRoom(ia, -1, 1), -1);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();

  // Per the expected bytes, the first byte sets the length. 0x00–0x3F is one byte, 0x40–0x7F two
  // (14 bits), 0x80–0xBF three (22 bits) and 0xC0–0xDF four (29 bits). 0xE0 is followed by all
  // four bytes, and 0xFF alone stands for -1.
  struct Case {
    int32_t v;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {64, {0x40, 0x40}},
      {0x3FFF, {0x7F, 0xFF}},
      {0x4000, {0x80, 0x40, 0x00}},
      {0x3FFFFF, {0xBF, 0xFF, 0xFF}},
      {0x400000, {0xC0, 0x40, 0x00, 0x00}},
      {0x1FFFFFFF, {0xDF, 0xFF, 0xFF, 0xFF}},
      {0x20000000, {0xE0, 0x20, 0x00, 0x00, 0x00}},
      {-2, {0xE0, 0xFF, 0xFF, 0xFF, 0xFE}},
      {-1, {0xFF}},
      {63, {0x3F}},
      {0, {0x00}},
      {INT32_MIN, {0xE0, 0x80, 0x00, 0x00, 0x00}},
  };
  ObjHandle ba = newObject(startupLoadClass("zub/util/ByteArray"));
  std::vector<uint8_t> all;
  for (const Case& c : cases) {
    uint8_t buf[5];
    // Returns the number of bytes written, which compactIntSize must match.
    int n = compactIntEncode(c.v, buf);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + n), c.bytes) << c.v;
    EXPECT_EQ(compactIntSize(c.v), n);
    ASSERT_TRUE(compactIntAppend(ba, c.v));
    all.insert(all.end(), c.bytes.begin(), c.bytes.end());
  }
  // In ByteArray, word 2 holds the length in use and word 1 the data array.
  int32_t length = int32_t(handleToPointer(ba)[2]);
  ASSERT_EQ(length, int32_t(all.size()));
  EXPECT_EQ(bytesOf(handleToPointer(ba)[1], 0, length), all);
  int32_t pos = 0;
  for (const Case& c : cases) {
    int32_t v = 0;
    // Each read moves pos past the value it decoded.
    ASSERT_TRUE(compactIntRead(all.data(), length, &pos, &v));
    EXPECT_EQ(v, c.v);
  }
  EXPECT_EQ(pos, length);
  // a 3-byte encoding with 2 bytes left fails and consumes nothing
  uint8_t cut[] = {0x80, 0x40};
  pos = 0;
  int32_t v = 0;
  // A failed read leaves pos unchanged, so the caller can retry once more bytes arrive.
  EXPECT_FALSE(compactIntRead(cut, 2, &pos, &v));
  EXPECT_EQ(pos, 0);
}

TEST_F(UtilsTest, DataParserFields) {
  ClassRec* longClass = startupLoadClass("zub/sys/Long");
  ClassRec* doubleClass = startupLoadClass("zub/sys/Double");
  ClassRec* subClass = startupLoadClass("zub/util/SubString");
  ClassRec* objectClass = startupLoadClass("java/lang/Object");
  ObjHandle dests = newObjectArray(objectClass, 4);
  ObjHandle l = newObject(longClass), d = newObject(doubleClass), s = newObject(subClass), s2 = newObject(subClass);
  // The handles are stored as int words straight into the object array's slots.
  int32_t* de = langInts(handleToPointer(dests));
  de[0] = int32_t(l);
  de[1] = int32_t(d);
  de[2] = int32_t(s);
  de[3] = int32_t(s2);
  ObjHandle text = charArray("  -42 1,5e1 skip 'a b' fixd");
  // Long, Double, a skipped field (type 1), a quoted SubString (type 10), a fixed width of 4
  ObjHandle formats = ints({2, 4, 1, 10, (4 << 8) | 12});
  // the fixed field starts right after the quoted one: " fix" is its 4 chars
  Var args[5] = {dests, formats, text, 0, Var(arrayLength(handleToPointer(text)))};
  Var r[1];
  // The arguments are destinations, formats, text, offset and count.
  dataParserNativeParse(r, args);
  EXPECT_EQ(pending(), "");
  EXPECT_EQ(int32_t(handleToPointer(l)[1]), -42);
  EXPECT_EQ(langWordsToDouble(handleToPointer(d)[1], handleToPointer(d)[2]), 150.0);
  // A SubString keeps the text array in word 1 and its offset and length in words 2 and 3. The
  // quotes stay inside the slice.
  EXPECT_EQ(handleToPointer(s)[1], text);
  EXPECT_EQ(arrayText(text, int32_t(handleToPointer(s)[2]), int32_t(handleToPointer(s)[3])), "'a b'");
  EXPECT_EQ(arrayText(text, int32_t(handleToPointer(s2)[2]), int32_t(handleToPointer(s2)[3])), " fix");

  // three fields over a text holding two: the first two are stored, then the error
  ObjHandle short2 = charArray("7 8");
  ObjHandle l2 = newObject(longClass), l3 = newObject(longClass), l4 = newObject(longClass);
  ObjHandle dests2 = newObjectArray(objectClass, 3);
  langInts(handleToPointer(dests2))[0] = int32_t(l2);
  langInts(handleToPointer(dests2))[1] = int32_t(l3);
  langInts(handleToPointer(dests2))[2] = int32_t(l4);
  // Three fields over a text with only two numbers.
  Var args2[5] = {dests2, ints({2, 2, 2}), short2, 0, 3};
  dataParserNativeParse(r, args2);
  EXPECT_EQ(pending(), "java/lang/IndexOutOfBoundsException");
  EXPECT_EQ(pendingMessage(), "Cannot read element.");
  // Fields parsed before the failure remain stored.
  EXPECT_EQ(handleToPointer(l2)[1], 7u);
  EXPECT_EQ(handleToPointer(l3)[1], 8u);
  clear();
  // a destination of the wrong class is not written
  Var args3[5] = {dests2, ints({4}), short2, 0, 3};
  uint32_t before = handleToPointer(l2)[1];
  // A Double format aimed at a Long destination raises ClassCastException, and the destination
  // keeps its value.
  dataParserNativeParse(r, args3);
  EXPECT_EQ(pending(), "java/lang/ClassCastException");
  EXPECT_EQ(handleToPointer(l2)[1], before);
  clear();
  // more stored fields than destinations, and a range beyond the text
  Var args4[5] = {dests2, ints({2, 2, 2, 2}), charArray("1 2 3 4"), 0, 7};
  // Four fields with only three destinations raise once the fourth field is reached.
  dataParserNativeParse(r, args4);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // Offset 2 plus count 5 ends past the three-char text.
  Var args5[5] = {dests2, ints({2}), short2, 2, 5};
  dataParserNativeParse(r, args5);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
}
