// Locale services over ICU (loaded on first use): numeric locale identifiers become ICU locale
// names (ICU carries that mapping), the locale's texts are read from ICU's
// formatters and display names once per locale and kept, collation uses
// one ICU collator per locale, case mapping and classification ICU's
// character properties.
#include "platform/locale.h"

#include <unicode/ucal.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <dlfcn.h>

// ICU is loaded when a locale service is first used, not at start-up: the
// libraries are large and most programs never need them. Calls go through
// ICU(name), which resolves the versioned symbol once per call site.
#define ZUB_ICU_TEXT2(x) #x
#define ZUB_ICU_TEXT(x) ZUB_ICU_TEXT2(x)
#define ICU(name) \
  ([] { static auto fn = reinterpret_cast<decltype(&name)>(icuSymbol(ZUB_ICU_TEXT(name))); return fn; }())

namespace {

void* icuLibraries[2];

// Opens the two ICU libraries of the version the VM was built with and
// checks that every function the locale services call is there; false (for
// the whole run) when they are not.
bool icuAvailable() {
  static const bool available = [] {
    const char* files[2] = {"libicuuc.so." ZUB_ICU_TEXT(U_ICU_VERSION_MAJOR_NUM),
                            "libicui18n.so." ZUB_ICU_TEXT(U_ICU_VERSION_MAJOR_NUM)};
    for (int i = 0; i < 2; i++) {
      icuLibraries[i] = dlopen(files[i], RTLD_NOW | RTLD_LOCAL);
      if (!icuLibraries[i]) return false;
    }
    const char* used[] = {ZUB_ICU_TEXT(uloc_getISO3Country), ZUB_ICU_TEXT(u_isULowercase), ZUB_ICU_TEXT(u_isUUppercase), ZUB_ICU_TEXT(u_isalnum), ZUB_ICU_TEXT(u_isalpha), ZUB_ICU_TEXT(u_tolower), ZUB_ICU_TEXT(u_toupper), ZUB_ICU_TEXT(ucal_close), ZUB_ICU_TEXT(ucal_getAttribute), ZUB_ICU_TEXT(ucal_open), ZUB_ICU_TEXT(ucol_close), ZUB_ICU_TEXT(ucol_open), ZUB_ICU_TEXT(ucol_setAttribute), ZUB_ICU_TEXT(ucol_setStrength), ZUB_ICU_TEXT(ucol_strcoll), ZUB_ICU_TEXT(udat_close), ZUB_ICU_TEXT(udat_getSymbols), ZUB_ICU_TEXT(udat_open), ZUB_ICU_TEXT(udat_toPattern), ZUB_ICU_TEXT(uloc_countAvailable), ZUB_ICU_TEXT(uloc_getAvailable), ZUB_ICU_TEXT(uloc_getCountry), ZUB_ICU_TEXT(uloc_getDisplayCountry), ZUB_ICU_TEXT(uloc_getDisplayLanguage), ZUB_ICU_TEXT(uloc_getDisplayName), ZUB_ICU_TEXT(uloc_getLCID), ZUB_ICU_TEXT(uloc_getLanguage), ZUB_ICU_TEXT(uloc_getLocaleForLCID), ZUB_ICU_TEXT(unum_close), ZUB_ICU_TEXT(unum_getAttribute), ZUB_ICU_TEXT(unum_getSymbol), ZUB_ICU_TEXT(unum_open), ZUB_ICU_TEXT(unum_toPattern)};
    for (const char* name : used)
      if (!dlsym(icuLibraries[0], name) && !dlsym(icuLibraries[1], name)) return false;
    return true;
  }();
  return available;
}

void* icuSymbol(const char* name) {
  if (!icuAvailable()) return nullptr;
  void* p = dlsym(icuLibraries[0], name);
  return p ? p : dlsym(icuLibraries[1], name);
}

}  // namespace

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

std::mutex localeMutex;
std::string defaultOverride;                           // set by tests; empty: the environment
std::map<std::string, std::map<uint32_t, WString>> localeTexts;  // locale name -> item -> text
// Locale name -> collator, kept for the run. The map itself is never
// destroyed, so the collators stay reachable until the process ends.
std::map<std::string, UCollator*>& collators = *new std::map<std::string, UCollator*>();

