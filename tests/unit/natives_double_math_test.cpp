// zub/sys/Double, zub/sys/Long, java/lang/Math and zub/sys/Math natives:
// field formats with widths, decimals and options, special values, the
// calculate operations, the generator's range and matrixFunction's checks.
#include <cmath>

#include "tests/unit/lang_natives_fixture.h"
#include "vm/classes/class_lookup.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/natives/lang/lang_natives.h"

// Natives under test, each called as native(result, args): arguments are read from the args array,
// where a double or a long takes two slots, and the answer is written through the first pointer.
Var* doubleToStringFormatted(Var*, Var*);
Var* doubleFromString(Var*, Var*);
Var* doubleIs(Var*, Var*);
Var* doubleSetSpecial(Var*, Var*);
Var* doubleMatrixFunction(Var*, Var*);
Var* longToStringFormatted(Var*, Var*);
Var* longFromString(Var*, Var*);
Var* mathSin(Var*, Var*);
Var* mathCos(Var*, Var*);
Var* mathTan(Var*, Var*);
Var* mathIEEEremainder(Var*, Var*);
Var* mathAtan2(Var*, Var*);
Var* sysMathCalculateNative(Var*, Var*);
Var* sysMathConstant(Var*, Var*);
Var* sysMathRand(Var*, Var*);
Var* sysMathSrand(Var*, Var*);

struct DoubleMathTest : LangNativesTest {
  // Builds a Double holding v. Field slot n of an object lives in word n + 1, so the value field
  // (slot 0, see FieldWordsMatchTheClassLibrary) is split by langDoubleToWords into words 1 and 2.
  ObjHandle newDouble(double v) {
    ObjHandle d = newObject(startupLoadClass("zub/sys/Double"));
    uint32_t* o = handleToPointer(d);
    langDoubleToWords(v, &o[1], &o[2]);
    return d;
  }
  // Reads the value back from the same two words, so a native that stored into the Double is seen
  // here.
  double valueOf(ObjHandle d) {
    uint32_t* o = handleToPointer(d);
    return langWordsToDouble(o[1], o[2]);
  }
  // Runs one calculate operation. The op code goes in slot 0 and each double takes two slots, a in
  // 1..2 and b in 3..4, which is why five Vars are needed even for one-argument operations.
  double calc(int op, double a, double b) {
    Var args[5] = {Var(op)};
    putDouble(args + 1, a);
    putDouble(args + 3, b);
    Var r[1];
    sysMathCalculateNative(r, args);
    return doubleResult(r);
  }
};

// The natives address fields by fixed word offsets, so this test pins each slot. A double takes
// two slots: result at slot 3 is followed by rowIndex at slot 5, which the natives read as word 6.
TEST_F(DoubleMathTest, FieldWordsMatchTheClassLibrary) {
  struct Field {
    const char* cls;
    const char* name;
    const char* desc;
    int slot;
  } fields[] = {
      {"zub/sys/Double", "value", "D", 0},
      {"zub/sys/Long", "value", "J", 0},
      {"zub/sys/MathFunctionData", "doubleArrayOfParameters", "[D", 0},
      {"zub/sys/MathFunctionData", "parameterStartIndex", "I", 1},
      {"zub/sys/MathFunctionData", "parameterCount", "I", 2},
      {"zub/sys/MathFunctionData", "result", "D", 3},
      {"zub/sys/MathFunctionData", "rowIndex", "I", 5},
      {"zub/sys/MathFunctionData", "colIndex", "I", 6},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    ClassRec* cls = startupLoadClass(f.cls);
    ASSERT_NE(cls, nullptr);
    // Looks the field up by name and descriptor, passed as byte pointers with explicit lengths so
    // that no terminator is relied on.
    FieldRec* rec = findField(cls, reinterpret_cast<const uint8_t*>(f.name), uint32_t(std::strlen(f.name)),
                              reinterpret_cast<const uint8_t*>(f.desc), uint32_t(std::strlen(f.desc)), nullptr);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(fieldSlot(rec), f.slot);
  }
}

