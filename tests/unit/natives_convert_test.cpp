// The Convert natives and the Vm string/array natives: parsing limits and bad
// digits, formatting with radix and options, bitwise conversions, shared and
// refilled strings, overlapping and mistyped array copies, region equality.
#include <cmath>
#include <limits>

#include "tests/unit/lang_natives_fixture.h"
#include "vm/natives/lang/lang_natives.h"

Var* convertToDouble(Var*, Var*);
Var* convertToLong(Var*, Var*);
Var* convertParseInt(Var*, Var*);
Var* convertParseLong(Var*, Var*);
Var* convertParseDouble(Var*, Var*);
Var* convertFormatInt(Var*, Var*);
Var* convertFormatLong(Var*, Var*);
Var* convertFormatDouble(Var*, Var*);
Var* convertToStringChar(Var*, Var*);
Var* convertToStringBoolean(Var*, Var*);
Var* convertToStringInt(Var*, Var*);
Var* convertToStringLong(Var*, Var*);
Var* convertToStringDouble(Var*, Var*);
Var* convertToStringFloat(Var*, Var*);
Var* convertToLongBitwise(Var*, Var*);
Var* convertToIntBitwise(Var*, Var*);
Var* convertToDoubleBitwise(Var*, Var*);
Var* convertToFloatBitwise(Var*, Var*);
Var* vmGetStringChars(Var*, Var*);
Var* vmCreateStringWithChars(Var*, Var*);
Var* vmMutateString(Var*, Var*);
Var* vmCopyArray(Var*, Var*);
Var* vmToInt(Var*, Var*);
Var* stringEqualsRegion(Var*, Var*);

using ConvertTest = LangNativesTest;

namespace {
// One case for convertParseInt or convertParseLong: the text, the radix, and either the expected
// value or the exception with its message.
struct IntParseCase {
  const char* text;
  int radix;
  int64_t value;
  const char* exception;  // "" for success
  const char* message;    // expected message when raising
};
}  // namespace

// On overflow the message holds the digits without the minus sign, so "-2147483649" reports
// "2147483649"; a lone "-" gives an empty message; radix 1 or 37 raises IllegalArgumentException
// with no message, shown as "<null>".
TEST_F(ConvertTest, ParseIntAndLongLimitsAndBadDigits) {
  const IntParseCase intCases[] = {
      {"-2147483648", 10, INT32_MIN, "", ""},
      {"2147483647", 10, INT32_MAX, "", ""},
      {"2147483648", 10, 0, "java/lang/NumberFormatException", "2147483648"},
      {"-2147483649", 10, 0, "java/lang/NumberFormatException", "2147483649"},
      {"-", 10, 0, "java/lang/NumberFormatException", ""},
      {"12", 37, 0, "java/lang/IllegalArgumentException", "<null>"},
      {"12", 1, 0, "java/lang/IllegalArgumentException", "<null>"},
      {"ff", 16, 255, "", ""},
      {"FF", 16, 255, "", ""},
      {"fg", 16, 0, "java/lang/NumberFormatException", "fg"},
      {"zz", 36, 35 * 36 + 35, "", ""},
      {"101", 2, 5, "", ""},
      {"102", 2, 0, "java/lang/NumberFormatException", "102"},
      {"99999999999999999999999", 10, 0, "java/lang/NumberFormatException", "99999999999999999999999"},
      {"1 ", 10, 0, "java/lang/NumberFormatException", "1 "},
  };
  for (const IntParseCase& c : intCases) {
    SCOPED_TRACE(c.text);
    clear();
    // Arguments are the char array, the start, the count and the radix.
    Var args[4] = {charArray(c.text), 0, Var(std::strlen(c.text)), Var(c.radix)};
    Var r[1] = {};
    convertParseInt(r, args);
    EXPECT_EQ(pending(), c.exception);
    if (*c.exception) EXPECT_EQ(pendingMessage(), c.message);
    else EXPECT_EQ(int32_t(r[0]), int32_t(c.value));
  }
  // Both signed limits must parse in decimal and in hex, including "-8000000000000000"; one past
  // either limit raises.
  const IntParseCase longCases[] = {
      {"-9223372036854775808", 10, INT64_MIN, "", ""},
      {"9223372036854775807", 10, INT64_MAX, "", ""},
      {"9223372036854775808", 10, 0, "java/lang/NumberFormatException", "9223372036854775808"},
      {"21000000000000000000", 10, 0, "java/lang/NumberFormatException", "21000000000000000000"},
      {"-9223372036854775809", 10, 0, "java/lang/NumberFormatException", "9223372036854775809"},
      {"7fffffffffffffff", 16, INT64_MAX, "", ""},
      {"-8000000000000000", 16, INT64_MIN, "", ""},
  };
  for (const IntParseCase& c : longCases) {
    SCOPED_TRACE(c.text);
    clear();
    Var args[4] = {charArray(c.text), 0, Var(std::strlen(c.text)), Var(c.radix)};
    Var r[1] = {};
    convertParseLong(r, args);
    EXPECT_EQ(pending(), c.exception);
    if (*c.exception) EXPECT_EQ(pendingMessage(), c.message);
    else EXPECT_EQ(longResult(r), c.value);
  }
}

