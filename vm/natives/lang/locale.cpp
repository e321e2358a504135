// The zub/sys/Locale natives: locale texts and name lookup, the list of
// locales, comparison and case changes by the locale's rules, and number,
// currency and date formatting and parsing (dates through up-calls into
// zub/sys/Time).
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/locale.h"
#include "platform/text.h"
#include "vm/classes/class_lookup.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/lang/locale_text.h"
#include "vm/natives/lang/number_format.h"
#include "vm/startup/cmdline.h"

namespace {

// Slot of myLocalID in a Locale object.
constexpr int LOCALE_ID_SLOT = 0;
// Item selectors of nativeGetString and fromString.
enum Selector {
  SEL_MONTH = 1, SEL_SHORT_MONTH, SEL_DAY_OF_WEEK, SEL_SHORT_DAY_OF_WEEK, SEL_CURRENCY, SEL_AM_PM, SEL_DAY,
  SEL_SHORT_DAY, SEL_FIRST_DAY_OF_WEEK, SEL_LANGUAGE, SEL_LANGUAGE_ENGLISH, SEL_LANGUAGE_NATIVE, SEL_LANGUAGE_SHORT,
  SEL_TIME_SEPARATOR, SEL_DATE_SEPARATOR, SEL_TIME_FORMAT, SEL_SHORT_DATE_FORMAT, SEL_LONG_DATE_FORMAT,
  SEL_MONTH_YEAR_FORMAT, SEL_COUNTRY, SEL_COUNTRY_ENGLISH, SEL_COUNTRY_NATIVE, SEL_COUNTRY_SHORT
};
// Longest locale text taken, terminator included.
constexpr size_t MAX_LOCALE_TEXT = 256;

// The platform locale identifier stored in the object's first field slot.
uint32_t localeIdOf(ObjHandle self) { return langField(self, LOCALE_ID_SLOT); }

// The item of a month: the thirteenth has items of its own (counting on
// from the first month's item would reach the next run of names).
uint32_t monthItem(uint32_t first, uint32_t thirteenth, int32_t index) {
  // Example: index 3 gives first + 2, and index 13 gives the thirteenth item.
  return index == 13 ? thirteenth : first + uint32_t(index - 1);
}

// The locale's first day of the week, 0 = Monday (0 when unknown).
int firstDayOfWeek(uint32_t id) {
  WString t;
  if (!localeItemText(id, PLAT_LOCALE_IFIRSTDAYOFWEEK, &t)) return 0;
  // The item text is read as a number, and % 7 keeps the answer in 0 to 6.
  return numberOfText(t) % 7;
}

// The text nativeGetString answers; false for "???".
bool selectorText(uint32_t id, int32_t selector, int32_t index, WString* out) {
  uint32_t item;
  switch (selector) {
    case SEL_MONTH: item = monthItem(PLAT_LOCALE_SMONTHNAME1, PLAT_LOCALE_SMONTHNAME13, index); break;
    case SEL_SHORT_MONTH: item = monthItem(PLAT_LOCALE_SABBREVMONTHNAME1, PLAT_LOCALE_SABBREVMONTHNAME13, index); break;
    case SEL_DAY_OF_WEEK:
    case SEL_SHORT_DAY_OF_WEEK: {
      if (index < 1 || index > 7) return false;
      // Maps index 1 to 7, counted from the locale's first day, onto day names starting Monday.
      // With first day 6, index 1 gives (1 + 6 - 1) % 7 + 1 = 7, and index 2 gives 1.
      int day = (index + firstDayOfWeek(id) - 1) % 7 + 1;
      return selectorText(id, selector == SEL_DAY_OF_WEEK ? SEL_DAY : SEL_SHORT_DAY, day, out);
    }
    case SEL_CURRENCY: item = PLAT_LOCALE_SCURRENCY; break;
    // Index 0 is the first AM/PM item and index 1 the one after it.
    case SEL_AM_PM: item = PLAT_LOCALE_S1159 + uint32_t(index); break;
    case SEL_DAY: item = PLAT_LOCALE_SDAYNAME1 + uint32_t(index - 1); break;
    case SEL_SHORT_DAY: item = PLAT_LOCALE_SABBREVDAYNAME1 + uint32_t(index - 1); break;
    case SEL_FIRST_DAY_OF_WEEK:
      // The first character is raised by one, so the 0-based digit becomes 1-based: 0 becomes 1
      // and 6 becomes 7.
      if (!localeItemText(id, PLAT_LOCALE_IFIRSTDAYOFWEEK, out) || out->empty()) return false;
      (*out)[0] = char16_t((*out)[0] + 1);
      return true;
    case SEL_LANGUAGE: item = PLAT_LOCALE_SLANGUAGE; break;
    case SEL_LANGUAGE_ENGLISH: item = PLAT_LOCALE_SENGLANGUAGE; break;
    case SEL_LANGUAGE_NATIVE: item = PLAT_LOCALE_SNATIVELANGNAME; break;
    case SEL_LANGUAGE_SHORT:
      if (!localeItemText(id, PLAT_LOCALE_SABBREVLANGNAME, out)) return false;
      // Cut to its first two characters.
      if (out->size() > 2) out->resize(2);
      return true;
    case SEL_TIME_FORMAT: item = PLAT_LOCALE_STIMEFORMAT; break;
    case SEL_SHORT_DATE_FORMAT: item = PLAT_LOCALE_SSHORTDATE; break;
    case SEL_LONG_DATE_FORMAT: item = PLAT_LOCALE_SLONGDATE; break;
    case SEL_COUNTRY: item = PLAT_LOCALE_SCOUNTRY; break;
    case SEL_COUNTRY_ENGLISH: item = PLAT_LOCALE_SENGCOUNTRY; break;
    case SEL_COUNTRY_NATIVE: item = PLAT_LOCALE_SNATIVECTRYNAME; break;
    case SEL_COUNTRY_SHORT: item = PLAT_LOCALE_SABBREVCTRYNAME; break;
    default: return false;
  }
  return localeItemText(id, item, out);
}

// Position (0-based) of the first of `count` consecutive items whose text
// equals `text` ignoring case, or -1.
int findName(uint32_t id, const WString& text, uint32_t firstItem, int count, uint32_t thirteenth = 0) {
  for (int i = 0; i < count; i++) {
    // When a thirteenth item is given, position 12 reads it instead of firstItem + 12.
    uint32_t item = (thirteenth && i == 12) ? thirteenth : firstItem + uint32_t(i);
    WString name;
    // Missing or empty names never match, so an empty text cannot match an unnamed slot.
    if (!localeItemText(id, item, &name) || name.empty()) continue;
    if (localeCompareText(id, PLAT_NORM_IGNORECASE, text.data(), int32_t(text.size()), name.data(),
                          int32_t(name.size())) == 0)
      return i;
  }
  return -1;
}

// The date up-calls into zub/sys/Time, looked up once.
struct TimeUpcalls {
  // Set before the lookups, so a failing lookup is not retried until localeForgetClasses clears
  // it.
  bool looked = false;
  ClassRec* timeClass = nullptr;
  MethodRec* toText = nullptr;    // toString(Time, String, Locale)
  MethodRec* fromText = nullptr;  // fromString(String, Time, String, Locale)
} upcalls;

void prepareUpcalls() {
  if (upcalls.looked) return;
  upcalls.looked = true;
  upcalls.timeClass = langClassNamed("zub/sys/Time");
  if (!upcalls.timeClass) return;
  ClassRec* declaring = nullptr;
  upcalls.toText = lookupMethod(upcalls.timeClass, "toString",
                                "(Lzub/sys/Time;Ljava/lang/String;Lzub/sys/Locale;)Ljava/lang/String;", false, &declaring);
  upcalls.fromText = lookupMethod(upcalls.timeClass, "fromString",
                                  "(Ljava/lang/String;Lzub/sys/Time;Ljava/lang/String;Lzub/sys/Locale;)Z", false,
                                  &declaring);
}

// A null pattern is accepted and passed on as null.
bool isStringOrNull(ObjHandle h) { return h == 0 || langIsInstanceOf(h, "java/lang/String"); }

// The characters of a char[] range, checked; null when it lies outside.
const char16_t* charRange(ObjHandle array, int32_t start, int32_t length) {
  uint32_t* a = langArray(array, TYPE_CHAR);
  // A non-char array and a range outside the array both give null, and callers tell the two apart
  // again.
  if (!a || !langRangeOk(int32_t(arrayLength(a)), start, length)) return nullptr;
  return langChars(a) + start;
}

}  // namespace