// The session's locale name from the environment: LC_ALL, then LANG, with
// the encoding and modifier dropped; "C", "POSIX" and nothing mean en_US.
std::string environmentLocale() {
  const char* vars[] = {"LC_ALL", "LANG"};
  for (const char* v : vars) {
    const char* value = std::getenv(v);
    if (!value || !*value) continue;
    std::string name(value);
    size_t cut = name.find_first_of(".@");
    if (cut != std::string::npos) name.resize(cut);
    if (name.empty() || name == "C" || name == "POSIX") return "en_US";
    // Only a plain locale name is handed to ICU (letters, digits, '_', '-').
    for (char ch : name)
      if (!std::isalnum(uint8_t(ch)) && ch != '_' && ch != '-') return "en_US";
    return name;
  }
  return "en_US";
}

// The ICU locale name of an identifier; false when ICU does not know it.
bool localeName(uint32_t id, std::string* name) {
  if (id == PLAT_LOCALE_NEUTRAL || id == PLAT_LOCALE_USER_DEFAULT || id == PLAT_LOCALE_SYSTEM_DEFAULT) {
    *name = defaultOverride.empty() ? environmentLocale() : defaultOverride;
    return true;
  }
  char buf[ULOC_FULLNAME_CAPACITY];
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = ICU(uloc_getLocaleForLCID)(id, buf, sizeof buf, &err);
  if (U_FAILURE(err) || n <= 0 || n >= int32_t(sizeof buf)) return false;
  *name = std::string(buf, size_t(n));
  return true;
}

WString fromUChars(const UChar* s, int32_t n) {
  return n > 0 ? WString(reinterpret_cast<const char16_t*>(s), size_t(n)) : WString();
}
WString ascii(const std::string& s) { return WString(s.begin(), s.end()); }
WString number(int v) { return ascii(std::to_string(v)); }

bool isSpaceLike(char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x202F || c == 0x2009; }

// A number pattern's sub-pattern reduced to a layout in the VM's notation:
// the number becomes '.', the currency sign '$', spaces ' ', and '-', '('
// and ')' stand for themselves; everything else (quoted text, marks) is
// dropped.
WString layoutOf(const WString& sub) {
  WString out;
  bool quoted = false, inNumber = false;
  for (char16_t c : sub) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    bool numberChar = (c >= u'0' && c <= u'9') || c == u'#' || c == u',' || c == u'.' || c == u'@';
    if (numberChar) {
      if (!inNumber) out.push_back(u'.');
      inNumber = true;
      continue;
    }
    inNumber = false;
    if (c == 0x00A4) {
      if (out.empty() || out.back() != u'$') out.push_back(u'$');
    } else if (c == u'-' || c == u'(' || c == u')') {
      out.push_back(c);
    } else if (isSpaceLike(c)) {
      out.push_back(u' ');
    }
  }
  return out;
}

// The positive and negative layouts of a number pattern ("-" before the
// positive one when the pattern has no negative part).
void layoutsOf(const WString& pattern, WString* positive, WString* negative) {
  size_t semi = WString::npos;
  bool quoted = false;
  for (size_t i = 0; i < pattern.size(); i++) {
    if (pattern[i] == u'\'') quoted = !quoted;
    if (!quoted && pattern[i] == u';') {
      semi = i;
      break;
    }
  }
  *positive = layoutOf(pattern.substr(0, semi));
  *negative = semi == WString::npos ? u"-" + *positive : layoutOf(pattern.substr(semi + 1));
}

// Position of a layout in a list of layouts, or `fallback`.
int rowOf(const WString& layout, const char16_t* const* rows, int count, int fallback) {
  for (int i = 0; i < count; i++)
    if (layout == rows[i]) return i;
  return fallback;
}

const char16_t* const negativeCurrencyRows[] = {u"($.)", u"-$.",   u"$-.",   u"$.-",   u"(.$)",  u"-.$",
                                                u".-$",  u".$-",   u"-. $",  u"-$ .",  u". $-",  u"$ .-",
                                                u"$ -.", u".- $",  u"($ .)", u"(. $)"};
const char16_t* const positiveCurrencyRows[] = {u"$.", u".$", u"$ .", u". $"};
const char16_t* const negativeNumberRows[] = {u"(.)", u"-.", u"- .", u".-", u". -"};

WString patternOf(UNumberFormat* f) {
  UChar buf[256];
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = ICU(unum_toPattern)(f, false, buf, 256, &err);
  return U_SUCCESS(err) ? fromUChars(buf, n) : WString();
}

WString symbolOf(UNumberFormat* f, UNumberFormatSymbol s) {
  UChar buf[64];
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = ICU(unum_getSymbol)(f, s, buf, 64, &err);
  return U_SUCCESS(err) ? fromUChars(buf, n) : WString();
}