TEST_F(ConvertTest, StrictParsersCheckTheirText) {
  Var r[1] = {};
  // null text, empty count, range beyond the array
  Var nullArgs[4] = {0, 0, 1, 10};
  convertParseInt(r, nullArgs);
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
  Var emptyArgs[4] = {charArray("12"), 0, 0, 10};
  convertParseInt(r, emptyArgs);
  EXPECT_EQ(pending(), "java/lang/NumberFormatException");
  EXPECT_EQ(pendingMessage(), "<null>");
  clear();
  Var outside[4] = {charArray("12"), 1, 2, 10};
  convertParseLong(r, outside);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // A character whose low byte is a digit is not a digit: U+0131 narrows to '1'.
  Var wide[4] = {charArray(u"1\u0131"), 0, 2, 10};
  convertParseInt(r, wide);
  EXPECT_EQ(pending(), "java/lang/NumberFormatException");
  clear();
  // a sub-range of a longer array
  Var sub[4] = {charArray("xx42yy"), 2, 2, 10};
  convertParseInt(r, sub);
  EXPECT_EQ(pending(), "");
  EXPECT_EQ(r[0], 42u);
}

// A sign, or a bare point on either side of the digits, is accepted; overflow gives infinity,
// underflow gives 0.0, and the smallest subnormal survives; commas, spaces, a missing exponent or
// trailing text fail; 30 digits round to the nearest double.
TEST_F(ConvertTest, ParseDoubleStrict) {
  struct Case {
    const char16_t* text;
    double value;
    bool fails;
  } cases[] = {
      {u"1.5E3", 1500.0, false},      {u"-0.25", -0.25, false},      {u"+7", 7.0, false},
      {u".5", 0.5, false},            {u"5.", 5.0, false},           {u"1e-3", 0.001, false},
      {u"0.1", 0.1, false},           {u"1e400", HUGE_VAL, false},   {u"-1e400", -HUGE_VAL, false},
      {u"1e-400", 0.0, false},        {u"4.9e-324", 4.9e-324, false}, {u"1,5", 0, true},
      {u"-", 0, true},                {u".", 0, true},               {u"1e", 0, true},
      {u"1e5x", 0, true},             {u"1.5 ", 0, true},            {u"\u0131", 0, true},
      {u"123456789012345678901234567890", 1.2345678901234568e29, false},
  };
  for (const Case& c : cases) {
    std::u16string t(c.text);
    // The trace label narrows each char16_t to char only for the message.
    SCOPED_TRACE(std::string(t.begin(), t.end()));
    clear();
    Var args[3] = {charArray(t), 0, Var(t.size())};
    Var r[1] = {};
    convertParseDouble(r, args);
    if (c.fails) {
      EXPECT_EQ(pending(), "java/lang/NumberFormatException");
    } else {
      EXPECT_EQ(pending(), "");
      EXPECT_EQ(doubleResult(r), c.value);
    }
  }
  clear();
  // The exception message carries the whole text.
  Var args[3] = {charArray("1,5"), 0, 3};
  Var r[1] = {};
  convertParseDouble(r, args);
  EXPECT_EQ(pendingMessage(), "1,5");
}