bool localeItemText(uint32_t localeId, uint32_t item, WString* out) {
  // A failed platform read answers false whatever out holds.
  if (!platLocaleInfo(localeId, item, out)) return false;
  // The texts are read into a fixed buffer where the platform does: one that
  // does not fit counts as missing.
  return out->size() < MAX_LOCALE_TEXT;
}

int localeCompareText(uint32_t localeId, uint32_t flags, const char16_t* text1, int32_t length1,
                      const char16_t* text2, int32_t length2) {
  // A negative length means the text is nul-terminated and must be measured. A null text counts as
  // empty.
  if (length1 < 0) length1 = text1 ? int32_t(platWideLen(text1)) : 0;
  if (length2 < 0) length2 = text2 ? int32_t(platWideLen(text2)) : 0;
  flags |= PLAT_SORT_STRINGSORT;
  // Texts of different lengths are always compared ignoring case.
  if (length1 != length2) flags |= PLAT_NORM_IGNORECASE;
  // A platform answer of 1 maps to -1 and 2 maps to 0. Anything else, including a failed
  // comparison, maps to 1.
  switch (platCompareText(localeId, flags, text1, length1, text2, length2)) {
    case 1: return -1;
    case 2: return 0;
    default: return 1;
  }
}

ZUB_NATIVE("zub/sys/Locale", "getDefaultLanguage", "()Ljava/lang/String;", localeGetDefaultLanguage)
Var* localeGetDefaultLanguage(Var* result, Var* args) {
  (void)args;
  // The language held in the startup options.
  result[0] = langNewString(options.language);
  return result;
}

