// Number/text conversions shared by the Convert, Double, Long and DataParser
// natives: the double-to-text and long-to-text field formats, the lenient
// readers of decimal text, and the correctly rounded decimal-to-double step
// under all of them.
#include <charconv>
#include <cmath>
#include <cstring>

#include "vm/memory/strings.h"
#include "vm/natives/lang/lang_natives.h"

NumberChars numberChars;

void numberCharsSetFromLocale(char16_t point, char16_t plus, char16_t minus, char16_t group) {
  if (point && point != u' ') numberChars.point = point;
  if (plus && plus != u' ') numberChars.plus = plus;
  if (minus && minus != u' ') numberChars.minus = minus;
  if (group && group != u' ') numberChars.group = group;
}

double langWordsToDouble(uint32_t lo, uint32_t hi) {
  uint64_t bits = uint64_t(lo) | (uint64_t(hi) << 32);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

void langDoubleToWords(double v, uint32_t* lo, uint32_t* hi) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  *lo = uint32_t(bits);
  *hi = uint32_t(bits >> 32);
}

double langDoubleArg(const Var* args, int i) { return langWordsToDouble(args[i], args[i + 1]); }

Var* langReturnDouble(Var* result, double v) {
  uint32_t lo, hi;
  langDoubleToWords(v, &lo, &hi);
  result[0] = lo;
  interp.secondResultWord = hi;
  return result;
}