// Group sizes as the VM writes them: "3;0" (threes throughout), "3;2;0".
WString groupingOf(UNumberFormat* f) {
  int g1 = ICU(unum_getAttribute)(f, UNUM_GROUPING_SIZE);
  int g2 = ICU(unum_getAttribute)(f, UNUM_SECONDARY_GROUPING_SIZE);
  if (g1 <= 0) return u"0";
  if (g2 > 0 && g2 != g1) return number(g1) + u";" + number(g2) + u";0";
  return number(g1) + u";0";
}

// A date pattern turned into the letters the class library's date
// formatting reads: d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh H HH,
// m mm s ss, tt for the day half; quoted text is kept, fields it does not
// know are dropped, and narrow or no-break spaces become plain spaces.
WString datePatternOf(const WString& icu) {
  WString out;
  size_t i = 0;
  while (i < icu.size()) {
    char16_t c = icu[i];
    if (c == u'\'') {
      size_t j = i + 1;
      while (j < icu.size() && icu[j] != u'\'') j++;
      out += icu.substr(i, j + 1 - i);
      i = j + 1;
      continue;
    }
    size_t n = 1;
    while (i + n < icu.size() && icu[i + n] == c) n++;
    i += n;
    auto rep = [&](char16_t letter, size_t count) { out.append(count, letter); };
    switch (c) {
      case u'y': case u'Y': case u'u': rep(u'y', n == 2 ? 2 : 4); break;
      case u'M': case u'L': rep(u'M', n > 4 ? 4 : n); break;
      case u'd': rep(u'd', n > 2 ? 2 : n); break;
      case u'E': case u'c': case u'e': rep(u'd', n >= 4 ? 4 : 3); break;
      case u'h': case u'K': rep(u'h', n > 2 ? 2 : n); break;
      case u'H': case u'k': rep(u'H', n > 2 ? 2 : n); break;
      case u'm': rep(u'm', n > 2 ? 2 : n); break;
      case u's': rep(u's', n > 2 ? 2 : n); break;
      case u'a': case u'b': case u'B': rep(u't', 2); break;
      default:
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) break;  // era, zone, fractions...
        out.append(n, isSpaceLike(c) ? u' ' : c);
    }
  }
  // A field dropped at an end leaves its separator behind.
  while (!out.empty() && (out.back() == u' ' || out.back() == u',')) out.pop_back();
  return out;
}

WString datePattern(UDateFormatStyle time, UDateFormatStyle date, const char* loc) {
  UErrorCode err = U_ZERO_ERROR;
  UDateFormat* f = ICU(udat_open)(time, date, loc, u"UTC", -1, nullptr, 0, &err);
  if (U_FAILURE(err)) return WString();
  UChar buf[256];
  int32_t n = ICU(udat_toPattern)(f, false, buf, 256, &err);
  ICU(udat_close)(f);
  return U_SUCCESS(err) ? datePatternOf(fromUChars(buf, n)) : WString();
}

