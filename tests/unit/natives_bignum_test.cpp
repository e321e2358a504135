// zub/math big-number natives: the edge cases of signed division, modular
// exponentiation and the prime tests, the checks of lengths and zero
// divisors, and random operands of many sizes cross-checked against
// Python's integers (run at test time; skipped when python3 is absent).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/unit/lang_natives_fixture.h"
#include "vm/classes/class_lookup.h"
#include "vm/natives/lang/lang_natives.h"

// Each native takes its result slots first and its argument slots second, so the tests fill a Var
// array in argument order and read the answer back from r[0].
Var* mpnNativeMul(Var*, Var*);
Var* mpnNativeDivide(Var*, Var*);
Var* mpnNativeModPow(Var*, Var*);
Var* mpnTest(Var*, Var*);
Var* bigIntegerNativeCheckPrimes(Var*, Var*);
Var* bigIntegerNativeIsProbablePrime(Var*, Var*);
// Maps a bit length and a certainty to a round count; the values pinned below are 27 rounds at 100
// bits, 18 at 101, 2 at 1251, and at 100 bits certainty 81 doubles the count to 54 while 80 keeps
// 27.
int32_t bignumPrimeRounds(int32_t bitLength, int32_t certainty);

namespace {
// Little-endian 32-bit words: word 0 is least significant, and the top bit of the last word is the
// sign, as toHex reads it.
typedef std::vector<uint32_t> Words;

// Two's complement words of a signed decimal-free value built from limbs.
Words fromInt64(int64_t v) {
  // Splits the 64-bit pattern into the low word, then the high word; -7 gives {0xFFFFFFF9,
  // 0xFFFFFFFF}.
  Words w = {uint32_t(uint64_t(v)), uint32_t(uint64_t(v) >> 32)};
  // Drops the high word when it only repeats the sign bit of the low word, so -7 becomes
  // {0xFFFFFFF9}, while 0x80000000 keeps {0x80000000, 0} to stay positive.
  if ((w[1] == 0 && !(w[0] & 0x80000000u)) || (w[1] == 0xFFFFFFFFu && (w[0] & 0x80000000u))) w.pop_back();
  return w;
}

// Hex text of a two's complement number, for Python ("-0x..." or "0x...").
std::string toHex(const Words& w) {
  // The sign is the top bit of the most significant word, so w must not be empty.
  bool negative = w.back() & 0x80000000u;
  Words m = w;
  // Negates by inverting each word and adding one, carrying upward, to get the magnitude:
  // {0xFFFFFFF9} becomes {7} and prints as "-0x00000007".
  if (negative) {
    uint64_t carry = 1;
    for (uint32_t& x : m) {
      uint64_t t = uint64_t(uint32_t(~x)) + carry;
      x = uint32_t(t);
      carry = t >> 32;
    }
  }
  std::string out = negative ? "-0x" : "0x";
  char buf[9];
  // Walks from the most significant word down, each padded to eight digits, so the concatenation
  // is positional; Python's int(t, 16) accepts the sign and the leading zeros.
  for (size_t i = m.size(); i-- > 0;) {
    std::snprintf(buf, sizeof buf, "%08x", m[i]);
    out += buf;
  }
  return out;
}
}  // namespace

struct BignumTest : LangNativesTest {
  ClassRec* mpnClass = nullptr;
  ClassRec* bigClass = nullptr;