// The identifiers of the locales the platform knows and can name.
ZUB_NATIVE("zub/sys/Locale", "getAllIDs", "(I)[I", localeGetAllIDs)
Var* localeGetAllIDs(Var* result, Var* args) {
  int32_t which = int32_t(args[0]);
  // 0 asks for the same set as 2.
  if (which == 0) which = 2;
  std::vector<int32_t> kept;
  for (const WString& hex : platLocaleIds(which)) {
    uint32_t id = 0;
    // Only 1 to 8 uppercase hex digits are accepted. Lowercase or any other character drops the
    // entry.
    bool ok = !hex.empty() && hex.size() <= 8;
    for (char16_t ch : hex) {
      if (ch >= u'0' && ch <= u'9') id = id * 16 + (ch - u'0');
      else if (ch >= u'A' && ch <= u'F') id = id * 16 + (ch - u'A' + 10);
      else ok = false;
    }
    WString abbrev;
    // An identifier is kept only when the platform gives an abbreviated language name for it.
    if (ok && localeItemText(id, PLAT_LOCALE_SABBREVLANGNAME, &abbrev)) kept.push_back(int32_t(id));
  }
  ObjHandle array = newArray(TYPE_INT, int32_t(kept.size()));
  if (!array) {
    clearPendingException();  // the result reports it: null
    result[0] = 0;
    return result;
  }
  int32_t* ints = langInts(handleToPointer(array));
  for (size_t i = 0; i < kept.size(); i++) ints[i] = kept[i];
  result[0] = array;
  return result;
}

ZUB_NATIVE("zub/sys/Locale", "nativeGetString", "(III)Ljava/lang/String;", localeNativeGetString)
Var* localeNativeGetString(Var* result, Var* args) {
  WString text;
  if (!selectorText(localeIdOf(args[0]), int32_t(args[1]), int32_t(args[2]), &text)) text = u"???";
  result[0] = langNewString(text);
  return result;
}