// Fills the table of every item of one locale from ICU. Items ICU cannot
// give are left out (the caller reports them as unknown).
void loadLocale(const std::string& name, std::map<uint32_t, WString>* t) {
  const char* loc = name.c_str();
  std::string userName = defaultOverride.empty() ? environmentLocale() : defaultOverride;
  UChar buf[256];
  UErrorCode err;
  auto put = [&](uint32_t item, int32_t n) {
    if (U_SUCCESS(err) && n > 0 && n < 256) (*t)[item] = fromUChars(buf, n);
  };
  err = U_ZERO_ERROR;
  put(PLAT_LOCALE_SLANGUAGE, ICU(uloc_getDisplayName)(loc, userName.c_str(), buf, 256, &err));
  err = U_ZERO_ERROR;
  put(PLAT_LOCALE_SNATIVELANGNAME, ICU(uloc_getDisplayLanguage)(loc, loc, buf, 256, &err));
  err = U_ZERO_ERROR;
  put(PLAT_LOCALE_SENGLANGUAGE, ICU(uloc_getDisplayLanguage)(loc, "en", buf, 256, &err));
  err = U_ZERO_ERROR;
  put(PLAT_LOCALE_SCOUNTRY, ICU(uloc_getDisplayCountry)(loc, userName.c_str(), buf, 256, &err));
  err = U_ZERO_ERROR;
  put(PLAT_LOCALE_SNATIVECTRYNAME, ICU(uloc_getDisplayCountry)(loc, loc, buf, 256, &err));
  err = U_ZERO_ERROR;
  put(PLAT_LOCALE_SENGCOUNTRY, ICU(uloc_getDisplayCountry)(loc, "en", buf, 256, &err));

  char lang[16], country[16];
  err = U_ZERO_ERROR;
  int32_t ln = ICU(uloc_getLanguage)(loc, lang, sizeof lang, &err);
  if (U_FAILURE(err) || ln <= 0 || ln >= int32_t(sizeof lang)) return;  // not a locale at all
  err = U_ZERO_ERROR;
  int32_t cn = ICU(uloc_getCountry)(loc, country, sizeof country, &err);
  if (U_FAILURE(err) || cn >= int32_t(sizeof country)) cn = 0;
  std::string abbrev(lang, size_t(ln));
  if (cn > 0) abbrev += country[0];
  for (char& ch : abbrev) ch = char(std::toupper(uint8_t(ch)));
  (*t)[PLAT_LOCALE_SABBREVLANGNAME] = ascii(abbrev);
  std::string iso3 = ICU(uloc_getISO3Country)(loc);
  for (char& ch : iso3) ch = char(std::toupper(uint8_t(ch)));
  if (!iso3.empty()) (*t)[PLAT_LOCALE_SABBREVCTRYNAME] = ascii(iso3);

  err = U_ZERO_ERROR;
  UNumberFormat* dec = ICU(unum_open)(UNUM_DECIMAL, nullptr, 0, loc, nullptr, &err);
  if (U_SUCCESS(err)) {
    (*t)[PLAT_LOCALE_SDECIMAL] = symbolOf(dec, UNUM_DECIMAL_SEPARATOR_SYMBOL);
    (*t)[PLAT_LOCALE_STHOUSAND] = symbolOf(dec, UNUM_GROUPING_SEPARATOR_SYMBOL);
    (*t)[PLAT_LOCALE_SGROUPING] = groupingOf(dec);
    (*t)[PLAT_LOCALE_SPOSITIVESIGN] = symbolOf(dec, UNUM_PLUS_SIGN_SYMBOL);
    (*t)[PLAT_LOCALE_SNEGATIVESIGN] = symbolOf(dec, UNUM_MINUS_SIGN_SYMBOL);
    (*t)[PLAT_LOCALE_IDIGITS] = u"2";  // the traditional default for plain numbers
    WString pos, neg;
    layoutsOf(patternOf(dec), &pos, &neg);
    (*t)[PLAT_LOCALE_INEGNUMBER] = number(rowOf(neg, negativeNumberRows, 5, 1));
    ICU(unum_close)(dec);
  }
  err = U_ZERO_ERROR;
  UNumberFormat* cur = ICU(unum_open)(UNUM_CURRENCY, nullptr, 0, loc, nullptr, &err);
  if (U_SUCCESS(err)) {
    (*t)[PLAT_LOCALE_SCURRENCY] = symbolOf(cur, UNUM_CURRENCY_SYMBOL);
    (*t)[PLAT_LOCALE_SMONDECIMALSEP] = symbolOf(cur, UNUM_MONETARY_SEPARATOR_SYMBOL);
    (*t)[PLAT_LOCALE_SMONTHOUSANDSEP] = symbolOf(cur, UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL);
    (*t)[PLAT_LOCALE_SMONGROUPING] = groupingOf(cur);
    (*t)[PLAT_LOCALE_ICURRDIGITS] = number(ICU(unum_getAttribute)(cur, UNUM_FRACTION_DIGITS));
    WString pos, neg;
    layoutsOf(patternOf(cur), &pos, &neg);
    int positiveRow = rowOf(pos, positiveCurrencyRows, 4, 0);
    (*t)[PLAT_LOCALE_ICURRENCY] = number(positiveRow);
    // Negative amounts follow the accounting form where the locale has one
    // (parentheses in US English), else the plain currency form.
    err = U_ZERO_ERROR;
    UNumberFormat* acc = ICU(unum_open)(UNUM_CURRENCY_ACCOUNTING, nullptr, 0, loc, nullptr, &err);
    if (U_SUCCESS(err)) {
      layoutsOf(patternOf(acc), &pos, &neg);
      ICU(unum_close)(acc);
    }
    const int fallback[] = {1, 5, 9, 8};
    (*t)[PLAT_LOCALE_INEGCURR] = number(rowOf(neg, negativeCurrencyRows, 16, fallback[positiveRow]));
    ICU(unum_close)(cur);
  }

  (*t)[PLAT_LOCALE_SSHORTDATE] = datePattern(UDAT_NONE, UDAT_SHORT, loc);
  (*t)[PLAT_LOCALE_SLONGDATE] = datePattern(UDAT_NONE, UDAT_FULL, loc);
  (*t)[PLAT_LOCALE_STIMEFORMAT] = datePattern(UDAT_MEDIUM, UDAT_NONE, loc);

  err = U_ZERO_ERROR;
  UDateFormat* df = ICU(udat_open)(UDAT_DEFAULT, UDAT_DEFAULT, loc, u"UTC", -1, nullptr, 0, &err);
  if (U_SUCCESS(err)) {
    auto symbol = [&](UDateFormatSymbolType type, int32_t index, uint32_t item) {
      err = U_ZERO_ERROR;
      int32_t n = ICU(udat_getSymbols)(df, type, index, buf, 256, &err);
      put(item, n);
    };
    symbol(UDAT_AM_PMS, 0, PLAT_LOCALE_S1159);
    symbol(UDAT_AM_PMS, 1, PLAT_LOCALE_S2359);
    // ICU counts days from Sunday = 1; the items from Monday.
    for (int d = 0; d < 7; d++) {
      symbol(UDAT_STANDALONE_WEEKDAYS, (d + 1) % 7 + 1, PLAT_LOCALE_SDAYNAME1 + uint32_t(d));
      symbol(UDAT_STANDALONE_SHORT_WEEKDAYS, (d + 1) % 7 + 1, PLAT_LOCALE_SABBREVDAYNAME1 + uint32_t(d));
    }
    for (int m = 0; m < 12; m++) {
      symbol(UDAT_STANDALONE_MONTHS, m, PLAT_LOCALE_SMONTHNAME1 + uint32_t(m));
      symbol(UDAT_STANDALONE_SHORT_MONTHS, m, PLAT_LOCALE_SABBREVMONTHNAME1 + uint32_t(m));
    }
    // The Gregorian calendar has no thirteenth month: an empty name.
    (*t)[PLAT_LOCALE_SMONTHNAME13] = WString();
    (*t)[PLAT_LOCALE_SABBREVMONTHNAME13] = WString();
    ICU(udat_close)(df);
  }

  err = U_ZERO_ERROR;
  UCalendar* cal = ICU(ucal_open)(nullptr, 0, loc, UCAL_GREGORIAN, &err);
  if (U_SUCCESS(err)) {
    int first = ICU(ucal_getAttribute)(cal, UCAL_FIRST_DAY_OF_WEEK);  // 1 = Sunday
    (*t)[PLAT_LOCALE_IFIRSTDAYOFWEEK] = number((first + 5) % 7);
    ICU(ucal_close)(cal);
  }
}

}  // namespace