// The lenient parsers never raise: the long parser yields 0 for "12a", "+3" and "1e-2", reading
// only "-42" and INT64_MIN, while the double parser takes the leading number, skipping spaces and
// commas ("  1,234.5e2" is 123450) and accepting a fractional exponent.
TEST_F(ConvertTest, LenientParsers) {
  struct Case {
    const char* text;
    int64_t longValue;
    double doubleValue;
  } cases[] = {
      {"12a", 0, 12.0},         {"-", 0, 0.0},           {"", 0, 0.0},
      {"-42", -42, -42.0},      {"  1,234.5e2", 0, 123450.0}, {"+3", 0, 3.0},
      {"1e-2", 0, 0.01},        {"abc", 0, 0.0},         {"2.5e0.5", 0, 2.5 * std::pow(10.0, 0.5)},
      {"18446744073709551617", 0, 18446744073709551617.0}, {"9223372036854775808", 0, 9223372036854775808.0},
      {"-9223372036854775808", INT64_MIN, -9223372036854775808.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Var args[3] = {charArray(c.text), 0, Var(std::strlen(c.text))};
    Var r[1] = {};
    convertToLong(r, args);
    EXPECT_EQ(longResult(r), c.longValue);
    convertToDouble(r, args);
    EXPECT_DOUBLE_EQ(doubleResult(r), c.doubleValue);
    EXPECT_EQ(pending(), "");
  }
  // null or out-of-range: 0, nothing raised
  Var r[1] = {};
  // Start 1 and count 5 run past the two-char array, so the long parser returns 0; a null array
  // makes the double parser return 0.0.
  Var bad[3] = {charArray("12"), 1, 5};
  convertToLong(r, bad);
  EXPECT_EQ(longResult(r), 0);
  Var nul[3] = {0, 0, 3};
  convertToDouble(r, nul);
  EXPECT_EQ(doubleResult(r), 0.0);
  EXPECT_EQ(pending(), "");
}

TEST_F(ConvertTest, FormatIntAndLong) {
  Var r[1] = {};
  // counting only
  Var countArgs[5] = {255, 0, 0, 16, 2};
  convertFormatInt(r, countArgs);
  EXPECT_EQ(r[0], 2u);
  struct Case {
    int64_t value;
    bool isLong;
    int radix;
    int options;
    const char* text;
  } cases[] = {
      {255, false, 16, 2, "FF"},
      {255, false, 16, 0, "ff"},
      {-1, false, 16, 1, "ffffffff"},
      {-1, false, 2, 1, "11111111111111111111111111111111"},
      {-1, false, 10, 0, "-1"},
      {0, false, 10, 0, "0"},
      {INT32_MIN, false, 10, 0, "-2147483648"},
      {INT64_MIN, true, 10, 0, "-9223372036854775808"},
      {-1, true, 16, 3, "FFFFFFFFFFFFFFFF"},
      {-1, true, 32, 1, "fvvvvvvvvvvvv"},
      {35, false, 36, 0, "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ObjHandle a = charArray(u"..........................................");
    Var r2[1] = {};
    if (c.isLong) {
      // The long goes in as its low word, then its high word.
      Var args[6] = {uint32_t(uint64_t(c.value)), uint32_t(uint64_t(c.value) >> 32), a, 3, Var(c.radix), Var(c.options)};
      convertFormatLong(r2, args);
    } else {
      Var args[5] = {uint32_t(int32_t(c.value)), a, 3, Var(c.radix), Var(c.options)};
      convertFormatInt(r2, args);
    }
    EXPECT_EQ(pending(), "");
    // The return is the number of chars written from index 3, and the three dots before it must
    // stay.
    ASSERT_EQ(int32_t(r2[0]), int32_t(std::strlen(c.text)));
    EXPECT_EQ(arrayText(a, 3, int32_t(r2[0])), c.text);
    EXPECT_EQ(arrayText(a, 0, 3), "...");
  }
  // errors: radix, unsigned radix, start outside, text not fitting
  struct Err {
    int start, radix, options, arrayLength;
    int32_t result;
    const char* exception;
  } errs[] = {
      {0, 37, 0, 8, -1, "java/lang/IllegalArgumentException"},
      {0, 10, 1, 8, -1, "java/lang/IllegalArgumentException"},
      {8, 10, 0, 8, 0, "java/lang/ArrayIndexOutOfBoundsException"},
      {-1, 10, 0, 8, 0, "java/lang/ArrayIndexOutOfBoundsException"},
      {6, 10, 0, 8, -1, "java/lang/ArrayIndexOutOfBoundsException"},
  };
  for (const Err& e : errs) {
    clear();
    ObjHandle a = charArray(std::u16string(size_t(e.arrayLength), u'.'));
    Var args[5] = {12345, a, Var(e.start), Var(e.radix), Var(e.options)};
    convertFormatInt(r, args);
    EXPECT_EQ(pending(), e.exception);
    EXPECT_EQ(int32_t(r[0]), e.result);
    EXPECT_EQ(arrayText(a, 0, e.arrayLength), std::string(size_t(e.arrayLength), '.'));
  }
}

// Whole numbers keep ".0"; 1/3 and 0.000123456789012345 are cut to 12 significant digits; 1e20
// switches to "1.0e+20"; NaN and the infinities print as "NaN", "+Inf" and "-Inf".
TEST_F(ConvertTest, FormatDoubleAndToString) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.5"},        {100.0, "100.0"},           {0.0, "0.0"},          {-2.25, "-2.25"},
      {0.1, "0.1"},        {1.0 / 3, "0.333333333333"}, {1e20, "1.0e+20"},     {2.0E-20, "2.0e-20"},
      {NAN, "NaN"},        {HUGE_VAL, "+Inf"},         {-HUGE_VAL, "-Inf"},   {123456789.125, "123456789.125"},
      {1234567.1, "1234567.1"}, {0.000123456789012345, "0.000123456789012"}, {123456789012345.6, "123456789012345.6"},
      {0.30000000000000004, "0.3"}, {-1e-20, "-1.0e-20"}, {1.5e300, "1.5e+300"}, {0.001, "0.001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Var args[5] = {};
    // The double fills args[0..1]; args[2] is the array, args[3] the start and args[4] the
    // options.
    putDouble(args, c.value);
    Var r[1] = {};
    convertFormatDouble(r, args);  // null array: the length
    // With the null array the call returns only the length the text will need.
    EXPECT_EQ(int32_t(r[0]), int32_t(std::strlen(c.text)));
    ObjHandle a = charArray(std::u16string(40, u' '));
    args[2] = a;
    args[3] = 1;
    convertFormatDouble(r, args);
    EXPECT_EQ(arrayText(a, 1, int32_t(r[0])), c.text);
    Var sargs[2] = {};
    putDouble(sargs, c.value);
    convertToStringDouble(r, sargs);
    // convertToStringDouble must give the same text as the formatter.
    EXPECT_EQ(text(r[0]), c.text);
  }
  // option 2 writes 'E'; too little room raises
  Var args[5] = {};
  putDouble(args, 1e20);
  ObjHandle a = charArray(std::u16string(10, u' '));
  args[2] = a;
  args[4] = 2;
  Var r[1] = {};
  convertFormatDouble(r, args);
  EXPECT_EQ(arrayText(a, 0, 7), "1.0E+20");
  // From index 5 of a ten-char array only five slots remain, fewer than the seven of "1.0E+20".
  args[3] = 5;
  convertFormatDouble(r, args);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();

  Var one[2] = {'x', 0};
  convertToStringChar(r, one);
  EXPECT_EQ(text(r[0]), "x");
  Var t[1] = {1};
  convertToStringBoolean(r, t);
  EXPECT_EQ(text(r[0]), "true");
  t[0] = 0;
  convertToStringBoolean(r, t);
  EXPECT_EQ(text(r[0]), "false");
  Var i[1] = {uint32_t(-123)};
  convertToStringInt(r, i);
  EXPECT_EQ(text(r[0]), "-123");
  Var l[2] = {0, 0x80000000u};
  convertToStringLong(r, l);
  EXPECT_EQ(text(r[0]), "-9223372036854775808");
  struct FloatCase {
    float f;
    const char* text;
  } floats[] = {{-0.25f, "-0.25000"}, {3.5f, "3.50000"}, {-2.5f, "-2.50000"}, {0.0f, "0.00000"}, {12.03125f, "12.03125"}};
  for (const FloatCase& fc : floats) {
    Var fa[1];
    std::memcpy(&fa[0], &fc.f, 4);
    convertToStringFloat(r, fa);
    EXPECT_EQ(text(r[0]), fc.text);
  }
}

TEST_F(ConvertTest, BitwiseConversionsCanonicaliseNaN) {
  Var r[1] = {};
  // Arguments are the low word, the high word and a raw flag; with the flag 0 any NaN becomes
  // 0x7FF8000000000000.
  Var d[3] = {1, 0x7FF00000u, 0};  // a signalling NaN pattern
  convertToLongBitwise(r, d);
  EXPECT_EQ(uint64_t(longResult(r)), 0x7FF8000000000000ull);
  d[2] = 1;  // raw
  convertToLongBitwise(r, d);
  EXPECT_EQ(uint64_t(longResult(r)), 0x7FF0000000000001ull);
  // Negative zero is not a NaN and keeps its sign bit.
  Var negZero[3] = {0, 0x80000000u, 0};
  convertToLongBitwise(r, negZero);
  EXPECT_EQ(uint64_t(longResult(r)), 0x8000000000000000ull);
  // For floats the flag is the second slot; 0 turns the NaN into 0x7FC00000 and 1 keeps its bits.
  Var f[2] = {0xFFC00001u, 0};
  convertToIntBitwise(r, f);
  EXPECT_EQ(r[0], 0x7FC00000u);
  f[1] = 1;
  convertToIntBitwise(r, f);
  EXPECT_EQ(r[0], 0xFFC00001u);
  Var bits[2] = {5, 0xFFF00000u};
  // The low word of the result is in r[0] and the high word in interp.secondResultWord.
  convertToDoubleBitwise(r, bits);
  EXPECT_EQ(r[0], 0u);
  EXPECT_EQ(interp.secondResultWord, 0x7FF80000u);
  Var inf[2] = {0, 0x7FF00000u};
  convertToDoubleBitwise(r, inf);
  EXPECT_EQ(doubleResult(r), HUGE_VAL);
  Var fb[1] = {0x7F800001u};
  // convertToFloatBitwise takes no flag: NaNs become 0x7FC00000 and -0.0f keeps its bits.
  convertToFloatBitwise(r, fb);
  EXPECT_EQ(r[0], 0x7FC00000u);
  fb[0] = 0x80000000u;
  convertToFloatBitwise(r, fb);
  EXPECT_EQ(r[0], 0x80000000u);
}

TEST_F(ConvertTest, StringCharsSharedAndMutated) {
  Var r[1] = {};
  ObjHandle chars = charArray("hello");
  Var a[1] = {chars};
  // The new string takes the given array as is, so vmGetStringChars returns the very same handle.
  vmCreateStringWithChars(r, a);
  ObjHandle s = r[0];
  ASSERT_NE(s, 0u);
  Var g[1] = {s};
  vmGetStringChars(r, g);
  EXPECT_EQ(r[0], chars);
  g[0] = 0;
  vmGetStringChars(r, g);
  EXPECT_EQ(r[0], 0u);
  Var n[1] = {0};
  vmCreateStringWithChars(r, n);
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();

  // refill with a sub-range: a new array of the count
  ObjHandle other = charArray("abcdef");
  // Arguments are string, array, start, count and a share flag; a sub-range is copied into a new
  // array of count chars even when sharing is asked.
  Var m[5] = {s, other, 1, 3, 1};
  vmMutateString(r, m);
  EXPECT_EQ(r[0], s);
  EXPECT_EQ(text(s), "bcd");
  EXPECT_NE(stringArray(s), other);
  // share the whole array
  Var m2[5] = {s, other, 0, 6, 1};
  vmMutateString(r, m2);
  EXPECT_EQ(stringArray(s), other);
  // same length, no share: copied into the current array
  ObjHandle third = charArray("uvwxyz");
  // With sharing off and the length equal, the chars are copied into the current array, so other
  // itself now holds "uvwxyz".
  Var m3[5] = {s, third, 0, 6, 0};
  vmMutateString(r, m3);
  EXPECT_EQ(stringArray(s), other);
  EXPECT_EQ(text(s), "uvwxyz");
  // errors
  Var bad[5] = {s, third, 4, 3, 0};
  vmMutateString(r, bad);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  Var nul[5] = {0, third, 0, 1, 0};
  vmMutateString(r, nul);
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
  Var ti[1] = {s};
  // vmToInt returns the handle value unchanged.
  vmToInt(r, ti);
  EXPECT_EQ(r[0], s);
}

TEST_F(ConvertTest, CopyArrayOverlapsAndTypes) {
  Var r[1] = {};
  ObjHandle ints = newArray(TYPE_INT, 8);
  for (int i = 0; i < 8; i++) langInts(handleToPointer(ints))[i] = i;
  // Arguments are source, source start, destination, destination start, count, and 1 means copied;
  // overlapping copies act like memmove: moving 0..4 up by two gives {0, 1, 0, 1, 2, 3, 4, 7}.
  Var up[5] = {ints, 0, ints, 2, 5};  // overlapping, moving up
  vmCopyArray(r, up);
  EXPECT_EQ(r[0], 1u);
  int32_t expectUp[8] = {0, 1, 0, 1, 2, 3, 4, 7};
  for (int i = 0; i < 8; i++) EXPECT_EQ(langInts(handleToPointer(ints))[i], expectUp[i]);
  // Moving 3..7 down to 0 copies {1, 2, 3, 4, 7} before the old values are overwritten.
  Var down[5] = {ints, 3, ints, 0, 5};  // overlapping, moving down
  vmCopyArray(r, down);
  int32_t expectDown[8] = {1, 2, 3, 4, 7, 3, 4, 7};
  for (int i = 0; i < 8; i++) EXPECT_EQ(langInts(handleToPointer(ints))[i], expectDown[i]);

  ObjHandle longs = newArray(TYPE_LONG, 8);
  // Mismatched element types, a null source or a source that is not an array each return 0 without
  // raising.
  Var mixed[5] = {ints, 0, longs, 0, 1};
  vmCopyArray(r, mixed);
  EXPECT_EQ(r[0], 0u);
  EXPECT_EQ(pending(), "");
  Var nul[5] = {0, 0, ints, 0, 1};
  vmCopyArray(r, nul);
  EXPECT_EQ(r[0], 0u);
  ObjHandle notArray = str("x");
  Var obj[5] = {notArray, 0, ints, 0, 1};
  vmCopyArray(r, obj);
  EXPECT_EQ(r[0], 0u);
  EXPECT_EQ(pending(), "");

  struct RangeCase {
    int32_t srcStart, dstStart, count;
    bool ok;
  } ranges[] = {{0, 0, 0, true},   {8, 8, 0, true},   {0, 0, 8, true},  {0, 1, 8, false},
                {-1, 0, 1, false}, {0, 0, -1, false}, {1, 0, 0x7FFFFFFF, false}};
  ObjHandle longs2 = newArray(TYPE_LONG, 8);
  for (const RangeCase& c : ranges) {
    clear();
    Var args[5] = {longs, Var(c.srcStart), longs2, Var(c.dstStart), Var(c.count)};
    vmCopyArray(r, args);
    EXPECT_EQ(r[0], c.ok ? 1u : 0u);
    EXPECT_EQ(pending(), c.ok ? "" : "java/lang/ArrayIndexOutOfBoundsException");
  }
  clear();
  // object arrays copy handles
  ClassRec* objectClass = startupLoadClass("java/lang/Object");
  ObjHandle objs = newObjectArray(objectClass, 3);
  ObjHandle objs2 = newObjectArray(coreClasses.string, 3);
  // The handle is stored as a raw int element, and the copy moves the same value into slot 2.
  langInts(handleToPointer(objs))[0] = int32_t(notArray);
  Var oa[5] = {objs, 0, objs2, 2, 1};
  vmCopyArray(r, oa);
  EXPECT_EQ(r[0], 1u);
  EXPECT_EQ(uint32_t(langInts(handleToPointer(objs2))[2]), notArray);
}

TEST_F(ConvertTest, StringRegionEquality) {
  ObjHandle s = str("abcdef");
  struct Case {
    const char* other;
    int index, flags;
    bool equal;
  } cases[] = {
      {"cd", 2, 0, true},   {"cd", 2, 2, false},  {"CD", 2, 1, true},  {"CD", 2, 0, false},
      {"ef", 4, 2, true},   {"efg", 4, 0, false}, {"", 6, 0, true},    {"", 7, 0, false},
      {"a", -1, 0, false},  {"ABCDEF", 0, 3, true}, {"abcdef", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.other) + " at " + std::to_string(c.index));
    Var args[4] = {s, str(c.other), Var(c.index), Var(c.flags)};
    Var r[1] = {};
    stringEqualsRegion(r, args);
    EXPECT_EQ(r[0] != 0, c.equal);
  }
  Var r[1] = {};
  // A null other string gives 0.
  Var nul[4] = {s, 0, 0, 0};
  stringEqualsRegion(r, nul);
  EXPECT_EQ(r[0], 0u);
  Var self[4] = {s, s, 0, 2};
  stringEqualsRegion(r, self);
  EXPECT_EQ(r[0], 1u);
  // A string sharing the array matches at index 0, but not at another index.
  Var c1[1] = {stringArray(s)};
  vmCreateStringWithChars(r, c1);
  ObjHandle twin = r[0];
  Var shared[4] = {s, twin, 0, 2};
  stringEqualsRegion(r, shared);
  EXPECT_EQ(r[0], 1u);
  Var sharedAt2[4] = {s, twin, 2, 0};
  stringEqualsRegion(r, sharedAt2);
  EXPECT_EQ(r[0], 0u);
}
