// The allocating core natives under a collection before every allocation:
// every object they create or fill must survive, and every address they
// hold must be fetched again after the allocation that may move it. Inputs
// are kept alive as global references (the interpreter's stack would do it).
#include "tests/unit/lang_natives_fixture.h"
#include "vm/memory/gc.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/natives/lang/growable.h"
#include "vm/natives/lang/lang_natives.h"

// Allocating natives under test; each reads its arguments from the second array and writes its
// answer through the first.
Var* vmMutateString(Var*, Var*);
Var* vmCreateStringWithChars(Var*, Var*);
Var* convertToStringDouble(Var*, Var*);
Var* convertParseInt(Var*, Var*);
Var* doubleToStringFormatted(Var*, Var*);
Var* doubleFromString(Var*, Var*);
Var* doubleMatrixFunction(Var*, Var*);
Var* utilsDecodeUtf8(Var*, Var*);
Var* utilsSort(Var*, Var*);
Var* dataParserNativeParse(Var*, Var*);
Var* mpnTest(Var*, Var*);

namespace {
// A bytecode stand-in that allocates (so collections run inside the calls)
// and answers by value: doFunction stores the row index, compare compares.
bool allocatingCaller(MethodRec*, const Var* args, int argSlots, Var* result) {
  newArray(TYPE_INT, 16);
  // Two argument slots mean a doFunction call: the data gets its rowIndex (word 6) stored as the
  // result in words 4 and 5. Any other call is compare, answering -1, 0 or 1 for the two ints.
  if (argSlots == 2) {
    uint32_t* d = handleToPointer(args[1]);
    langDoubleToWords(double(d[6]), &d[4], &d[5]);
  } else {
    int32_t a = int32_t(args[1]), b = int32_t(args[2]);
    result[0] = uint32_t(a < b ? -1 : a > b ? 1 : 0);
  }
  return true;
}
}  // namespace

struct GcStressTest : LangNativesTest {
  // A global reference roots the object through every collection the stress mode runs, as the
  // interpreter's stack would.
  ObjHandle keep(ObjHandle h) {
    addGlobalRef(h);
    return h;
  }
  void SetUp() override {
    LangNativesTest::SetUp();
    // Each collection is checked as it runs; the failures are read back at the end through
    // collectionVerifyFailures.
    heap.verifyEachCollection = true;
  }
  void TearDown() override {
    // Stress mode and the hook are reset even when an ASSERT ends the test early, so later tests
    // run without them.
    heap.gcStress = false;
    nativeBytecodeCaller = nullptr;
    LangNativesTest::TearDown();
  }
};