ZUB_NATIVE("zub/sys/Locale", "fromString", "(ILjava/lang/String;I)I", localeFromString)
Var* localeFromString(Var* result, Var* args) {
  uint32_t id = localeIdOf(args[0]);
  int32_t selector = int32_t(args[1]);
  ObjHandle textObject = args[2];
  // -1 is the answer for a null text, an unsupported selector or no match.
  result[0] = uint32_t(-1);
  if (!textObject) return result;
  WString text;
  // No length limit is given, so the whole text is copied.
  langStringToWide(textObject, &text);
  int at = -1;
  switch (selector) {
    case SEL_MONTH: at = findName(id, text, PLAT_LOCALE_SMONTHNAME1, 13, PLAT_LOCALE_SMONTHNAME13); break;
    case SEL_SHORT_MONTH:
      at = findName(id, text, PLAT_LOCALE_SABBREVMONTHNAME1, 13, PLAT_LOCALE_SABBREVMONTHNAME13);
      // Short month names fall back to full names.
      if (at < 0) at = findName(id, text, PLAT_LOCALE_SMONTHNAME1, 13, PLAT_LOCALE_SMONTHNAME13);
      break;
    case SEL_DAY: at = findName(id, text, PLAT_LOCALE_SDAYNAME1, 7); break;
    case SEL_SHORT_DAY:
      at = findName(id, text, PLAT_LOCALE_SABBREVDAYNAME1, 7);
      // Short day names likewise fall back to full names.
      if (at < 0) at = findName(id, text, PLAT_LOCALE_SDAYNAME1, 7);
      break;
    case SEL_AM_PM: {
      int found = findName(id, text, PLAT_LOCALE_S1159, 2);
      // AM/PM answers the 0-based position (0 or 1) or -1, unlike the 1-based month and day
      // answers.
      result[0] = uint32_t(found);
      return result;
    }
    default: return result;
  }
  // Months and days answer 1-based: a match at position 0 gives 1.
  if (at >= 0) result[0] = uint32_t(at + 1);
  return result;
}

// Formats a number, a currency amount or (through zub/sys/Time) a date.
ZUB_NATIVE("zub/sys/Locale", "format", "(ILjava/lang/Object;Ljava/lang/Object;)Ljava/lang/String;", localeFormat)
Var* localeFormat(Var* result, Var* args) {
  // The args are this, options, value and pattern. The answer stays null for a null value, an
  // unknown kind or an unsupported value class.
  ObjHandle self = args[0], value = args[2], pattern = args[3];
  int32_t options = int32_t(args[1]);
  result[0] = 0;
  if (!value) return result;
  int kind = options & FORMAT_KIND_MASK;
  if (kind == FORMAT_PARSE_DATE) {
    prepareUpcalls();
    // The value must be a Time, and the pattern a String or null, before the bytecode call is
    // made.
    if (!upcalls.toText || !langIsInstanceOfClass(value, upcalls.timeClass) || !isStringOrNull(pattern)) return result;
    Var callArgs[3] = {value, pattern, self};
    Var out = 0;
    // If the call fails or throws, the answer stays null.
    if (nativeCallBytecode(upcalls.toText, callArgs, 3, &out)) result[0] = out;
    return result;
  }
  if (kind != FORMAT_PARSE_NUMBER && kind != FORMAT_PARSE_CURRENCY) return result;
  const bool currency = kind == FORMAT_PARSE_CURRENCY;
  // The analysed pattern lives in shared records, one for numbers and one for currency, and is
  // re-analysed on every call.
  NumberFormatRecord* record = currency ? &numberFormatCurrency : &numberFormatNumbers;
  WString patternText = currency ? u"$,.00" : u"#.#";
  // A pattern that is not a String keeps the default pattern.
  if (pattern && langIsInstanceOf(pattern, "java/lang/String")) langStringToWide(pattern, &patternText);
  numberFormatAnalyse(record, patternText);
  // noRounding is set after the analysis, from this call's options only.
  record->noRounding = (options & FORMAT_NO_ROUNDING) != 0;
  double v;
  if (langIsInstanceOf(value, "zub/sys/Double")) {
    v = langWordsToDouble(langField(value, 0), langField(value, 1));
  } else if (langIsInstanceOf(value, "zub/sys/Long")) {
    // A long beyond 2^53 in magnitude can round when converted to double.
    v = double(int64_t(uint64_t(langField(value, 0)) | (uint64_t(langField(value, 1)) << 32)));
  } else {
    return result;
  }
  uint32_t id = localeIdOf(self);
  WString text = numberFormatLayout(numberConventionsOf(id, currency), *record, v);
  result[0] = langNewString(text);
  return result;
}