TEST_F(DoubleMathTest, DoubleToTextFormats) {
  // Each row passes width, decimals and options. Width 0 pads nothing. A text longer than the
  // width becomes width '#' characters, so 12345.0 in width 3 gives ###. A negative decimals count
  // drops trailing zeros, so 2.5 with -3 gives 2.5. Very small and very large magnitudes switch to
  // exponent form unless NUM_NO_EXP_NOTATION is given.
  struct Case {
    double value;
    int width, decimals, options;
    const char* text;
  } cases[] = {
      {1.2345, 0, 2, 0, "1.24"},
      {1.2345, 0, 2, NUM_TRUNCATE, "1.23"},
      {0.0, 0, 0, 0, "0"},
      {0.0, 0, 0, NUM_AT_LEAST_ONE_DECIMAL, "0.0"},
      {2.5, 0, -3, 0, "2.5"},
      {-3.0, 6, 1, 0, "  -3.0"},
      {-3.0, 6, 1, NUM_ZERO_FILL, "-003.0"},
      {12345.0, 3, 0, 0, "###"},
      {2.0E20, 0, 2, 0, "2.00e+20"},
      {2.0E-20, 0, 2, 0, "2.00e-20"},
      {0.002, 0, 2, 0, "2.00e-3"},
      {0.002, 0, 2, NUM_NO_EXP_NOTATION, "0.00"},
      {NAN, 2, 0, 0, "##"},
      {NAN, 0, 0, 0, "NaN"},
      {HUGE_VAL, 0, 0, 0, "+Inf"},
      {-HUGE_VAL, 4, 0, 0, "-Inf"},
      {-HUGE_VAL, 3, 0, 0, "###"},
      {1234.5, 0, 2, NUM_EXP_NOTATION, "1.24e+3"},
      {1e20, 0, 1, 0, "1.0e+20"},
      {9.999e-5, 0, 2, 0, "1.00e-4"},
      {2.0E20, 6, 2, 0, "######"},
      {2.0E20, 3, 2, 0, "###"},
      {3.14159, 5, -4, 0, "3.141"},  // decimals cut after rounding at four,
      {-0.5, 0, 0, 0, "-1"},
      {7.0, 0, 3, NUM_FREE_DECIMAL | NUM_AT_LEAST_ONE_DECIMAL, "7.0"},
      {1.0E30, 0, 0, NUM_NO_EXP_NOTATION, "1000000000000000019884624838656"},
  };
  // SCOPED_TRACE labels any failure with the expected text, since the rows carry no name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ObjHandle d = newDouble(c.value);
    // The Double object goes in slot 0, followed by width, decimals and options.
    Var args[4] = {d, Var(c.width), Var(c.decimals), Var(c.options)};
    Var r[1] = {};
    doubleToStringFormatted(r, args);
    EXPECT_EQ(text(r[0]), c.text);
  }
}

// A -1 in hex prints all sixteen digits, so the value is taken as 64-bit two's complement.
// INT64_MIN prints its full magnitude.
TEST_F(DoubleMathTest, LongToTextFormats) {
  struct Case {
    int64_t value;
    int width, options;
    const char* text;
  } cases[] = {
      {255, 4, NUM_HEX | NUM_ZERO_FILL, "00FF"},
      {255, 4, NUM_HEX, "  FF"},
      {255, 1, NUM_HEX, "#"},
      {-1, 0, NUM_HEX, "FFFFFFFFFFFFFFFF"},
      {-42, 5, 0, "  -42"},
      {-42, 5, NUM_ZERO_FILL, "-0042"},
      {-42, 2, 0, "##"},
      {0, 0, 0, "0"},
      {INT64_MIN, 0, 0, "-9223372036854775808"},
  };
  ClassRec* longClass = startupLoadClass("zub/sys/Long");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ObjHandle l = newObject(longClass);
    // The long is split into its low word (word 1) and high word (word 2), the layout the natives
    // read for the value field.
    handleToPointer(l)[1] = uint32_t(uint64_t(c.value));
    handleToPointer(l)[2] = uint32_t(uint64_t(c.value) >> 32);
    Var args[3] = {l, Var(c.width), Var(c.options)};
    Var r[1] = {};
    longToStringFormatted(r, args);
    EXPECT_EQ(text(r[0]), c.text);
  }
}