bool platLocaleInfo(uint32_t localeId, uint32_t item, WString* out) {
  if (!icuAvailable()) return false;
  std::lock_guard<std::mutex> lock(localeMutex);
  std::string name;
  if (!localeName(localeId, &name)) return false;
  auto it = localeTexts.find(name);
  if (it == localeTexts.end()) {
    it = localeTexts.emplace(name, std::map<uint32_t, WString>()).first;
    loadLocale(name, &it->second);
  }
  auto found = it->second.find(item);
  if (found == it->second.end()) return false;
  *out = found->second;
  return true;
}

std::vector<WString> platLocaleIds(int which) {
  (void)which;  // every locale ICU carries is installed and supported alike
  std::vector<WString> ids;
  if (!icuAvailable()) return ids;
  std::vector<uint32_t> seen;
  int32_t count = ICU(uloc_countAvailable)();
  for (int32_t i = 0; i < count; i++) {
    uint32_t id = ICU(uloc_getLCID)(ICU(uloc_getAvailable)(i));
    if (id == 0 || id == PLAT_LOCALE_USER_DEFAULT || id == PLAT_LOCALE_SYSTEM_DEFAULT) continue;
    bool dup = false;
    for (uint32_t s : seen) dup = dup || s == id;
    if (dup) continue;
    seen.push_back(id);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", id);
    ids.push_back(ascii(hex));
  }
  return ids;
}

