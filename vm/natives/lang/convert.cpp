// zub/sys/Convert natives: lenient and strict number parsing over character
// arrays, integer and double formatting into character arrays, the small
// toString conversions and the bit-level float/double conversions.
#include <cmath>
#include <cstring>
#include <limits>

#include "vm/memory/strings.h"
#include "vm/natives/lang/lang_natives.h"

// ---- Lenient parsing ----

ZUB_NATIVE("zub/sys/Convert", "toDouble", "([CII)D", convertToDouble)
Var* convertToDouble(Var* result, Var* args) {
  uint32_t* a = langArray(args[0], TYPE_CHAR);
  int32_t start = int32_t(args[1]), count = int32_t(args[2]);
  if (!a || !langRangeOk(arrayLength(a), start, count)) return langReturnDouble(result, 0.0);
  return langReturnDouble(result, lenientParseDouble(langChars(a) + start, count));
}

ZUB_NATIVE("zub/sys/Convert", "toLong", "([CII)J", convertToLong)
Var* convertToLong(Var* result, Var* args) {
  uint32_t* a = langArray(args[0], TYPE_CHAR);
  int32_t start = int32_t(args[1]), count = int32_t(args[2]);
  if (!a || !langRangeOk(arrayLength(a), start, count)) return nativeReturnLong(result, 0);
  return nativeReturnLong(result, lenientParseLong(langChars(a) + start, count));
}

// ---- Strict parsing ----

// The narrow text of a strict parse: each character as one byte. Characters
// above 0x7F become 0x7F (never a digit, sign or point), so no character is
// taken for a digit that only its low byte resembles.
static std::string narrowText;

// Checks the text arguments of a strict parser and fills narrowText; false
// with the exception pending.
static bool strictText(Var* args) {
  if (args[0] == 0) {
    langThrow("java/lang/NullPointerException");
    return false;
  }
  uint32_t* a = langArray(args[0], TYPE_CHAR);
  int32_t start = int32_t(args[1]), count = int32_t(args[2]);
  if (!a) {
    langThrow("java/lang/IllegalArgumentException");
    return false;
  }
  if (count < 1) {
    langThrow("java/lang/NumberFormatException");
    return false;
  }
  if (!langRangeOk(arrayLength(a), start, count)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return false;
  }
  const char16_t* c = langChars(a) + start;
  narrowText.resize(size_t(count));
  for (int32_t i = 0; i < count; i++) narrowText[size_t(i)] = c[i] < 0x80 ? char(c[i]) : char(0x7F);
  return true;
}

static int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Parses narrowText as a signed integer whose magnitude may not exceed
// maxPositive (maxPositive + 1 for a negative text). Overflow is detected
// before the multiplication that would wrap. False with
// NumberFormatException pending.
static bool strictInteger(int radix, uint64_t maxPositive, int64_t* out) {
  if (radix < 2 || radix > 36) {
    langThrow("java/lang/IllegalArgumentException");
    return false;
  }
  const std::string& t = narrowText;
  size_t i = 0;
  bool negative = t[0] == '-';
  if (negative) i = 1;
  const char* message = t.data() + i;
  int messageLength = int(t.size() - i);
  if (i >= t.size()) {
    throwByName("java/lang/NumberFormatException", "", 0);
    return false;
  }
  uint64_t limit = negative ? maxPositive + 1 : maxPositive;
  uint64_t mag = 0;
  for (; i < t.size(); i++) {
    int d = digitValue(t[i]);
    if (d >= radix || mag > (limit - uint64_t(d)) / uint64_t(radix)) {
      throwByName("java/lang/NumberFormatException", message, messageLength);
      return false;
    }
    mag = mag * uint64_t(radix) + uint64_t(d);
  }
  *out = negative ? int64_t(0 - mag) : int64_t(mag);
  return true;
}

ZUB_NATIVE("zub/sys/Convert", "parseInt", "([CIII)I", convertParseInt)
Var* convertParseInt(Var* result, Var* args) {
  result[0] = 0;
  int64_t v = 0;
  if (!strictText(args) || !strictInteger(int32_t(args[3]), 0x7FFFFFFFu, &v)) return result;
  result[0] = uint32_t(int32_t(v));
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "parseLong", "([CIII)J", convertParseLong)
Var* convertParseLong(Var* result, Var* args) {
  int64_t v = 0;
  if (!strictText(args) || !strictInteger(int32_t(args[3]), 0x7FFFFFFFFFFFFFFFull, &v))
    return nativeReturnLong(result, 0);
  return nativeReturnLong(result, v);
}