TEST_F(GcStressTest, AllocatingNativesKeepTheirObjects) {
  ClassRec* objectClass = startupLoadClass("java/lang/Object");
  ClassRec* fnClass = defineClassWith("StressFn", "zub/sys/MathFunction", "doFunction", "(Lzub/sys/MathFunctionData;)V", {0xB1});
  // The body is iconst_0, ireturn. It never runs, because allocatingCaller answers the compare
  // calls.
  ClassRec* cmpClass = defineClassWith("StressCmp", "zub/util/CompareInts", "compare", "(II)I", {0x03, 0xAC});
  ASSERT_NE(fnClass, nullptr);
  ASSERT_NE(cmpClass, nullptr);
  ObjHandle s = keep(str("hello"));
  ObjHandle chars = keep(charArray("abcdefgh"));
  ObjHandle dbl = keep(newObject(startupLoadClass("zub/sys/Double")));
  ObjHandle utf = keep(newArray(TYPE_BYTE, 4));
  std::memcpy(arrayData(handleToPointer(utf)), "\xC3\xA9xy", 4);
  ObjHandle params = keep(newArray(TYPE_DOUBLE, 4));
  ObjHandle results = keep(newArray(TYPE_DOUBLE, 4));
  ObjHandle functions = keep(newObjectArray(fnClass, 2));
  for (int k = 0; k < 2; k++) langInts(handleToPointer(functions))[k] = int32_t(keep(newObject(fnClass)));
  ObjHandle cmp = keep(newObject(cmpClass));
  ObjHandle sortee = keep(newArray(TYPE_INT, 40));
  // 17 and 40 share no factor, so (i * 17) % 40 is a permutation of 0..39 and the sorted array
  // must read 0..39.
  for (int i = 0; i < 40; i++) langInts(handleToPointer(sortee))[i] = (i * 17) % 40;
  ObjHandle dests = keep(newObjectArray(objectClass, 2));
  ObjHandle sub = keep(newObject(startupLoadClass("zub/util/SubString")));
  langInts(handleToPointer(dests))[0] = int32_t(dbl);
  langInts(handleToPointer(dests))[1] = int32_t(sub);
  ObjHandle line = keep(charArray("2.5 word"));
  ObjHandle formats = keep(newArray(TYPE_INT, 2));
  langInts(handleToPointer(formats))[0] = 4;
  langInts(handleToPointer(formats))[1] = 12;
  ObjHandle ba = keep(newObject(startupLoadClass("zub/util/ByteArray")));
  ClassFileBuilder mpnBuilder("StressMPN");
  mpnBuilder.fields.push_back({0x0001, "words", "[I"});
  mpnBuilder.fields.push_back({0x0001, "length", "I"});
  std::vector<uint8_t> bytes = mpnBuilder.build();
  // The class is built from class-file bytes with its words and length fields at words 1 and 2,
  // where the loop below stores them.
  ClassRec* mpnClass = defineClassForLoader(0, reinterpret_cast<const uint8_t*>("StressMPN"), 9, bytes.data(),
                                            int32_t(bytes.size()), 0, int32_t(bytes.size()));
  ASSERT_NE(mpnClass, nullptr);
  ObjHandle m[4];
  for (ObjHandle& x : m) {
    x = keep(newObject(mpnClass));
    ObjHandle w = newArray(TYPE_INT, 1);
    // 0x70000000 fits one word but the product of two such values does not, so the multiply must
    // grow the result's words array while it holds its operands.
    langInts(handleToPointer(w))[0] = 0x70000000;
    handleToPointer(x)[1] = w;
    handleToPointer(x)[2] = 1;
  }
  nativeBytecodeCaller = allocatingCaller;
  heap.gcStress = true;
  // Counting from here shows whether collections ran inside the natives below.
  uint32_t before = heap.collections;
  Var r[1];

  // Copies 3 chars of chars, from index 1, into s, giving bcd.
  Var mutate[5] = {s, chars, 1, 3, 0};
  vmMutateString(r, mutate);
  EXPECT_EQ(text(s), "bcd");
  Var create[1] = {chars};
  vmCreateStringWithChars(r, create);
  EXPECT_EQ(text(r[0]), "abcdefgh");
  Var d[2];
  putDouble(d, -2.25);
  convertToStringDouble(r, d);
  EXPECT_EQ(text(r[0]), "-2.25");
  Var bad[4] = {chars, 0, 3, 10};
  convertParseInt(r, bad);
  EXPECT_EQ(pendingMessage(), "abc");
  clear();
  Var fromStr[2] = {dbl, keep(str("1.5e2"))};
  doubleFromString(r, fromStr);
  // Formats the 150 stored by the parse above in width 8 with two decimals; the zero fill comes
  // from options 1.
  Var toStr[4] = {dbl, 8, 2, 1};
  doubleToStringFormatted(r, toStr);
  EXPECT_EQ(text(r[0]), "00150.00");
  Var decode[5] = {utf, 0, 4, 0, 2};
  utilsDecodeUtf8(r, decode);
  ASSERT_NE(r[0], 0u);
  // Four bytes decode to three chars, yet the result has 5, with the first decoded char at index
  // 2.
  EXPECT_EQ(arrayLength(handleToPointer(r[0])), 5);
  EXPECT_EQ(reinterpret_cast<char16_t*>(arrayData(handleToPointer(r[0])))[2], u'\u00E9');
  Var matrix[7] = {params, 0, 2, 2, functions, results, 0};
  doubleMatrixFunction(r, matrix);
  EXPECT_EQ(pending(), "");
  const uint32_t* rw = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(results)));
  // Words 6 and 7 are element 3, filled by the call for rowIndex 1.
  EXPECT_EQ(langWordsToDouble(rw[6], rw[7]), 1.0);
  Var sort[4] = {sortee, 40, cmp, 0};
  utilsSort(r, sort);
  for (int i = 0; i < 40; i++) EXPECT_EQ(langInts(handleToPointer(sortee))[i], i);
  Var parse[5] = {dests, formats, line, 0, 8};
  dataParserNativeParse(r, parse);
  EXPECT_EQ(pending(), "");
  EXPECT_EQ(langWordsToDouble(handleToPointer(dbl)[1], handleToPointer(dbl)[2]), 2.5);
  // The SubString's first field must refer to the line array itself.
  EXPECT_EQ(handleToPointer(sub)[1], line);
  // Fifty appends make the ByteArray's buffer grow. Word 1 of the ByteArray is its buffer and word
  // 2 its used length, both fetched again for each read.
  for (int i = 0; i < 50; i++) ASSERT_TRUE(compactIntAppend(ba, 0x12345 * i));
  int32_t pos = 0, v = 0;
  for (int i = 0; i < 50; i++) {
    ASSERT_TRUE(compactIntRead(arrayData(handleToPointer(handleToPointer(ba)[1])), int32_t(handleToPointer(ba)[2]), &pos, &v));
    EXPECT_EQ(v, 0x12345 * i);
  }
  Var mul[5] = {m[0], m[1], m[2], m[3], 0};  // c = a * b needs a longer words array
  mpnTest(r, mul);
  Var div[5] = {m[2], m[1], m[0], m[3], 1};   // back: quotient a, remainder 0
  mpnTest(r, div);
  EXPECT_EQ(pending(), "");
  // Dividing the product by m[1] must give back a one-word quotient of 0x70000000 and a zero
  // remainder.
  EXPECT_EQ(handleToPointer(m[0])[2], 1u);
  EXPECT_EQ(langInts(handleToPointer(handleToPointer(m[0])[1]))[0], 0x70000000);
  EXPECT_EQ(langInts(handleToPointer(handleToPointer(m[3])[1]))[0], 0);
  // Stress is turned off before the checks, so they trigger no collections of their own.
  heap.gcStress = false;
  // More than ten collections shows that allocations inside the natives really ran collections.
  EXPECT_GT(heap.collections, before + 10);
  std::string why;
  EXPECT_EQ(collectionVerifyFailures(&why), 0u) << why;
  EXPECT_TRUE(verifyHeap(&why)) << why;
}