int platCompareText(uint32_t localeId, uint32_t flags, const char16_t* text1, int32_t length1,
                    const char16_t* text2, int32_t length2) {
  if ((!text1 && length1 != 0) || (!text2 && length2 != 0) || !icuAvailable()) return 0;
  std::lock_guard<std::mutex> lock(localeMutex);
  std::string name;
  if (!localeName(localeId, &name)) return 0;
  UCollator*& c = collators[name];
  if (!c) {
    UErrorCode err = U_ZERO_ERROR;
    c = ICU(ucol_open)(name.c_str(), &err);
    if (U_FAILURE(err)) {
      if (c) ICU(ucol_close)(c);
      c = nullptr;
      return 0;
    }
  }
  UErrorCode err = U_ZERO_ERROR;
  bool ignoreCase = flags & PLAT_NORM_IGNORECASE, ignoreMarks = flags & PLAT_NORM_IGNORENONSPACE;
  // Case differences live at the third level, accents at the second.
  ICU(ucol_setStrength)(c, ignoreMarks ? UCOL_PRIMARY : ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
  ICU(ucol_setAttribute)(c, UCOL_CASE_LEVEL, ignoreMarks && !ignoreCase ? UCOL_ON : UCOL_OFF, &err);
  ICU(ucol_setAttribute)(c, UCOL_ALTERNATE_HANDLING, (flags & PLAT_NORM_IGNORESYMBOLS) ? UCOL_SHIFTED : UCOL_NON_IGNORABLE,
                    &err);
  if (U_FAILURE(err)) return 0;
  static const char16_t empty[1] = {0};
  UCollationResult r = ICU(ucol_strcoll)(c, text1 ? text1 : empty, length1, text2 ? text2 : empty, length2);
  return r == UCOL_LESS ? 1 : r == UCOL_EQUAL ? 2 : 3;
}

// Maps each code point and writes it back when it keeps its length.
static void mapCase(char16_t* chars, size_t count, bool upper) {
  if (!icuAvailable()) {  // without ICU: ASCII letters only
    for (size_t k = 0; k < count; k++) {
      char16_t c = chars[k];
      if (upper && c >= u'a' && c <= u'z') chars[k] = char16_t(c - 32);
      if (!upper && c >= u'A' && c <= u'Z') chars[k] = char16_t(c + 32);
    }
    return;
  }
  size_t i = 0;
  while (i < count) {
    UChar32 cp;
    size_t start = i;
    U16_NEXT(chars, i, count, cp);
    UChar32 m = upper ? ICU(u_toupper)(cp) : ICU(u_tolower)(cp);
    if (U16_LENGTH(m) != int32_t(i - start)) continue;
    size_t j = start;
    if (U16_LENGTH(m) == 1) {
      chars[j] = char16_t(m);
    } else {
      chars[j] = char16_t(U16_LEAD(m));
      chars[j + 1] = char16_t(U16_TRAIL(m));
    }
  }
}

void platCharUpper(char16_t* chars, size_t count) { mapCase(chars, count, true); }
void platCharLower(char16_t* chars, size_t count) { mapCase(chars, count, false); }

bool platCharIsClass(char16_t c, uint32_t charClass) {
  if (!icuAvailable()) {  // without ICU: ASCII classes only
    const bool up = c >= u'A' && c <= u'Z', low = c >= u'a' && c <= u'z', digit = c >= u'0' && c <= u'9';
    switch (charClass) {
      case PLAT_CHAR_UPPER: return up;
      case PLAT_CHAR_LOWER: return low;
      case PLAT_CHAR_ALPHA: return up || low;
      case PLAT_CHAR_ALNUM: return up || low || digit;
      default: return false;
    }
  }
  switch (charClass) {
    case PLAT_CHAR_UPPER: return ICU(u_isUUppercase)(c);
    case PLAT_CHAR_LOWER: return ICU(u_isULowercase)(c);
    case PLAT_CHAR_ALPHA: return ICU(u_isalpha)(c);
    case PLAT_CHAR_ALNUM: return ICU(u_isalnum)(c);
    default: return false;
  }
}

bool platLocalTimeNow(PlatFsDateTime* out) {
  const PlatFileTime now = platFsNow();
  return now != 0 && platFsTimeToLocal(now, out);
}

std::string platLocaleDefaultName() {
  std::lock_guard<std::mutex> lock(localeMutex);
  return defaultOverride.empty() ? environmentLocale() : defaultOverride;
}

void platLocaleSetDefault(const std::string& name) {
  std::lock_guard<std::mutex> lock(localeMutex);
  defaultOverride = name;
  // Texts of the defaults and the display names depend on it.
  localeTexts.clear();
}