TEST_F(DoubleMathTest, FromStringAndSpecialValues) {
  Var r[1] = {};
  ObjHandle d = newDouble(5);
  // Leading blanks and the thousands comma are skipped, so 1,234.5e2 reads as 1234.5 times 100,
  // which is 123450.
  Var a[2] = {d, str("  1,234.5e2")};
  doubleFromString(r, a);
  EXPECT_EQ(valueOf(d), 123450.0);
  // A null string resets the value to 0 rather than leaving the earlier 123450.
  a[1] = 0;
  doubleFromString(r, a);
  EXPECT_EQ(valueOf(d), 0.0);

  ObjHandle l = newObject(startupLoadClass("zub/sys/Long"));
  // A stray character (12a) or an empty text gives 0, while INT64_MAX reads back exactly.
  struct LCase {
    const char* text;
    int64_t value;
  } lcases[] = {{"-123", -123}, {"12a", 0}, {"", 0}, {"9223372036854775807", INT64_MAX}};
  for (const LCase& c : lcases) {
    Var la[2] = {l, str(c.text)};
    longFromString(r, la);
    // The long is reassembled from its low and high words before it is compared.
    EXPECT_EQ(int64_t(uint64_t(handleToPointer(l)[1]) | (uint64_t(handleToPointer(l)[2]) << 32)), c.value);
  }

  // Each code's stored value is checked, and the native must return the same Double handle it
  // filled. Codes 3 and 9 both give 0.0.
  struct Special {
    int what;
    double value;
  } specials[] = {{1, -1.0}, {2, 1.0}, {3, 0.0}, {4, HUGE_VAL}, {5, -HUGE_VAL}, {6, HUGE_VAL}, {9, 0.0}};
  for (const Special& s : specials) {
    Var sa[2] = {d, Var(s.what)};
    doubleSetSpecial(r, sa);
    EXPECT_EQ(r[0], d);
    EXPECT_EQ(valueOf(d), s.value);
  }
  // Code 7 stores a NaN. It is checked by its bits because NaN never compares equal: high word
  // 0x7FF80000 with low word 0 is the IEEE 754 quiet NaN with an empty payload.
  Var nanArgs[2] = {d, 7};
  doubleSetSpecial(r, nanArgs);
  EXPECT_EQ(handleToPointer(d)[2], 0x7FF80000u);
  EXPECT_EQ(handleToPointer(d)[1], 0u);

  // is(): rows of value, then the answer for classes 1..9
  struct IsCase {
    double value;
    const char* answers;  // for NEGATIVE .. VALID, then an unknown class
  } isCases[] = {
      {-2.0, "100000010"}, {3.0, "010000010"}, {0.0, "001000010"}, {-0.0, "001000010"},
      {HUGE_VAL, "010101000"}, {-HUGE_VAL, "100011000"}, {NAN, "000000100"},
  };
  // Reading the answer strings: -0.0 answers as zero and not as negative. Both infinities match
  // class 6 but fail class 8, which every finite value matches. NaN matches class 7 only, and no
  // value matches class 9.
  for (const IsCase& c : isCases) {
    ObjHandle v = newDouble(c.value);
    for (int what = 1; what <= 9; what++) {
      Var ia[2] = {v, Var(what)};
      doubleIs(r, ia);
      // Subtracting '0' turns the answer character into the 0 or 1 the native must return.
      EXPECT_EQ(r[0], Var(c.answers[what - 1] - '0')) << c.value << " class " << what;
    }
  }
}