ObjHandle langStringFromAscii(const std::string& text) {
  return newStringFromBytes(int32_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
}

// ---- Decimal text to double ----

double decimalTextToDouble(const std::string& text) {
  double v = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  bool negative = begin < end && *begin == '-';
  if (negative) begin++;
  std::from_chars_result r = std::from_chars(begin, end, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow or underflow: decide which from the decimal position of the
    // first non-zero digit plus the exponent.
    int64_t position = 0, exponent = 0;
    bool seenNonZero = false, afterPoint = false;
    const char* p = begin;
    for (; p < end && *p != 'e' && *p != 'E'; p++) {
      if (*p == '.') { afterPoint = true; continue; }
      if (!seenNonZero && *p != '0') seenNonZero = true;
      if (seenNonZero && !afterPoint) position++;
      if (!seenNonZero && afterPoint) position--;
    }
    if (p < end) {
      p++;
      bool expNeg = p < end && *p == '-';
      if (p < end && (*p == '-' || *p == '+')) p++;
      for (; p < end && exponent < 100000; p++) exponent = exponent * 10 + (*p - '0');
      if (expNeg) exponent = -exponent;
    }
    v = position + exponent > 0 ? HUGE_VAL : 0.0;
  } else if (r.ec != std::errc()) {
    v = 0;
  }
  return negative ? -v : v;
}

// ---- Lenient readers ----

int64_t lenientParseLong(const char16_t* chars, int32_t count) {
  if (!chars || count <= 0) return 0;
  int32_t i = 0;
  bool negative = chars[0] == u'-';
  if (negative) i = 1;
  // A value beyond the long range reads as 0, like any other text that is
  // not a number, instead of wrapping around.
  uint64_t limit = negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
  uint64_t v = 0;
  for (; i < count; i++) {
    char16_t c = chars[i];
    if (c < u'0' || c > u'9') return 0;
    uint64_t d = uint64_t(c - u'0');
    if (v > (limit - d) / 10) return 0;
    v = v * 10 + d;
  }
  return negative ? int64_t(0 - v) : int64_t(v);
}

// One lenient decimal reading from chars[*pos]: optional sign, digits with
// group separators skipped, optional point and fraction digits. Appends the
// clean text (sign, digits, '.', digits) to out; advances *pos.
static void readLenientNumber(const char16_t* chars, int32_t count, int32_t* pos, std::string* out,
                              const NumberChars& marks) {
  int32_t i = *pos;
  if (i < count && chars[i] == marks.minus) {
    out->push_back('-');
    i++;
  } else if (i < count && chars[i] == marks.plus) {
    i++;
  }
  size_t digitsStart = out->size();
  for (; i < count; i++) {
    char16_t c = chars[i];
    if (c >= u'0' && c <= u'9') out->push_back(char(c));
    else if (c != marks.group) break;
  }
  if (i < count && chars[i] == marks.point) {
    i++;
    out->push_back('.');
    for (; i < count && chars[i] >= u'0' && chars[i] <= u'9'; i++) out->push_back(char(chars[i]));
  }
  if (out->size() == digitsStart || (out->size() == digitsStart + 1 && out->back() == '.')) {
    // no digits at all: the reading is 0
    out->resize(digitsStart);
    out->push_back('0');
  }
  *pos = i;
}

double lenientParseDouble(const char16_t* chars, int32_t count, const NumberChars& marks) {
  if (!chars || count <= 0) return 0;
  int32_t i = 0;
  while (i < count && chars[i] == u' ') i++;
  std::string mantissa;
  readLenientNumber(chars, count, &i, &mantissa, marks);
  if (i < count && (chars[i] == u'e' || chars[i] == u'E')) {
    i++;
    std::string exponent;
    readLenientNumber(chars, count, &i, &exponent, marks);
    // An integral exponent joins the mantissa so the result is rounded once;
    // a fractional one (the same reading allows it) scales by a power of 10.
    if (exponent.find('.') == std::string::npos && exponent.size() < 12) {
      return decimalTextToDouble(mantissa + "e" + exponent);
    }
    double x = decimalTextToDouble(exponent);
    return decimalTextToDouble(mantissa) * std::pow(10.0, x);
  }
  return decimalTextToDouble(mantissa);
}

// ---- Double to text ----

// Fields wider or with more decimals than this are cut to it: no text of a
// number needs more, and it keeps absurd arguments from exhausting memory.
static constexpr int MAX_FIELD = 65536;

static std::string fill(int width, char c) { return std::string(size_t(width), c); }

static std::string sameSignChar(char16_t c) {
  // The locale's sign and point characters are written as one byte each,
  // the text being single-byte characters (non-Latin-1 signs fall back).
  return std::string(1, c < 256 ? char(c) : '?');
}

// Decimal digits of the integer part of a non-negative double.
static std::string integerDigits(double ip) {
  if (ip < 9.2e18) return std::to_string(uint64_t(ip));
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", ip);
  return buf;
}

static int decimalDigitCount(uint64_t v) {
  int n = 1;
  while (v >= 10) { v /= 10; n++; }
  return n;
}

static std::string formatFixed(bool negative, double mag, int width, int decimals, int options, bool* tooSmall) {
  double ip = std::floor(mag);
  double f = mag - ip;
  int d = decimals ? decimals : 20;
  int last = 0;
  double g = f;
  for (int k = 1; k <= d; k++) {
    g *= 10;
    double digit = std::floor(g);
    g -= digit;
    if (digit != 0) last = k;
  }
  *tooSmall = false;
  if (last == 0 && ip == 0 && mag != 0 && !(options & NUM_NO_EXP_NOTATION)) {
    *tooSmall = true;
    return std::string();
  }
  int shown = (options & NUM_FREE_DECIMAL) ? last : decimals;
  if (shown == 0 && (options & NUM_AT_LEAST_ONE_DECIMAL)) shown = 1;
  if (!(options & NUM_TRUNCATE)) {
    mag += 0.5555555555 * std::pow(10.0, -shown);
    ip = std::floor(mag);
    f = mag - ip;
    if (options & NUM_FREE_DECIMAL) {
      int keep = 0;
      g = f;
      for (int k = 1; k <= shown; k++) {
        g *= 10;
        double digit = std::floor(g);
        g -= digit;
        if (digit != 0) keep = k;
      }
      shown = keep;
      if (shown == 0 && (options & NUM_AT_LEAST_ONE_DECIMAL)) shown = 1;
    }
  }
  std::string intText = integerDigits(ip);
  int length = int(intText.size()) + (negative ? 1 : 0) + (shown ? shown + 1 : 0);
  if (width > 0 && width < length) {
    int cut = length - width;
    if ((options & NUM_FREE_DECIMAL) && shown - cut >= 1) {
      shown -= cut;
      length = width;
    } else {
      return fill(width, '#');
    }
  }
  std::string out;
  out.reserve(size_t(width > length ? width : length));
  if (width > 0) {
    int pad = width - length;
    if (options & NUM_ZERO_FILL) {
      if (negative) out += sameSignChar(numberChars.minus);
      out.append(size_t(pad), '0');
    } else {
      out.append(size_t(pad), ' ');
      if (negative) out += sameSignChar(numberChars.minus);
    }
  } else if (negative) {
    out += sameSignChar(numberChars.minus);
  }
  out += intText;
  if (shown) {
    out += sameSignChar(numberChars.point);
    g = f;
    for (int k = 0; k < shown; k++) {
      g *= 10;
      double digit = std::floor(g);
      g -= digit;
      int dg = int(digit);
      out.push_back(char('0' + (dg < 0 ? 0 : dg > 9 ? 9 : dg)));
    }
  }
  return out;
}

// Whether a formatted mantissa shows two integer digits (a rounding carry).
static bool mantissaHasTwoDigits(const std::string& text) {
  // skip padding, sign and zero fill up to the first significant digit
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '0' || text[i] == char(numberChars.minus))) i++;
  int digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') { digits++; i++; }
  return digits >= 2;
}