// Reads a number or currency amount leniently with the locale's number
// characters, or (through zub/sys/Time) a date.
ZUB_NATIVE("zub/sys/Locale", "parse", "(Ljava/lang/String;ILjava/lang/Object;Ljava/lang/Object;)Z", localeParse)
Var* localeParse(Var* result, Var* args) {
  // The args are this, text, options, destination and pattern.
  ObjHandle self = args[0], text = args[1], destination = args[3], pattern = args[4];
  int32_t options = int32_t(args[2]);
  result[0] = 0;
  if (!text || !destination) return result;
  int kind = options & FORMAT_KIND_MASK;
  if (kind == FORMAT_PARSE_DATE) {
    prepareUpcalls();
    if (!upcalls.fromText || !langIsInstanceOfClass(destination, upcalls.timeClass) || !isStringOrNull(pattern))
      return result;
    Var callArgs[4] = {text, destination, pattern, self};
    Var out = 0;
    // The boolean answer of fromString is passed through as 0 or 1.
    if (nativeCallBytecode(upcalls.fromText, callArgs, 4, &out)) result[0] = out ? 1 : 0;
    return result;
  }
  if (kind != FORMAT_PARSE_NUMBER && kind != FORMAT_PARSE_CURRENCY) return result;
  // The pattern is analysed as for formatting; it does not change what is read.
  NumberFormatRecord* record = kind == FORMAT_PARSE_CURRENCY ? &numberFormatCurrency : &numberFormatNumbers;
  WString patternText = kind == FORMAT_PARSE_CURRENCY ? u"$,.00" : u"#.#";
  if (pattern && langIsInstanceOf(pattern, "java/lang/String")) langStringToWide(pattern, &patternText);
  numberFormatAnalyse(record, patternText);
  // The locale's own parse characters are used instead of the current number characters.
  NumberChars marks = numberParseChars(localeIdOf(self));
  WString chars;
  langStringToWide(text, &chars);
  // Each character keeps only its low 8 bits before reading, so 0x0660 becomes 0x60.
  for (char16_t& ch : chars) ch = char16_t(ch & 0xFF);
  double v = lenientParseDouble(chars.data(), int32_t(chars.size()), marks);
  // A destination of another class is left untouched, yet the answer below is still true.
  if (langIsInstanceOf(destination, "zub/sys/Double")) {
    langDoubleToWords(v, &langField(destination, 0), &langField(destination, 1));
  } else if (langIsInstanceOf(destination, "zub/sys/Long")) {
    // Truncated toward zero; NaN reads as 0 and values beyond the long range
    // stop at its ends instead of being undefined.
    int64_t n;
    // Example: 1e19 stores INT64_MAX and -3.7 stores -3.
    if (std::isnan(v)) n = 0;
    else if (v >= 9223372036854775807.0) n = INT64_MAX;
    else if (v <= -9223372036854775808.0) n = INT64_MIN;
    else n = int64_t(v);
    langField(destination, 0) = uint32_t(uint64_t(n));
    langField(destination, 1) = uint32_t(uint64_t(n) >> 32);
  }
  result[0] = 1;
  return result;
}

ZUB_NATIVE("zub/sys/Locale", "compare", "(CCI)I", localeCompareChars)
Var* localeCompareChars(Var* result, Var* args) {
  char16_t a = char16_t(args[1]), b = char16_t(args[2]);
  // Only the ignore-case option is taken from the flags.
  uint32_t flags = (args[3] & LOCALE_IGNORE_CASE) ? PLAT_NORM_IGNORECASE : 0;
  result[0] = uint32_t(localeCompareText(localeIdOf(args[0]), flags, &a, 1, &b, 1));
  return result;
}