TEST_F(DoubleMathTest, TrigonometryAndCalculate) {
  const double pi = std::acos(-1.0);
  Var args[4];
  Var r[1];
  // Math gives Java's results near the zeros and poles; calculate flushes them.
  putDouble(args, pi);
  mathSin(r, args);
  EXPECT_EQ(doubleResult(r), 1.2246467991473532e-16);
  putDouble(args, 1e-20);
  mathSin(r, args);
  // For a tiny argument sin(x) equals x exactly in doubles, so 1e-20 must come back unchanged.
  EXPECT_EQ(doubleResult(r), 1e-20);
  putDouble(args, pi / 2);
  mathCos(r, args);
  EXPECT_EQ(doubleResult(r), 6.123233995736766e-17);
  // tan at the rounded pi/2 is large but finite, and its sign follows the side of the pole the
  // argument lies on.
  mathTan(r, args);
  EXPECT_EQ(doubleResult(r), 1.633123935319537e16);
  putDouble(args, -pi / 2);
  mathTan(r, args);
  EXPECT_EQ(doubleResult(r), -1.633123935319537e16);
  putDouble(args, -7.5);
  putDouble(args + 2, 2.0);
  mathIEEEremainder(r, args);
  EXPECT_EQ(doubleResult(r), -1.5);  // truncated quotient, not nearest
  putDouble(args, 1.0);
  putDouble(args + 2, -1.0);
  mathAtan2(r, args);
  // EXPECT_DOUBLE_EQ allows four units in the last place, because 3 * pi / 4 computed here may
  // round differently from atan2.
  EXPECT_DOUBLE_EQ(doubleResult(r), 3 * pi / 4);

  // Rows are op, a, b and the expected result. Op 8 maps 270 to -pi/2, 720 to 0 and -450 to -pi/2,
  // and keeps 180 and -180 apart as pi and -pi. Op 9 maps 3pi/2 back to -90. Op 1 on pi gives
  // exactly 0 and op 3 on pi/2 gives infinity, unlike the Math natives above.
  struct Case {
    int op;
    double a, b, result;
  } cases[] = {
      {8, 270, 0, -pi / 2},   {8, 180, 0, pi},       {8, -180, 0, -pi},   {8, 720, 0, 0.0},
      {8, -450, 0, -pi / 2},  {9, 3 * pi / 2, 0, -90}, {10, 8, 2, 3},      {11, std::exp(2.0), 0, 2},
      {13, 2, 10, 1024},      {17, 3, 4, 12},        {18, 1, 4, 0.25},    {19, 1, 2, 3},
      {20, 1, 2, -1},         {21, 5, 0, -5},        {22, -5, 0, 5},      {23, -7.5, 2, -1.5},
      {24, 2, 1, 1},          {25, 1, 1, 1},         {26, 2, 1, 0},       {27, 1, 1, 1},
      {28, 1, 2, 0},          {29, 0, 2, 1},         {30, 0, 2, 0},       {31, 0, 0, 1},
      {32, 1, 1, 0},          {32, 1, 0, 1},         {33, 1, 2, 2},       {34, 1, 2, 1},
      {35, 1, 2, 2},          {36, 2.5, 0, 3},       {37, -2.5, 0, -2},   {37, 2.4, 0, 2},
      {37, -2.6, 0, -3},      {15, 1.2, 0, 2},       {16, 1.8, 0, 1},     {14, 9, 0, 3},
      {0, 1, 1, 0},           {38, 1, 1, 0},         {1, pi, 0, 0},       {3, pi / 2, 0, HUGE_VAL},
  };
  for (const Case& c : cases) {
    double got = calc(c.op, c.a, c.b);
    // A relative tolerance cannot serve these rows. For 0 it is 0 anyway, and for infinity the
    // difference is NaN and never within range, so these rows are compared exactly.
    if (std::isinf(c.result) || c.result == 0) EXPECT_EQ(got, c.result) << "op " << c.op;
    else EXPECT_NEAR(got, c.result, 1e-12 * std::fabs(c.result)) << "op " << c.op;
  }
  // Infinite angles give NaN instead of looping.
  EXPECT_TRUE(std::isnan(calc(8, HUGE_VAL, 0)));
  EXPECT_TRUE(std::isnan(calc(9, -HUGE_VAL, 0)));
}

// Codes 1 and 2 must match acos(-1) and exp(1) bit for bit; code 3 gives 0.0.
TEST_F(DoubleMathTest, ConstantsAndGenerator) {
  Var r[1];
  Var a[1] = {1};
  sysMathConstant(r, a);
  EXPECT_EQ(doubleResult(r), std::acos(-1.0));
  a[0] = 2;
  sysMathConstant(r, a);
  EXPECT_EQ(doubleResult(r), std::exp(1.0));
  a[0] = 3;
  sysMathConstant(r, a);
  EXPECT_EQ(doubleResult(r), 0.0);

  // Seeding with 1 must give the same sequence every time, as the reseed at the end checks.
  Var seed[1] = {1};
  sysMathSrand(r, seed);
  Var none[1];
  sysMathRand(r, none);
  EXPECT_EQ(r[0], 41u);  // the classic first value for seed 1
  sysMathRand(r, none);
  EXPECT_EQ(r[0], 18467u);
  int32_t maxSeen = 0;
  for (int i = 0; i < 1000; i++) {
    sysMathRand(r, none);
    // Every value must fit in 15 bits. A maximum above 30000 over 1000 draws shows the top of that
    // range is reached.
    ASSERT_LE(r[0], 0x7FFFu);
    maxSeen = std::max(maxSeen, int32_t(r[0]));
  }
  EXPECT_GT(maxSeen, 30000);
  sysMathSrand(r, seed);
  sysMathRand(r, none);
  EXPECT_EQ(r[0], 41u);
}

namespace {
// A stand-in for the interpreter: "runs" doFunction by storing, in the
// data's result, parameters[start + colIndex] * (rowIndex + 1); raises on
// row 2 when asked.
bool raiseOnRow2 = false;
// Counts fakeCaller runs, so the test can check how many doFunction calls a run made.
int calls = 0;
// Matches the nativeBytecodeCaller hook, with the MathFunctionData in the second of two slots. Its
// words follow slot + 1: d[1] is the parameter array, d[2] the start index, d[4..5] the result,
// d[6] rowIndex and d[7] colIndex.
bool fakeCaller(MethodRec*, const Var* args, int argSlots, Var*) {
  calls++;
  EXPECT_EQ(argSlots, 2);
  uint32_t* d = handleToPointer(args[1]);
  if (raiseOnRow2 && d[6] == 2) {
    throwByName("java/lang/RuntimeException", "row 2");
    // Returning false with an exception thrown is how the hook reports failure to the native.
    return false;
  }
  uint32_t* p = handleToPointer(d[1]);
  // Each double element takes two words, so element start + colIndex begins at word 2 * (start +
  // colIndex) of the array data.
  const uint32_t* w = reinterpret_cast<uint32_t*>(arrayData(p)) + 2 * (d[2] + d[7]);
  double v = langWordsToDouble(w[0], w[1]) * double(d[6] + 1);
  langDoubleToWords(v, &d[4], &d[5]);
  return true;
}
}  // namespace