  // Object word 0 is not a field, so field slot n lives at handleToPointer(o)[n + 1]; the helpers
  // below write words at [1] and length or the words array at [2].
  void SetUp() override {
    LangNativesTest::SetUp();
    // Objects with the field layouts of zub/math/MPN (words, length) and
    // zub/math/BigInteger (ival, words); the natives read only those words.
    ClassFileBuilder mpn("TestMPN");
    // 0x0001 is the public access flag of a class-file field; the order of the fields sets their
    // slots.
    mpn.fields.push_back({0x0001, "words", "[I"});
    mpn.fields.push_back({0x0001, "length", "I"});
    std::vector<uint8_t> bytes = mpn.build();
    // 7 is the byte length of "TestMPN", as 14 is that of "TestBigInteger" below.
    mpnClass = defineClassForLoader(0, reinterpret_cast<const uint8_t*>("TestMPN"), 7, bytes.data(),
                                    int32_t(bytes.size()), 0, int32_t(bytes.size()));
    ClassFileBuilder big("TestBigInteger");
    big.fields.push_back({0x0001, "ival", "I"});
    big.fields.push_back({0x0001, "words", "[I"});
    bytes = big.build();
    bigClass = defineClassForLoader(0, reinterpret_cast<const uint8_t*>("TestBigInteger"), 14, bytes.data(),
                                    int32_t(bytes.size()), 0, int32_t(bytes.size()));
    ASSERT_NE(mpnClass, nullptr);
    ASSERT_NE(bigClass, nullptr);
  }

  // The array has w.size() + extra ints; only the first w.size() are written here.
  ObjHandle intArray(const Words& w, size_t extra = 0) {
    ObjHandle a = newArray(TYPE_INT, int32_t(w.size() + extra));
    std::memcpy(arrayData(handleToPointer(a)), w.data(), w.size() * 4);
    return a;
  }
  // Copies n words from index from with no bounds check, so callers keep from + n within the
  // array.
  Words intsOf(ObjHandle a, int32_t from, int32_t n) {
    const uint32_t* p = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(a)));
    return Words(p + from, p + from + n);
  }
  // The fresh array is held as a native reference while newObject allocates, and released once the
  // object exists, before the array is stored into it.
  ObjHandle mpn(const Words& w) {
    ObjHandle arr = intArray(w);
    pushNativeRef(arr);
    ObjHandle o = newObject(mpnClass);
    popNativeRef();
    handleToPointer(o)[1] = arr;
    handleToPointer(o)[2] = uint32_t(w.size());
    return o;
  }
  // Reads through the object because the natives may replace its array and length: mpn({0}) holds
  // one word, yet a product can come back as two.
  Words mpnValue(ObjHandle o) {
    uint32_t* p = handleToPointer(o);
    return intsOf(p[1], 0, int32_t(p[2]));
  }
  // One-word values sit inline in ival with words left unset; longer ones store the word count in
  // ival and the array, with two spare words, in words, so big({251, 0, 0}) has ival 3.
  ObjHandle big(const Words& w) {
    ObjHandle o = newObject(bigClass);
    if (w.size() == 1) {
      handleToPointer(o)[1] = w[0];
      return o;
    }
    pushNativeRef(o);
    ObjHandle arr = intArray(w, 2);
    popNativeRef();
    handleToPointer(o)[1] = uint32_t(w.size());
    handleToPointer(o)[2] = arr;
    return o;
  }
  // Op 0 multiplies a by b into c, op 1 divides a by b into quotient c and remainder d, and op 2
  // raises a to b modulo c into d; the first result slot is returned as an int.
  int32_t test(ObjHandle a, ObjHandle b, ObjHandle c, ObjHandle d, int op) {
    Var args[5] = {a, b, c, d, Var(op)};
    Var r[1] = {};
    mpnTest(r, args);
    return int32_t(r[0]);
  }
};

// Pins the slots that the helpers above write by index.
TEST_F(BignumTest, FieldSlotsOfTheStandIns) {
  FieldRec* f = findField(mpnClass, reinterpret_cast<const uint8_t*>("length"), 6,
                          reinterpret_cast<const uint8_t*>("I"), 1, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fieldSlot(f), 1);
  f = findField(bigClass, reinterpret_cast<const uint8_t*>("words"), 5, reinterpret_cast<const uint8_t*>("[I"), 2,
                nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fieldSlot(f), 1);
}

