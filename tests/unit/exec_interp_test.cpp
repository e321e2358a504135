// The interpreter on javac-compiled classes: arithmetic and conversion
// rules, switches, arrays, type tests, objects and dispatch, exceptions
// across frames, stack overflow, string literals and user natives.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "tests/unit/exec_world.h"
#include "vm/memory/gc.h"

namespace {

// The class that holds most of the methods called in this file.
const std::string OPS = "exec/Ops";

// args are raw 32-bit words, and a long takes two of them with the low word first. In the lcmp
// case, {0, 1} is 1 << 32 and {5, 0} is 5, so the comparison gives 1.
struct IntCase {
  const char* name;
  const char* desc;
  std::vector<Var> args;
  int32_t expected;
};

TEST_F(ExecWorld, IntegerArithmeticFollowsTheShiftAndDivisionRules) {
  // Shift counts are masked: shl 1 by 33 shifts by 1 and gives 2, and shr -64 by 36 shifts by 4
  // and gives -4. Division truncates toward zero (-7 / 2 = -3, remainder -1), and MIN_VALUE / -1
  // stays MIN_VALUE with remainder 0. The i2bcs value adds 1, 0x8001 and int16_t(0x8001), that is
  // the low byte and the low 16 bits unsigned and signed of 0x18001.
  const IntCase cases[] = {
      {"shl", "(II)I", {1, 33}, 2},
      {"ushr", "(II)I", {uint32_t(-1), 28}, 15},
      {"shr", "(II)I", {uint32_t(-64), 36}, -4},
      {"idiv", "(II)I", {uint32_t(-7), 2}, -3},
      {"irem", "(II)I", {uint32_t(-7), 2}, -1},
      {"idiv", "(II)I", {0x80000000u, uint32_t(-1)}, std::numeric_limits<int32_t>::min()},
      {"irem", "(II)I", {0x80000000u, uint32_t(-1)}, 0},
      {"i2bcs", "(I)I", {0x18001u}, 1 + 0x8001 + int16_t(0x8001)},
      {"lcmp", "(JJ)I", {0, 1, 5, 0}, 1},
      {"lcmp", "(JJ)I", {5, 0, 0, 1}, -1},
      {"table", "(I)I", {2}, 20},
      {"table", "(I)I", {0}, -1},
      {"table", "(I)I", {4}, -1},
      {"sparse", "(I)I", {uint32_t(-1000)}, 1},
      {"sparse", "(I)I", {2000000000}, 4},
      {"sparse", "(I)I", {100000}, 3},
      {"sparse", "(I)I", {8}, 0},
      {"callLongArgs", "()I", {}, 15},
  };
  // The returned word is reinterpreted as signed. Each case must also leave no exception pending.
  for (const IntCase& c : cases) {
    EXPECT_EQ(int32_t(call(OPS, c.name, c.desc, c.args)), c.expected) << c.name << c.desc;
    EXPECT_EQ(takeException(), "") << c.name;
  }
}

TEST_F(ExecWorld, LongArithmeticWrapsAndShiftsBySixBits) {
  // Long shifts use six bits of the count, so 65 shifts by 1.
  EXPECT_EQ(callLong(OPS, "lshl", "(JI)J", {1, 0, 65}), 2);
  EXPECT_EQ(callLong(OPS, "ldiv", "(JJ)J", {0, 0x80000000u, uint32_t(-1), uint32_t(-1)}),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(callLong(OPS, "lrem", "(JJ)J", {0, 0x80000000u, uint32_t(-1), uint32_t(-1)}), 0);
  int64_t a = 0x123456789LL, b = -77;
  EXPECT_EQ(callLong(OPS, "lmul", "(JJ)J", {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)}),
            a * b + (a ^ b) - (a & b) + (a | b));
}

TEST_F(ExecWorld, FloatingPointConversionsSaturateAndComparisonsWithNaNGiveZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // f2i saturates at both ends, maps NaN to 0 and truncates toward zero (-2.9 gives -2).
  EXPECT_EQ(int32_t(call(OPS, "f2i", "(F)I", {floatBits(3.0e10f)})), 2147483647);
  EXPECT_EQ(int32_t(call(OPS, "f2i", "(F)I", {floatBits(-3.0e10f)})), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(int32_t(call(OPS, "f2i", "(F)I", {floatBits(nan)})), 0);
  EXPECT_EQ(int32_t(call(OPS, "f2i", "(F)I", {floatBits(-2.9f)})), -2);
  Var lo, hi;
  doubleWords(1e300, &lo, &hi);
  EXPECT_EQ(int32_t(call(OPS, "d2i", "(D)I", {lo, hi})), 2147483647);
  EXPECT_EQ(callLong(OPS, "d2l", "(D)J", {lo, hi}), std::numeric_limits<int64_t>::max());
  doubleWords(std::nan(""), &lo, &hi);
  EXPECT_EQ(callLong(OPS, "d2l", "(D)J", {lo, hi}), 0);
  EXPECT_EQ(callLong(OPS, "f2l", "(F)J", {floatBits(-1e30f)}), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(call(OPS, "fcmpLess", "(FF)I", {floatBits(nan), floatBits(1)}), 0u);
  EXPECT_EQ(call(OPS, "fcmpGreater", "(FF)I", {floatBits(nan), floatBits(1)}), 0u);
  EXPECT_EQ(call(OPS, "fcmpLess", "(FF)I", {floatBits(0.5f), floatBits(1)}), 1u);
  // The remainder takes the sign of the dividend: 7.5 % 2 is 1.5 and -7.5 % 2 is -1.5.
  EXPECT_EQ(bitsFloat(call(OPS, "frem", "(FF)F", {floatBits(7.5f), floatBits(2.0f)})), 1.5f);
  EXPECT_EQ(bitsFloat(call(OPS, "frem", "(FF)F", {floatBits(-7.5f), floatBits(2.0f)})), -1.5f);
  EXPECT_EQ(bitsFloat(call(OPS, "frem", "(FF)F", {floatBits(1e20f), floatBits(3.0f)})), std::fmod(1e20f, 3.0f));
  Var blo, bhi;
  doubleWords(5.5, &lo, &hi);
  doubleWords(-2.0, &blo, &bhi);
  uint32_t h = 0;
  // A double comes back as two words, the low one as the return value and the high one through h.
  // They are joined and copied into a double to compare.
  uint32_t l = call(OPS, "drem", "(DD)D", {lo, hi, blo, bhi}, &h);
  uint64_t bits = uint64_t(l) | (uint64_t(h) << 32);
  double r;
  std::memcpy(&r, &bits, 8);
  // 5.5 % -2.0 is 1.5, because the divisor's sign is ignored.
  EXPECT_EQ(r, 1.5);
}

// Java's rule for floating compares: with a NaN operand every ordered
// comparison and == are false and != is true, whichever of the "l" and "g"
// compare instructions javac chose for the operator.
TEST_F(ExecWorld, ComparisonsWithNaNAreFalseWhicheverCompareTheCompilerChose) {
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const double nanD = std::numeric_limits<double>::quiet_NaN();
  const float infF = std::numeric_limits<float>::infinity();
  // Bits: 1 <, 2 <=, 4 >, 8 >=, 16 ==, 32 !=.
  const struct {
    float a, b;
    uint32_t expected;
  } cases[] = {
      {nanF, 1.0f, 32}, {1.0f, nanF, 32}, {nanF, nanF, 32}, {nanF, infF, 32},
      {1.0f, 2.0f, 1 | 2 | 32}, {2.0f, 1.0f, 4 | 8 | 32}, {1.0f, 1.0f, 2 | 8 | 16}, {0.0f, -0.0f, 2 | 8 | 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call(OPS, "fcmpAll", "(FF)I", {floatBits(c.a), floatBits(c.b)}), c.expected) << c.a << " " << c.b;
    Var alo, ahi, blo, bhi;
    // The float operands are widened for the double variant, and a NaN is written as the double
    // NaN directly.
    doubleWords(std::isnan(c.a) ? nanD : double(c.a), &alo, &ahi);
    doubleWords(std::isnan(c.b) ? nanD : double(c.b), &blo, &bhi);
    EXPECT_EQ(call(OPS, "dcmpAll", "(DD)I", {alo, ahi, blo, bhi}), c.expected) << c.a << " " << c.b;
  }
}

// Default methods: found through a superclass's interfaces, the most
// specific interface's default winning, through super calls, and left by an
// abstract class to its subclass.
TEST_F(ExecWorld, DefaultMethodsAreFoundThroughEveryCallKind) {
  const struct {
    const char* method;
    uint32_t expected;
  } cases[] = {
      {"childVirtual", 10},         {"childInterface", 10}, {"childOtherInterface", 4},
      {"overrideWithSuperCall", 110}, {"diamond", 10},        {"diamondInterface", 10},
      {"abstractClassLeavesIt", 45},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call("exec/Defaults", c.method, "()I"), c.expected) << c.method;
    EXPECT_EQ(takeException(), "") << c.method;
  }
  // The lookup itself picks Titled's default for a class that names Named first.
  ClassRec* diamond = load("exec/Diamond");
  ASSERT_NE(diamond, nullptr);
  ClassRec* declaring = nullptr;
  // With true, the search goes past the class's own methods and reports in declaring the class
  // whose method it chose.
  MethodRec* m = lookupMethod(diamond, "label", "()I", true, &declaring);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(declaring, load("exec/Titled"));
  EXPECT_EQ(lookupMethod(diamond, "label", "()I", false, nullptr), nullptr) << "own methods only";
}

// One Class object per class and per array type: class literals, getClass()
// and forName agree by identity, and the object survives collections.
TEST_F(ExecWorld, ClassObjectsAreOnePerTypeAndKept) {
  EXPECT_EQ(call("exec/Defaults", "classIdentity", "()I"), 63u);
  EXPECT_EQ(takeException(), "");
  uint32_t first = call("exec/Defaults", "childLiteral", "()Ljava/lang/Object;");
  ASSERT_NE(first, 0u);
  // Two collections run between the calls, so an equal handle afterwards shows the Class object
  // was kept under the same handle.
  collectGarbage();
  collectGarbage();
  EXPECT_EQ(call("exec/Defaults", "childLiteral", "()Ljava/lang/Object;"), first);
  ASSERT_TRUE(isHandle(first));
  EXPECT_EQ(classOf(handleToPointer(first)), load("java/lang/Class"));
}

TEST_F(ExecWorld, DivisionByZeroRaisesForIntegersAndFloats) {
  EXPECT_EQ(call(OPS, "divisionErrors", "()I"), 31u);
  EXPECT_EQ(takeException(), "");
  std::string message;
  // In this VM a float division by zero raises too, with the same "/ by zero" message as integer
  // division.
  call(OPS, "fdiv", "(FF)F", {floatBits(5), floatBits(0)});
  EXPECT_EQ(takeException(&message), "java/lang/ArithmeticException");
  EXPECT_EQ(message, "/ by zero");
}

TEST_F(ExecWorld, ArraysOfEveryKindAndTheirFailures) {
  // The terms (200 - 256) and int16_t(40000) expect stored bytes and shorts to wrap to their
  // signed ranges when read back.
  int64_t expected = 285 + (1LL << 40) - 5 + 3 + (200 - 256) + 5 + 0xFFFF + int16_t(40000) + 1 + 7 + 3 + 4 + 1;
  EXPECT_EQ(callLong(OPS, "arrays", "()J"), expected);
  EXPECT_EQ(call(OPS, "arrayErrors", "()I"), 127u);
  EXPECT_EQ(takeException(), "");
}

TEST_F(ExecWorld, TypeTestsOfObjectsAndArrays) {
  EXPECT_EQ(call(OPS, "casts", "()I"), 11111113u);
  EXPECT_EQ(takeException(), "");
  EXPECT_EQ(call(OPS, "athrowNull", "()I"), 1u);
}

TEST_F(ExecWorld, VirtualInterfaceAndStaticDispatch) {
  // areas 9 + 10 + 1; describe() of Square(4) = 16 + 2; w = 4; Counter.total = 5.
  EXPECT_EQ(call(OPS, "objects", "()I"), uint32_t(20 + 18 * 1000 + 4 * 100000 + 5 * 10000000));
  EXPECT_EQ(takeException(), "");
  EXPECT_EQ(call(OPS, "hashOfArray", "()I"), 15u);
}

TEST_F(ExecWorld, ExceptionsUnwindFramesAndFinallyRuns) {
  EXPECT_EQ(call(OPS, "catchAcrossFrames", "()I"), 7u);
  ClassRec* counter = load("exec/Counter");
  ASSERT_NE(counter, nullptr);
  // After a stack overflow is caught inside the call, every frame of the activation must be gone.
  EXPECT_EQ(call(OPS, "overflow", "()I"), 1u);
  EXPECT_EQ(exec.mainStack.count, 0u) << "every frame is gone after the activation";
}

TEST_F(ExecWorld, SameLiteralIsOneObjectInEveryClass) {
  EXPECT_EQ(call(OPS, "sameLiteralTwice", "()I"), 1u);
  uint32_t a = call(OPS, "literal", "()Ljava/lang/Object;");
  uint32_t b = call("exec/Other", "literal", "()Ljava/lang/Object;");
  EXPECT_NE(a, 0u);
  // Two classes returning the same handle shows one string object is shared per literal across
  // classes.
  EXPECT_EQ(a, b);
}

TEST_F(ExecWorld, UserNativeWithoutExtensionFailsAtEveryCall) {
  // Calling twice shows the link failure is not remembered as success; each attempt fails again.
  EXPECT_EQ(call(OPS, "callUserNative", "()I"), 1u);
  EXPECT_EQ(call(OPS, "callUserNative", "()I"), 1u);
  std::string message;
  call(OPS, "userNative", "(I)I", {1});
  EXPECT_EQ(takeException(&message), "java/lang/UnsatisfiedLinkError");
  // The message is the method's bare name.
  EXPECT_EQ(message, "userNative");
}

}  // namespace

// A kernel for instruction counts (run by hand, e.g. under callgrind):
//   ZUB_EXEC_BENCH_ROUNDS=2000 zub_unit_tests --gtest_filter=ExecWorld.LoopKernel --gtest_also_run_disabled_tests
TEST_F(ExecWorld, DISABLED_LoopKernel) {
  const char* r = std::getenv("ZUB_EXEC_BENCH_ROUNDS");
  // Unset, the count defaults to 100. std::atoi gives 0 for text that is not a number.
  Var rounds = r ? Var(std::atoi(r)) : 100;
  load("exec/Bench");
  auto t0 = std::chrono::steady_clock::now();
  call("exec/Bench", "loops", "(I)I", {rounds});
  auto t1 = std::chrono::steady_clock::now();
  EXPECT_EQ(takeException(), "");
  std::printf("loops(%u): %lld ms\n", rounds,
              (long long)std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count());
  // With zero rounds only fib(2) is timed, so such a run stays short.
  Var n = rounds ? 27 : 2;
  t0 = std::chrono::steady_clock::now();
  uint32_t f = call("exec/Bench", "fib", "(I)I", {n});
  t1 = std::chrono::steady_clock::now();
  std::printf("fib(%u) = %u: %lld ms\n", n, f,
              (long long)std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count());
}