static std::string formatExponent(bool negative, double mag, int width, int decimals, int options) {
  // log10 is exact at powers of ten, so 1e20 gives exponent 20 and mantissa 1
  // rather than 19 and 9.99...
  double x = std::log10(mag);
  int64_t exponent;
  double mantissaExponent;
  char expSign;
  if (x >= 0) {
    exponent = int64_t(x);
    mantissaExponent = x - double(exponent);
    expSign = '+';
  } else {
    double y = -x;
    exponent = int64_t(y) + 1;
    mantissaExponent = 1 - (y - std::floor(y));
    if (mantissaExponent >= 1) {
      mantissaExponent -= 1;
      exponent -= 1;
    }
    expSign = '-';
  }
  double mantissa = std::pow(10.0, mantissaExponent);
  int mantissaOptions = options | NUM_NO_EXP_NOTATION | NUM_AT_LEAST_ONE_DECIMAL;
  for (int attempt = 0; attempt < 2; attempt++) {
    int expDigits = decimalDigitCount(uint64_t(exponent < 0 ? -exponent : exponent));
    int mantissaWidth = 0;
    if (width > 0) {
      if (width <= expDigits + 2) return fill(width, '#');
      mantissaWidth = width - (expDigits + 2);
    }
    bool tooSmall = false;
    std::string text = formatFixed(negative, mantissa, mantissaWidth, decimals, mantissaOptions, &tooSmall);
    if (!text.empty() && text.find_first_not_of('#') == std::string::npos) return fill(width, '#');
    // Rounding can carry the mantissa to 10 (9.996 at two decimals): move
    // that digit into the exponent once, so the mantissa keeps one digit.
    if (attempt == 0 && mantissaHasTwoDigits(text)) {
      mantissa /= 10;
      exponent += expSign == '+' ? 1 : -1;
      continue;
    }
    text.push_back('e');
    text += sameSignChar(expSign == '+' ? numberChars.plus : numberChars.minus);
    text += std::to_string(exponent);
    return text;
  }
  return fill(width > 0 ? width : 1, '#');
}

std::string doubleToText(double value, int width, int decimals, int options) {
  if (width < 0) width = 0;
  if (width > MAX_FIELD) width = MAX_FIELD;
  if (decimals < 0) {
    decimals = decimals == INT32_MIN ? INT32_MAX : -decimals;
    options |= NUM_FREE_DECIMAL;
  }
  if (decimals > MAX_FIELD) decimals = MAX_FIELD;
  if (std::isnan(value)) return (width == 0 || width >= 3) ? std::string("NaN") : fill(width, '#');
  bool negative = value < 0;
  double mag = std::fabs(value);
  if (std::isinf(value)) {
    if (width != 0 && width < 4) return fill(width, '#');
    return sameSignChar(negative ? numberChars.minus : numberChars.plus) + "Inf";
  }
  static const double twoTo60 = std::ldexp(1.0, 60), twoToMinus50 = std::ldexp(1.0, -50);
  bool fixed = true;
  if (mag != 0) {
    bool inRange = mag < twoTo60 && mag > twoToMinus50;
    fixed = inRange ? !(options & NUM_EXP_NOTATION) : (options & NUM_NO_EXP_NOTATION) != 0;
  }
  if (fixed) {
    bool tooSmall = false;
    std::string text = formatFixed(negative, mag, width, decimals, options, &tooSmall);
    if (!tooSmall) return text;
  }
  return formatExponent(negative, mag, width, decimals, options);
}

// ---- Long to text ----

std::string longToText(int64_t value, int width, int options) {
  if (width > MAX_FIELD) width = MAX_FIELD;
  if (options & NUM_HEX) {
    uint64_t u = uint64_t(value);
    int digits = 1;
    for (uint64_t t = u >> 4; t; t >>= 4) digits++;
    if (width > 0 && width < digits) return fill(width, '#');
    if (width <= 0) width = digits;
    std::string out(size_t(width), (options & NUM_ZERO_FILL) ? '0' : ' ');
    for (int k = 0; k < digits; k++) {
      out[size_t(width - 1 - k)] = "0123456789ABCDEF"[u & 15];
      u >>= 4;
    }
    return out;
  }
  bool negative = value < 0;
  uint64_t mag = negative ? 0 - uint64_t(value) : uint64_t(value);
  std::string digits = std::to_string(mag);
  int length = int(digits.size()) + (negative ? 1 : 0);
  if (width > 0 && width < length) return fill(width, '#');
  std::string out;
  std::string minus = sameSignChar(numberChars.minus);
  if (width <= 0) {
    if (negative) out += minus;
  } else if (options & NUM_ZERO_FILL) {
    if (negative) out += minus;
    out.append(size_t(width - length), '0');
  } else {
    out.append(size_t(width - length), ' ');
    if (negative) out += minus;
  }
  return out + digits;
}