// Quotients truncate toward zero and remainders take the dividend's sign: -7 / 2 = -3 rem -1, and
// 7 / -2 = -3 rem 1.
TEST_F(BignumTest, SignedDivisionMultiplicationAndModPowEdges) {
  struct Div {
    int64_t a, b, q, r;
  } divs[] = {{-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {7, 1, 7, 0}, {0, 5, 0, 0}, {5, 7, 0, 5},
              {INT64_MIN, -1, 0, 0}};
  for (const Div& d : divs) {
    ObjHandle a = mpn(fromInt64(d.a)), b = mpn(fromInt64(d.b)), q = mpn({0}), r = mpn({0});
    test(a, b, q, r, 1);
    EXPECT_EQ(pending(), "");
    // -2^63 / -1 = 2^63 needs a third, zero word to stay positive, which fromInt64 cannot produce.
    if (d.a == INT64_MIN) {  // 2^63: one word more than 64 bits hold
      EXPECT_EQ(mpnValue(q), (Words{0, 0x80000000u, 0}));
      EXPECT_EQ(mpnValue(r), (Words{0}));
      continue;
    }
    EXPECT_EQ(mpnValue(q), fromInt64(d.q)) << d.a << "/" << d.b;
    EXPECT_EQ(mpnValue(r), fromInt64(d.r)) << d.a << "%" << d.b;
  }
  // division by zero
  test(mpn({7}), mpn({0}), mpn({0}), mpn({0}), 1);
  EXPECT_EQ(pending(), "java/lang/ArithmeticException");
  clear();
  // one-word operands whose product needs two words; times -1 negates
  ObjHandle c = mpn({0});
  // 0x10000 squared is 2^32, so the one-word result array is replaced by {0, 1}.
  test(mpn({0x10000}), mpn({0x10000}), c, 0, 0);
  EXPECT_EQ(mpnValue(c), (Words{0, 1}));
  // As a one-word value 0xFFFFFFFF is -1, so the product is -0x7FFFFFFF.
  test(mpn({0x7FFFFFFF}), mpn({0xFFFFFFFFu}), c, 0, 0);
  EXPECT_EQ(mpnValue(c), fromInt64(-0x7FFFFFFF));
  test(mpn({0, 0x80000000u}), mpn({0xFFFFFFFFu}), c, 0, 0);  // -2^63 * -1 = 2^63
  EXPECT_EQ(mpnValue(c), (Words{0, 0x80000000u, 0}));

  struct Pow {
    int64_t base, exponent, modulus, result;
  } pows[] = {{0, 0, 7, 1}, {3, 5, 7, 5}, {-2, 1, 5, 3}, {2, 0, 1, 0}, {5, 3, 1, 0}, {2, 62, 0x7FFFFFFFFFFFFFFFll, 0x4000000000000000ll}, {3, 5, 8, 3}, {-3, 3, 10, 3}, {-3, 3, 9, 0}};
  for (const Pow& p : pows) {
    ObjHandle base = mpn(fromInt64(p.base));
    Var args[3] = {base, mpn(fromInt64(p.exponent)), mpn(fromInt64(p.modulus))};
    Var r[1];
    mpnNativeModPow(r, args);
    EXPECT_EQ(pending(), "");
    // The native writes the result into the base object in place.
    EXPECT_EQ(mpnValue(base), fromInt64(p.result)) << p.base << "^" << p.exponent << " mod " << p.modulus;
  }
  struct Bad {
    int64_t exponent, modulus;
    const char* message;
  } bads[] = {{1, 0, "non-positive modulo"}, {1, -5, "non-positive modulo"}, {-1, 5, "negative exponent"}};
  // Each bad pair goes through both the ModPow native and op 2, and neither may touch its
  // destination.
  for (const Bad& b : bads) {
    ObjHandle base = mpn({3});
    Var args[3] = {base, mpn(fromInt64(b.exponent)), mpn(fromInt64(b.modulus))};
    Var r[1];
    mpnNativeModPow(r, args);
    EXPECT_EQ(pending(), "java/lang/ArithmeticException");
    EXPECT_EQ(pendingMessage(), b.message);
    EXPECT_EQ(mpnValue(base), (Words{3}));
    clear();
    ObjHandle d = mpn({9});
    test(mpn({3}), mpn(fromInt64(b.exponent)), mpn(fromInt64(b.modulus)), d, 2);
    EXPECT_EQ(pendingMessage(), b.message);
    EXPECT_EQ(mpnValue(d), (Words{9}));
    clear();
  }
  // an MPN whose length exceeds its words is refused
  ObjHandle broken = mpn({1, 2});
  // A length of 5 over a two-word array must raise before any words are read.
  handleToPointer(broken)[2] = 5;
  test(broken, mpn({1}), mpn({0}), 0, 0);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
}

TEST_F(BignumTest, RawMultiplyAndDivideCheckTheirArrays) {
  Var r[1];
  ObjHandle dest = newArray(TYPE_INT, 4);
  // Arguments are dest, x, x length, y, y length; (2^64 - 1)^2 = 2^128 - 2^65 + 1 fills all four
  // dest words.
  Var mul[5] = {dest, intArray({0xFFFFFFFFu, 0xFFFFFFFFu}), 2, intArray({0xFFFFFFFFu, 0xFFFFFFFFu}), 2};
  mpnNativeMul(r, mul);
  EXPECT_EQ(intsOf(dest, 0, 4), (Words{1, 0, 0xFFFFFFFEu, 0xFFFFFFFFu}));
  // A three-word dest is shorter than the 2 + 2 words the product needs.
  Var shortDest[5] = {newArray(TYPE_INT, 3), mul[1], 2, mul[3], 2};
  mpnNativeMul(r, shortDest);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();
  // An x length of 3 runs past the two-word x array.
  Var longX[5] = {dest, mul[1], 3, mul[3], 1};
  mpnNativeMul(r, longX);
  EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException");
  clear();

  // zds = dividend (3 words) + one zero word; y normalised, two words
  ObjHandle zds = intArray({5, 0, 0x80000000u, 0});
  ObjHandle y = intArray({1, 0x80000000u});
  // Arguments are zds, nx, y, ny; the dividend 2^95 + 5 occupies zds[0..2], and y's top bit is
  // set.
  Var div[4] = {zds, 3, y, 2};
  mpnNativeDivide(r, div);
  EXPECT_EQ(pending(), "");
  // (2^95 + 5) / (2^63 + 1) = 2^32 - 1 remainder 2^32 + 6 - ... checked by value:
  Words z = intsOf(zds, 0, 4);
  unsigned __int128 q = (unsigned __int128)z[2] | ((unsigned __int128)z[3] << 32);
  unsigned __int128 rem = (unsigned __int128)z[0] | ((unsigned __int128)z[1] << 32);
  unsigned __int128 divisor = ((unsigned __int128)0x80000000u << 32) | 1;
  unsigned __int128 dividend = ((unsigned __int128)0x80000000u << 64) | 5;
  EXPECT_TRUE(q * divisor + rem == dividend);
  EXPECT_TRUE(rem < divisor);
  struct BadDiv {
    int32_t nx, ny;
    Words y;
    const char* exception;
  } bads[] = {
      {3, 1, {0x80000000u}, "java/lang/ArrayIndexOutOfBoundsException"},        // ny < 2
      {4, 2, {1, 0x80000000u}, "java/lang/ArrayIndexOutOfBoundsException"},     // zds[nx] outside
      {3, 3, {1, 0x80000000u}, "java/lang/ArrayIndexOutOfBoundsException"},     // y shorter than ny
      {1, 2, {1, 0x80000000u}, "java/lang/ArrayIndexOutOfBoundsException"},     // nx < ny
      {3, 2, {0, 0}, "java/lang/ArithmeticException"},                          // zero divisor
  };
  for (const BadDiv& b : bads) {
    // Every refused call must leave zds exactly as it was.
    ObjHandle zz = intArray({5, 6, 7, 0});
    Var args[4] = {zz, Var(b.nx), intArray(b.y), Var(b.ny)};
    mpnNativeDivide(r, args);
    EXPECT_EQ(pending(), b.exception) << b.nx << "," << b.ny;
    EXPECT_EQ(intsOf(zz, 0, 4), (Words{5, 6, 7, 0}));
    clear();
  }
}

TEST_F(BignumTest, PrimeChecksAndRounds) {
  struct Check {
    int64_t v;
    int32_t answer;
  } checks[] = {{251, 1}, {253, -1}, {257, 0}, {2, 1}, {4, -1}, {1, 0}, {65537, 0}, {3 * 65537, -1}};
  for (const Check& c : checks) {
    Var args[2] = {big(fromInt64(c.v)), 0};
    Var r[1];
    bigIntegerNativeCheckPrimes(r, args);
    EXPECT_EQ(int32_t(r[0]), c.answer) << c.v;
  }
  // Redundant zero words above the value must not change the answer.
  Var wide[2] = {big({251, 0, 0}), 0};  // 251 in a words array with redundant zero words
  Var r[1];
  bigIntegerNativeCheckPrimes(r, wide);
  EXPECT_EQ(int32_t(r[0]), 1);

  EXPECT_EQ(bignumPrimeRounds(100, 0), 27);
  EXPECT_EQ(bignumPrimeRounds(101, 0), 18);
  EXPECT_EQ(bignumPrimeRounds(1251, 0), 2);
  EXPECT_EQ(bignumPrimeRounds(100, 81), 54);
  EXPECT_EQ(bignumPrimeRounds(100, 80), 27);

  // n, then m and s with n - 1 = m * 2^s
  struct Candidate {
    Words n;
    bool prime;
  } candidates[] = {
      {fromInt64(1000000007), true},
      {fromInt64(0x1FFFFFFFFFFFFFFFll), true},  // 2^61 - 1
      {fromInt64(561), false},                  // a Carmichael number
      {fromInt64(1000000007ll * 998244353ll), false},
      {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu}, true},  // 2^127 - 1
      {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu - 2}, false},
  };
  for (const Candidate& c : candidates) {
    Words nm1 = c.n;
    // Subtracting one from an odd low word can never borrow, so only word 0 changes; 561 gives 560
    // = 35 * 2^4, so m = 35 and s = 4.
    nm1[0] -= 1;  // all candidates are odd
    Words m = nm1;
    int s = 0;
    while (!(m[0] & 1)) {  // shift right by one (positive values)
      // Each word shifts right by one and takes the next word's low bit as its bit 31.
      for (size_t i = 0; i < m.size(); i++) m[i] = (m[i] >> 1) | (i + 1 < m.size() ? m[i + 1] << 31 : 0);
      s++;
    }
    // For 2^127 - 1 this is 4 * 32 - clz(0x7FFFFFFF) = 128 - 1 = 127.
    int bits = int(c.n.size()) * 32 - __builtin_clz(c.n.back());
    Var args[7] = {big(c.n), big(nm1), big(m), Var(s), Var(bits), 0, 100};
    bigIntegerNativeIsProbablePrime(r, args);
    EXPECT_EQ(pending(), "");
    EXPECT_EQ(r[0] != 0, c.prime) << toHex(c.n);
  }
}