// Compares two char[] ranges, optionally with '*' (ends the comparison as
// equal) and '?' (matches any character) wild cards. Ranges outside their
// arrays raise ArrayIndexOutOfBoundsException instead of reading beyond.
ZUB_NATIVE("zub/sys/Locale", "compare", "([CII[CIII)I", localeCompareRanges)
Var* localeCompareRanges(Var* result, Var* args) {
  ObjHandle a1 = args[1], a2 = args[4];
  int32_t s1 = int32_t(args[2]), n1 = int32_t(args[3]), s2 = int32_t(args[5]), n2 = int32_t(args[6]);
  int32_t opts = int32_t(args[7]);
  result[0] = 0;
  // The same array, or two nulls, compares equal without looking at the ranges, even when the
  // ranges differ.
  if (a1 == a2) return result;
  if (!a1) {
    result[0] = uint32_t(-1);
    return result;
  }
  if (!a2) {
    result[0] = 1;
    return result;
  }
  const char16_t* t1 = charRange(a1, s1, n1);
  const char16_t* t2 = charRange(a2, s2, n2);
  if (!t1 || !t2) {
    // Tells a wrongly typed array apart from a range outside a char array.
    if (!langArray(a1, TYPE_CHAR) || !langArray(a2, TYPE_CHAR)) {
      throwByName("java/lang/IllegalArgumentException", "not a char array");
    } else {
      throwByCode(18);
    }
    return result;
  }
  uint32_t id = localeIdOf(args[0]);
  // Locale id 0 uses the system default.
  if (id == 0) id = PLAT_LOCALE_SYSTEM_DEFAULT;
  uint32_t flags = (opts & LOCALE_IGNORE_CASE) ? PLAT_NORM_IGNORECASE : 0;
  if (!(opts & LOCALE_HAS_WILD_CARDS)) {
    result[0] = uint32_t(localeCompareText(id, flags, t1, n1, t2, n2));
    return result;
  }
  // Wild-card mode compares position by position, using single-character locale comparisons.
  for (int32_t i = 0; i < n1 && i < n2; i++) {
    char16_t c1 = t1[i], c2 = t2[i];
    if (c1 == u'*' || c2 == u'*') return result;
    if (c1 != u'?' && c2 != u'?') {
      int r = localeCompareText(id, flags, &c1, 1, &c2, 1);
      if (r != 0) {
        result[0] = uint32_t(r);
        return result;
      }
    }
  }
  // When no difference is found, the length difference itself is answered, not just its sign:
  // lengths 2 and 5 give -3.
  result[0] = uint32_t(n1 - n2);
  return result;
}

ZUB_NATIVE("zub/sys/Locale", "changeCase", "(CZ)C", localeChangeCaseChar)
Var* localeChangeCaseChar(Var* result, Var* args) {
  char16_t c = char16_t(args[1]);
  // true converts to upper case and false to lower case.
  if (args[2]) platCharUpper(&c, 1);
  else platCharLower(&c, 1);
  result[0] = c;
  return result;
}

ZUB_NATIVE("zub/sys/Locale", "changeCase", "([CIIZ)V", localeChangeCaseRange)
Var* localeChangeCaseRange(Var* result, Var* args) {
  ObjHandle array = args[1];
  int32_t start = int32_t(args[2]), length = int32_t(args[3]);
  result[0] = 0;
  // The checks run in the order null, element type, range. Each raises its own exception and
  // leaves the array unchanged.
  if (!array) {
    throwByCode(16);
    return result;
  }
  uint32_t* a = langArray(array, TYPE_CHAR);
  if (!a) {
    throwByName("java/lang/IllegalArgumentException", "not a char array");
    return result;
  }
  if (!langRangeOk(int32_t(arrayLength(a)), start, length)) {
    throwByCode(18);
    return result;
  }
  // The case is changed in place within the checked range.
  if (args[4]) platCharUpper(langChars(a) + start, size_t(length));
  else platCharLower(langChars(a) + start, size_t(length));
  return result;
}

void localeInstallUserNumberChars() {
  // Zero entries stand for missing items, which numberCharsSetFromLocale keeps at their current
  // character.
  char16_t chars[4] = {0, 0, 0, 0};
  const uint32_t items[4] = {PLAT_LOCALE_SDECIMAL, PLAT_LOCALE_SPOSITIVESIGN, PLAT_LOCALE_SNEGATIVESIGN,
                             PLAT_LOCALE_STHOUSAND};
  for (int i = 0; i < 4; i++) {
    WString t;
    // Only the first character of each item is taken.
    if (localeItemText(PLAT_LOCALE_USER_DEFAULT, items[i], &t) && !t.empty()) chars[i] = t[0];
  }
  numberCharsSetFromLocale(chars[0], chars[1], chars[2], chars[3]);
}

// Resets the lookup flag and the class and method pointers, so the next date format or parse looks
// them up again.
void localeForgetClasses() { upcalls = TimeUpcalls(); }