// Strict decimal text: sign, digits, optional point and fraction, at least
// one digit, optional exponent that must end the text. Writes clean ASCII
// into *clean; false when the text is not such a number.
static bool strictDecimal(const std::string& t, std::string* clean) {
  size_t i = 0, n = t.size();
  char minus = numberChars.minus < 0x80 ? char(numberChars.minus) : 0;
  char plus = numberChars.plus < 0x80 ? char(numberChars.plus) : 0;
  char point = numberChars.point < 0x80 ? char(numberChars.point) : 0;
  if (i < n && minus && t[i] == minus) {
    clean->push_back('-');
    i++;
  } else if (i < n && plus && t[i] == plus) {
    i++;
  }
  int digits = 0;
  for (; i < n && t[i] >= '0' && t[i] <= '9'; i++, digits++) clean->push_back(t[i]);
  if (i < n && point && t[i] == point) {
    clean->push_back('.');
    for (i++; i < n && t[i] >= '0' && t[i] <= '9'; i++, digits++) clean->push_back(t[i]);
  }
  if (digits == 0) return false;
  if (i == n) return true;
  if (t[i] != 'e' && t[i] != 'E') return false;
  clean->push_back('e');
  i++;
  if (i < n && ((minus && t[i] == minus) || t[i] == '-')) {
    clean->push_back('-');
    i++;
  } else if (i < n && ((plus && t[i] == plus) || t[i] == '+')) {
    i++;
  }
  int expDigits = 0;
  for (; i < n && t[i] >= '0' && t[i] <= '9'; i++, expDigits++) clean->push_back(t[i]);
  return expDigits > 0 && i == n;
}

ZUB_NATIVE("zub/sys/Convert", "parseDouble", "([CII)D", convertParseDouble)
Var* convertParseDouble(Var* result, Var* args) {
  if (!strictText(args)) return langReturnDouble(result, 0.0);
  std::string clean;
  if (!strictDecimal(narrowText, &clean)) {
    throwByName("java/lang/NumberFormatException", narrowText.data(), int(narrowText.size()));
    return langReturnDouble(result, 0.0);
  }
  return langReturnDouble(result, decimalTextToDouble(clean));
}

// ---- Integer formatting ----

// Digits of v in radix (2..36): signed, or unsigned by shifting and masking.
static std::string integerText(uint64_t bits, bool isLong, int radix, int options) {
  const char* digitSet = (options & 2) ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string rev;
  if (options & 1) {
    int shift = 0;
    while ((1 << shift) < radix) shift++;
    uint64_t u = isLong ? bits : (bits & 0xFFFFFFFFu);
    do {
      rev.push_back(digitSet[u & uint64_t(radix - 1)]);
      u >>= shift;
    } while (u);
  } else {
    int64_t v = isLong ? int64_t(bits) : int64_t(int32_t(uint32_t(bits)));
    uint64_t mag = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    do {
      rev.push_back(digitSet[mag % uint64_t(radix)]);
      mag /= uint64_t(radix);
    } while (mag);
    if (v < 0) rev.push_back('-');
  }
  return std::string(rev.rbegin(), rev.rend());
}

static bool radixAllowed(int radix, int options) {
  if (radix < 2 || radix > 36) return false;
  if (options & 1) return radix == 2 || radix == 4 || radix == 8 || radix == 16 || radix == 32;
  return true;
}

// Writes ASCII text into a char[] from start; the result per the
// formatting natives' rules (count only for null, -1 / 0 on failure).
static int32_t writeText(ObjHandle array, int32_t start, const std::string& text, int32_t outsideResult) {
  if (array == 0) return int32_t(text.size());
  uint32_t* a = langArray(array, TYPE_CHAR);
  if (!a || start < 0 || start >= arrayLength(a)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return outsideResult;
  }
  if (int64_t(start) + int64_t(text.size()) > arrayLength(a)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return -1;
  }
  char16_t* dst = langChars(a) + start;
  for (size_t i = 0; i < text.size(); i++) dst[i] = char16_t(uint8_t(text[i]));
  return int32_t(text.size());
}

static Var* formatInteger(Var* result, uint64_t bits, bool isLong, ObjHandle array, int32_t start, int32_t radix,
                          int32_t options) {
  if (array != 0) {
    uint32_t* a = langArray(array, TYPE_CHAR);
    if (!a || start < 0 || start >= arrayLength(a)) {
      langThrow("java/lang/ArrayIndexOutOfBoundsException");
      result[0] = 0;
      return result;
    }
  }
  if (!radixAllowed(radix, options)) {
    langThrow("java/lang/IllegalArgumentException");
    result[0] = uint32_t(-1);
    return result;
  }
  result[0] = uint32_t(writeText(array, start, integerText(bits, isLong, radix, options), 0));
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "formatInt", "(I[CIII)I", convertFormatInt)
Var* convertFormatInt(Var* result, Var* args) {
  return formatInteger(result, args[0], false, args[1], int32_t(args[2]), int32_t(args[3]), int32_t(args[4]));
}

ZUB_NATIVE("zub/sys/Convert", "formatLong", "(J[CIII)I", convertFormatLong)
Var* convertFormatLong(Var* result, Var* args) {
  return formatInteger(result, uint64_t(nativeLongArg(args, 0)), true, args[2], int32_t(args[3]),
                       int32_t(args[4]), int32_t(args[5]));
}