TEST_F(BignumTest, RandomOperandsAgreeWithPython) {
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  // A fixed seed makes any mismatching operands reappear on every run.
  std::mt19937_64 rng(20261215);
  auto randomWords = [&](int n) {
    Words w(static_cast<size_t>(n));
    for (uint32_t& x : w) x = uint32_t(rng());
    // sometimes small top words, sometimes all ones, to reach the edges
    int shape = int(rng() % 4);
    if (shape == 1) w.back() &= 0xFF;
    if (shape == 2) w.back() |= 0xFFFFFF00u;
    return w;
  };
  // Strips sign-only top words repeatedly: {5, 0, 0} becomes {5}, and {0xFFFFFFFF, 0xFFFFFFFF}
  // becomes {0xFFFFFFFF}.
  auto normalised = [](Words w) {
    while (w.size() > 1 && ((w.back() == 0 && !(w[w.size() - 2] & 0x80000000u)) ||
                            (w.back() == 0xFFFFFFFFu && (w[w.size() - 2] & 0x80000000u))))
      w.pop_back();
    return w;
  };
  std::ostringstream lines;
  // Every pair of these sizes, 100 in all, is multiplied and divided.
  int sizes[] = {1, 2, 3, 4, 5, 8, 13, 31, 64, 65};
  for (int xs : sizes)
    for (int ys : sizes) {
      Words x = normalised(randomWords(xs)), y = normalised(randomWords(ys));
      ObjHandle c = mpn({0}), d = mpn({0});
      test(mpn(x), mpn(y), c, 0, 0);
      lines << "mul " << toHex(x) << " " << toHex(y) << " " << toHex(mpnValue(c)) << "\n";
      // After normalising, zero is exactly {0}, the only divisor skipped.
      if (y.size() == 1 && y[0] == 0) continue;
      test(mpn(x), mpn(y), c, d, 1);
      lines << "div " << toHex(x) << " " << toHex(y) << " " << toHex(mpnValue(c)) << " " << toHex(mpnValue(d)) << "\n";
    }
  for (int ms : {1, 2, 3, 7, 16}) {
    for (int k = 0; k < 3; k++) {
      // The base is one word longer than the modulus so that it must be reduced.
      Words base = normalised(randomWords(ms + 1));
      Words exponent = randomWords(2);
      exponent.back() &= 0x7FFFFFFF;
      exponent = normalised(exponent);
      Words modulus = randomWords(ms);
      // Clearing the top bit keeps the modulus positive, and setting bit 0 of its top word keeps
      // that word nonzero, so the modulus is already minimal.
      modulus.back() &= 0x7FFFFFFF;
      modulus.back() |= 1;
      if (k == 0) modulus[0] |= 1;   // odd: the Montgomery path
      if (k == 1) modulus[0] &= ~1u;  // even: reduction by division
      ObjHandle b = mpn(base);
      Var args[3] = {b, mpn(exponent), mpn(modulus)};
      Var r[1];
      mpnNativeModPow(r, args);
      ASSERT_EQ(pending(), "");
      lines << "pow " << toHex(base) << " " << toHex(exponent) << " " << toHex(modulus) << " " << toHex(mpnValue(b))
            << "\n";
    }
  }
  // The process id in the name keeps concurrent runs from sharing a file.
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("zub_bignum_" + std::to_string(getpid()));
  std::ofstream(file) << lines.str();
  // The script checks mul by product, div by a truncating quotient with remainder a - q*b, and pow
  // by Python's three-argument pow, printing each bad line and exiting 1 if any.
  const char* script =
      "import sys\n"
      "bad = 0\n"
      "for line in open(sys.argv[1]):\n"
      "    f = line.split(); op = f[0]; v = [int(t, 16) for t in f[1:]]\n"
      "    if op == 'mul': ok = v[0] * v[1] == v[2]\n"
      "    elif op == 'div':\n"
      "        q = abs(v[0]) // abs(v[1]) * (1 if (v[0] < 0) == (v[1] < 0) else -1)\n"
      "        ok = v[2] == q and v[3] == v[0] - q * v[1]\n"
      "    else: ok = pow(v[0], v[1], v[2]) == v[3]\n"
      "    if not ok: bad += 1; print(line.strip())\n"
      "print('mismatches', bad)\n"
      "sys.exit(1 if bad else 0)\n";
  std::filesystem::path py = file.string() + ".py";
  std::ofstream(py) << script;
  std::string cmd = "python3 '" + py.string() + "' '" + file.string() + "'";
  int status = std::system(cmd.c_str());
  // Both files are removed before the status is checked, so a failure leaves none behind.
  std::filesystem::remove(file);
  std::filesystem::remove(py);
  EXPECT_EQ(status, 0);
}