TEST_F(DoubleMathTest, MatrixFunctionRunsRowsAndChecksBounds) {
  ClassRec* fnClass = startupLoadClass("zub/sys/MathFunction");
  ASSERT_NE(fnClass, nullptr);
  // The doFunction body is the single byte 0xB1, the JVM return instruction. It never runs,
  // because the hook takes the call.
  ClassRec* impl = defineClassWith("TestMathFunction", "zub/sys/MathFunction", "doFunction",
                                   "(Lzub/sys/MathFunctionData;)V", {0xB1});
  ASSERT_NE(impl, nullptr) << pending();
  // From here doFunction calls go to fakeCaller; the hook is cleared again at the end of the test.
  nativeBytecodeCaller = fakeCaller;
  ObjHandle params = newArray(TYPE_DOUBLE, 6);
  for (int i = 0; i < 6; i++) {
    uint32_t* w = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(params))) + 2 * i;
    langDoubleToWords(double(i + 1), &w[0], &w[1]);
  }
  ObjHandle results = newArray(TYPE_DOUBLE, 7);
  ObjHandle functions = newObjectArray(fnClass, 2);
  Var r[1];
  // null function element
  Var args[7] = {params, 0, 3, 2, functions, results, 1};
  doubleMatrixFunction(r, args);
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
  // bounds: parameters too short, results too short, products that wrap in 32 bits
  Var tooMany[7] = {params, 1, 3, 2, functions, results, 0};
  doubleMatrixFunction(r, tooMany);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // 0x40000000 times 4 is 2^32, which wraps to 0 in 32 bits. The check must still reject it rather
  // than see an empty range.
  Var wraps[7] = {params, 0, 0x40000000, 4, functions, results, 0};
  doubleMatrixFunction(r, wraps);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // A null parameter array raises NullPointerException rather than a bounds error.
  Var nulls[7] = {0, 0, 1, 1, functions, results, 0};
  doubleMatrixFunction(r, nulls);
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();

  // Two functions over 3 rows of 2 parameters from index 0, results from 1.
  for (int k = 0; k < 2; k++) langInts(handleToPointer(functions))[k] = int32_t(newObject(impl));
  calls = 0;
  Var run[7] = {params, 0, 3, 2, functions, results, 1};
  doubleMatrixFunction(r, run);
  EXPECT_EQ(pending(), "");
  EXPECT_EQ(calls, 6);
  // Row r, function k reads parameter 2r + k, multiplies it by r + 1 and stores it at 1 + 2r + k.
  // For example, row 1, function 0 reads 3 and stores 3 * 2 at index 3. Index 0 lies before the
  // result start and stays 0.
  const double expected[7] = {0, 1, 2, 3 * 2, 4 * 2, 5 * 3, 6 * 3};
  const uint32_t* w = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(results)));
  for (int i = 0; i < 7; i++) EXPECT_EQ(langWordsToDouble(w[2 * i], w[2 * i + 1]), expected[i]) << i;

  // An exception in row 2 stops at once; that row's results stay unstored.
  ObjHandle results2 = newArray(TYPE_DOUBLE, 6);
  raiseOnRow2 = true;
  calls = 0;
  Var failing[7] = {params, 0, 3, 2, functions, results2, 0};
  doubleMatrixFunction(r, failing);
  raiseOnRow2 = false;
  EXPECT_EQ(pending(), "java/lang/RuntimeException");
  // Rows 0 and 1 make four calls and the first call of row 2 raises, giving five calls. Row 1's
  // product 3 * 2 is stored at index 2, while row 2's index 4 stays 0.
  EXPECT_EQ(calls, 5);
  w = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(results2)));
  EXPECT_EQ(langWordsToDouble(w[2 * 2], w[2 * 2 + 1]), 3 * 2.0);
  EXPECT_EQ(langWordsToDouble(w[2 * 4], w[2 * 4 + 1]), 0.0);
  clear();
  nativeBytecodeCaller = nullptr;
}