// The text formatDouble writes: 12 significant digits at most (trailing
// zeros dropped, at least one decimal). The field conversion counts
// decimals, so the decimals that give 12 significant digits are worked out
// from the magnitude: 12 minus the integer digits, or 12 plus the zeros
// after the point; exponent notation keeps 11 decimals behind its one digit.
static std::string convertDoubleText(double v) {
  double mag = std::fabs(v);
  int decimals = 11;
  if (mag >= 1 && mag < std::ldexp(1.0, 60)) {
    int intDigits = int(std::floor(std::log10(mag))) + 1;
    decimals = intDigits >= 12 ? 1 : 12 - intDigits;
  } else if (mag > std::ldexp(1.0, -50) && mag < 1) {
    decimals = 12 + int(std::ceil(-std::log10(mag))) - 1;
  }
  return doubleToText(v, 0, decimals, NUM_FREE_DECIMAL | NUM_AT_LEAST_ONE_DECIMAL);
}

ZUB_NATIVE("zub/sys/Convert", "formatDouble", "(D[CII)I", convertFormatDouble)
Var* convertFormatDouble(Var* result, Var* args) {
  std::string text = convertDoubleText(langDoubleArg(args, 0));
  if (int32_t(args[4]) & 2)
    for (char& c : text)
      if (c == 'e') c = 'E';
  result[0] = uint32_t(writeText(args[2], int32_t(args[3]), text, 0));
  return result;
}

// ---- toString ----

ZUB_NATIVE("zub/sys/Convert", "toString", "(C)Ljava/lang/String;", convertToStringChar)
Var* convertToStringChar(Var* result, Var* args) {
  char16_t c = char16_t(args[0]);
  result[0] = newString(1, &c, nullptr);
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "toString", "(Z)Ljava/lang/String;", convertToStringBoolean)
Var* convertToStringBoolean(Var* result, Var* args) {
  result[0] = langStringFromAscii(args[0] ? "true" : "false");
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "toString", "(I)Ljava/lang/String;", convertToStringInt)
Var* convertToStringInt(Var* result, Var* args) {
  result[0] = langStringFromAscii(std::to_string(int32_t(args[0])));
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "toString", "(J)Ljava/lang/String;", convertToStringLong)
Var* convertToStringLong(Var* result, Var* args) {
  result[0] = langStringFromAscii(longToText(nativeLongArg(args, 0), 0, 0));
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "toString", "(D)Ljava/lang/String;", convertToStringDouble)
Var* convertToStringDouble(Var* result, Var* args) {
  result[0] = langStringFromAscii(convertDoubleText(langDoubleArg(args, 0)));
  return result;
}

// Truncation toward zero as the bytecode's f2i does it (NaN 0, saturating).
static int32_t floatToIntTruncated(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483647.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return int32_t(f);
}

ZUB_NATIVE("zub/sys/Convert", "toString", "(F)Ljava/lang/String;", convertToStringFloat)
Var* convertToStringFloat(Var* result, Var* args) {
  float f;
  uint32_t bits = args[0];
  std::memcpy(&f, &bits, 4);
  int32_t i = floatToIntTruncated(f);
  float fraction = std::fabs((f - float(i)) * 100000.0f);
  int32_t digits = floatToIntTruncated(fraction);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%d.%05d", (f < 0 && i == 0) ? "-" : "", i, digits);
  result[0] = langStringFromAscii(buf);
  return result;
}

// ---- Bit-level conversions ----

ZUB_NATIVE("zub/sys/Convert", "toLongBitwise", "(DZ)J", convertToLongBitwise)
Var* convertToLongBitwise(Var* result, Var* args) {
  uint64_t bits = uint64_t(args[0]) | (uint64_t(args[1]) << 32);
  double d = langWordsToDouble(args[0], args[1]);
  if (!args[2] && std::isnan(d)) bits = 0x7FF8000000000000ull;
  return nativeReturnLong(result, int64_t(bits));
}

ZUB_NATIVE("zub/sys/Convert", "toIntBitwise", "(FZ)I", convertToIntBitwise)
Var* convertToIntBitwise(Var* result, Var* args) {
  uint32_t bits = args[0];
  bool nan = (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0;
  result[0] = (!args[1] && nan) ? 0x7FC00000u : bits;
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "toDoubleBitwise", "(J)D", convertToDoubleBitwise)
Var* convertToDoubleBitwise(Var* result, Var* args) {
  uint32_t lo = args[0], hi = args[1];
  if (std::isnan(langWordsToDouble(lo, hi))) {
    lo = 0;
    hi = 0x7FF80000u;
  }
  result[0] = lo;
  interp.secondResultWord = hi;
  return result;
}

ZUB_NATIVE("zub/sys/Convert", "toFloatBitwise", "(I)F", convertToFloatBitwise)
Var* convertToFloatBitwise(Var* result, Var* args) {
  uint32_t bits = args[0];
  bool nan = (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0;
  result[0] = nan ? 0x7FC00000u : bits;
  return result;
}
