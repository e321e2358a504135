// java/lang/Math, java/lang/StrictMath and zub/sys/Math natives: the
// platform's elementary functions for Math (with Java's results at the
// special values), the reference algorithms for StrictMath, the 37
// operations of calculate (whose trigonometric results are flushed near 0
// and infinity), the constants and the 15-bit generator.
#include <cmath>
#include <iterator>

#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/strict_math.h"

// Sine and cosine results this close to 0 are taken as 0 (sin(pi) is 0).
static double flushTiny(double r) { return std::fabs(r) < 1.0E-15 ? 0.0 : r; }

static double calculateSin(double a) { return flushTiny(std::sin(a)); }
static double calculateCos(double a) { return flushTiny(std::cos(a)); }
static double calculateTan(double a) {
  double r = flushTiny(std::tan(a));
  if (std::fabs(r) > 1.0E15) r = r > 0 ? HUGE_VAL : -HUGE_VAL;
  return r;
}

// The platform's power with Java's answers where C's differ: a NaN exponent
// always gives NaN, and so does 1 or -1 to an infinite power.
static double javaPow(double a, double b) {
  if (std::isnan(b)) return b;
  if (std::isinf(b) && std::fabs(a) == 1.0) return std::nan("");
  return std::pow(a, b);
}

ZUB_NATIVE("java/lang/Math", "sin", "(D)D", mathSin)
Var* mathSin(Var* result, Var* args) { return langReturnDouble(result, std::sin(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "cos", "(D)D", mathCos)
Var* mathCos(Var* result, Var* args) { return langReturnDouble(result, std::cos(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "tan", "(D)D", mathTan)
Var* mathTan(Var* result, Var* args) { return langReturnDouble(result, std::tan(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "asin", "(D)D", mathAsin)
Var* mathAsin(Var* result, Var* args) { return langReturnDouble(result, std::asin(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "acos", "(D)D", mathAcos)
Var* mathAcos(Var* result, Var* args) { return langReturnDouble(result, std::acos(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "atan", "(D)D", mathAtan)
Var* mathAtan(Var* result, Var* args) { return langReturnDouble(result, std::atan(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "sqrt", "(D)D", mathSqrt)
Var* mathSqrt(Var* result, Var* args) { return langReturnDouble(result, std::sqrt(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "floor", "(D)D", mathFloor)
Var* mathFloor(Var* result, Var* args) { return langReturnDouble(result, std::floor(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "ceil", "(D)D", mathCeil)
Var* mathCeil(Var* result, Var* args) { return langReturnDouble(result, std::ceil(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "log", "(D)D", mathLog)
Var* mathLog(Var* result, Var* args) { return langReturnDouble(result, std::log(langDoubleArg(args, 0))); }
ZUB_NATIVE("java/lang/Math", "exp", "(D)D", mathExp)
Var* mathExp(Var* result, Var* args) { return langReturnDouble(result, std::exp(langDoubleArg(args, 0))); }

ZUB_NATIVE("java/lang/Math", "atan", "(DD)D", mathAtan2)
Var* mathAtan2(Var* result, Var* args) {
  return langReturnDouble(result, std::atan2(langDoubleArg(args, 0), langDoubleArg(args, 2)));
}
ZUB_NATIVE("java/lang/Math", "pow", "(DD)D", mathPow)
Var* mathPow(Var* result, Var* args) {
  return langReturnDouble(result, javaPow(langDoubleArg(args, 0), langDoubleArg(args, 2)));
}
// The run-time library's remainder: quotient truncated toward zero.
ZUB_NATIVE("java/lang/Math", "IEEEremainder", "(DD)D", mathIEEEremainder)
Var* mathIEEEremainder(Var* result, Var* args) {
  return langReturnDouble(result, std::fmod(langDoubleArg(args, 0), langDoubleArg(args, 2)));
}

// ---- java/lang/StrictMath ----

// The exact IEEE remainder (quotient rounded to nearest, ties to even).
static double exactRemainder(double a, double b) { return std::remainder(a, b); }

// StrictMath's functions by number, in the order of its constants SIN .. CBRT
// and ATAN2 .. REMAINDER; an unknown number gives NaN.
static double (*const strictUnary[])(double) = {strictSin,  strictCos,   strictTan,   strictAsin, strictAcos,
                                                strictAtan, strictExp,   strictLog,   strictLog10, strictLog1p,
                                                strictExpm1, strictSinh, strictCosh, strictTanh, strictCbrt};
static double (*const strictBinary[])(double, double) = {strictAtan2, strictHypot, strictPow, exactRemainder};

ZUB_NATIVE("java/lang/StrictMath", "unary", "(ID)D", strictMathUnary)
Var* strictMathUnary(Var* result, Var* args) {
  uint32_t which = args[0];
  double a = langDoubleArg(args, 1);
  return langReturnDouble(result, which < std::size(strictUnary) ? strictUnary[which](a) : std::nan(""));
}

ZUB_NATIVE("java/lang/StrictMath", "binary", "(IDD)D", strictMathBinary)
Var* strictMathBinary(Var* result, Var* args) {
  uint32_t which = args[0];
  double a = langDoubleArg(args, 1), b = langDoubleArg(args, 3);
  return langReturnDouble(result, which < std::size(strictBinary) ? strictBinary[which](a, b) : std::nan(""));
}

// ---- zub/sys/Math ----

static double piValue() {
  static const double pi = std::acos(-1.0);
  return pi;
}

ZUB_NATIVE("zub/sys/Math", "constant", "(I)D", sysMathConstant)
Var* sysMathConstant(Var* result, Var* args) {
  static const double e = std::exp(1.0);
  int32_t which = int32_t(args[0]);
  return langReturnDouble(result, which == 1 ? piValue() : which == 2 ? e : 0.0);
}

// The generator keeps the classic 15-bit range (0 .. 32767) whatever the
// host's rand() would give, so stored sequences and scaling stay the same.
static uint32_t randState = 1;

ZUB_NATIVE("zub/sys/Math", "rand", "()I", sysMathRand)
Var* sysMathRand(Var* result, Var*) {
  randState = randState * 214013u + 2531011u;
  result[0] = (randState >> 16) & 0x7FFF;
  return result;
}

ZUB_NATIVE("zub/sys/Math", "srand", "(I)V", sysMathSrand)
Var* sysMathSrand(Var* result, Var* args) {
  randState = args[0];
  result[0] = 0;
  return result;
}

// Folds an angle into (-half, half] by whole turns; fmod keeps infinities
// and huge values from looping (they give NaN or the exact remainder).
static double foldAngle(double a, double turn) {
  double half = turn / 2;
  a = std::fmod(a, turn);
  if (a > half) a -= turn;
  if (a < -half) a += turn;
  return a;
}

static double sysMathCalculate(int32_t op, double a, double b) {
  switch (op) {
    case 1: return calculateSin(a);
    case 2: return calculateCos(a);
    case 3: return calculateTan(a);
    case 4: return std::asin(a);
    case 5: return std::acos(a);
    case 6: return std::atan(a);
    case 7: return std::atan2(a, b);
    case 8: return foldAngle(a, 360.0) * piValue() / 180.0;
    case 9: return foldAngle(a, 2 * piValue()) * 180.0 / piValue();
    case 10: return std::log(a) / std::log(b);
    case 11: return std::log(a);
    case 12: return std::exp(a);
    case 13: return std::pow(a, b);
    case 14: return std::sqrt(a);
    case 15: return std::ceil(a);
    case 16: return std::floor(a);
    case 17: return a * b;
    case 18: return a / b;
    case 19: return a + b;
    case 20: return a - b;
    case 21: return -a;
    case 22: return std::fabs(a);
    case 23: return std::fmod(a, b);
    case 24: return a > b ? 1.0 : 0.0;
    case 25: return a >= b ? 1.0 : 0.0;
    case 26: return a < b ? 1.0 : 0.0;
    case 27: return a <= b ? 1.0 : 0.0;
    case 28: return a == b ? 1.0 : 0.0;
    case 29: return (a != 0 || b != 0) ? 1.0 : 0.0;
    case 30: return (a != 0 && b != 0) ? 1.0 : 0.0;
    case 31: return a == 0 ? 1.0 : 0.0;
    case 32: return ((a != 0) != (b != 0)) ? 1.0 : 0.0;
    case 33: return a > b ? a : b;
    case 34: return a < b ? a : b;
    case 35: return b;
    case 36:
    case 37: return std::ceil(a) - a > 0.5 ? std::floor(a) : std::ceil(a);
    default: return 0.0;
  }
}

ZUB_NATIVE("zub/sys/Math", "calculate", "(IDD)D", sysMathCalculateNative)
Var* sysMathCalculateNative(Var* result, Var* args) {
  return langReturnDouble(result, sysMathCalculate(int32_t(args[0]), langDoubleArg(args, 1), langDoubleArg(args, 3)));
}
