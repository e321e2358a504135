// Locale, time and character natives: locale texts and name lookup for US
// English and German, number and currency layouts (grouping, negative
// amounts, rounding, trimming) and reading them back, range comparison with
// wild cards, case changes and classification beyond Latin-1, and the day
// count to date conversion. Locales are named by their numeric identifiers
// (0x409 US English, 0x407 German), so nothing depends on the machine's LANG.
#include <cmath>
#include <limits>

#include "platform/locale.h"
#include "tests/unit/lang_natives_fixture.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/locale_text.h"
#include "vm/natives/lang/number_format.h"
#include "vm/natives/lang/time_fields.h"
#include "vm/startup/cmdline.h"

// Natives under test: each reads its arguments from the second array and writes its answer through
// the first.
Var* localeGetDefaultLanguage(Var*, Var*);
Var* localeGetAllIDs(Var*, Var*);
Var* localeNativeGetString(Var*, Var*);
Var* localeFromString(Var*, Var*);
Var* localeFormat(Var*, Var*);
Var* localeParse(Var*, Var*);
Var* localeCompareChars(Var*, Var*);
Var* localeCompareRanges(Var*, Var*);
Var* localeChangeCaseChar(Var*, Var*);
Var* localeChangeCaseRange(Var*, Var*);
Var* characterCharOperation(Var*, Var*);
Var* timeNativeCreate(Var*, Var*);
Var* timeNativeSetTime(Var*, Var*);

namespace {

constexpr uint32_t EN_US = 0x409, DE_DE = 0x407;
// NUMBER, CURRENCY and DATE are kinds given in the options word. NO_ROUNDING is a flag or-ed onto
// a kind, as in NUMBER | NO_ROUNDING below.
constexpr int NUMBER = 16, CURRENCY = 32, DATE = 48, NO_ROUNDING = 256;

std::string utf8(const WString& w) { return platToUtf8(w); }

struct LocaleTest : LangNativesTest {
  void SetUp() override {
    LangNativesTest::SetUp();
    // The session default is fixed so that display names do not follow LANG.
    platLocaleSetDefault("en_US");
  }
  void TearDown() override {
    // After an empty name, platLocaleDefaultName follows LC_ALL again, as the session-default test
    // shows, so later tests are not pinned to en_US.
    platLocaleSetDefault("");
    LangNativesTest::TearDown();
  }
  // Finds the class through loader 0. When it is missing, the test is marked failed and 0, a null
  // handle, is returned instead of allocating.
  static ObjHandle objectOf(const char* cls) {
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(cls), uint32_t(std::strlen(cls)), 0);
    EXPECT_NE(c, nullptr) << cls;
    return c ? newObject(c) : 0;
  }
  // A Locale with its identifier stored in word 1, the word the natives read it from.
  static ObjHandle locale(uint32_t id) {
    ObjHandle l = objectOf("zub/sys/Locale");
    handleToPointer(l)[1] = id;
    return l;
  }
  static ObjHandle doubleHolder(double v) {
    ObjHandle d = objectOf("zub/sys/Double");
    langDoubleToWords(v, &handleToPointer(d)[1], &handleToPointer(d)[2]);
    return d;
  }
  static ObjHandle longHolder(int64_t v) {
    ObjHandle d = objectOf("zub/sys/Long");
    handleToPointer(d)[1] = uint32_t(uint64_t(v));
    handleToPointer(d)[2] = uint32_t(uint64_t(v) >> 32);
    return d;
  }
  // Builds a String from UTF-16 without conversion, so non-Latin-1 text reaches the natives
  // unchanged.
  static ObjHandle wstr(const WString& w) { return newString(int32_t(w.size()), w.data(), nullptr); }
  // A String's text as UTF-8 ("<null>" for null).
  static std::string u8(ObjHandle s) {
    if (!s) return "<null>";
    return platToUtf8(stringChars(s), size_t(stringLength(s)));
  }
  // Value and pattern are pushed as native references before str() and locale() allocate, so a
  // collection in between cannot reclaim them; the two pops match the two pushes. A null pattern
  // passes 0, which gives the locale's default layout in the rows below.
  static std::string format(uint32_t id, int options, ObjHandle value, const char* pattern) {
    Var args[4] = {0, 0, 0, 0};
    args[2] = value;
    pushNativeRef(value);
    args[3] = pattern ? str(pattern) : 0;
    pushNativeRef(args[3]);
    args[0] = locale(id);
    args[1] = uint32_t(options);
    Var r = 0;
    localeFormat(&r, args);
    popNativeRef();
    popNativeRef();
    return u8(r);
  }
  static std::string getString(uint32_t id, int selector, int index) {
    Var args[4] = {locale(id), uint32_t(selector), uint32_t(index), 0};
    Var r = 0;
    localeNativeGetString(&r, args);
    return u8(r);
  }
  // Returns the native's int answer. The text is rooted only while locale() allocates, and a null
  // pointer passes a null String.
  static int fromString(uint32_t id, int selector, const WString* text) {
    ObjHandle t = text ? wstr(*text) : 0;
    pushNativeRef(t);
    Var args[4] = {locale(id), uint32_t(selector), t, 0};
    popNativeRef();
    Var r = 0;
    localeFromString(&r, args);
    return int32_t(r);
  }
};

// ---- The locale data behind the natives ----

TEST_F(LocaleTest, LocaleItemsOfUsEnglishAndGerman) {
  // Each row reads one item straight from the platform table, without going through the natives.
  struct Case {
    uint32_t id, item;
    const char* text;
  } cases[] = {
      {EN_US, PLAT_LOCALE_SCURRENCY, "$"},          {DE_DE, PLAT_LOCALE_SCURRENCY, "€"},
      {EN_US, PLAT_LOCALE_SDECIMAL, "."},           {DE_DE, PLAT_LOCALE_SDECIMAL, ","},
      {EN_US, PLAT_LOCALE_STHOUSAND, ","},          {DE_DE, PLAT_LOCALE_STHOUSAND, "."},
      {EN_US, PLAT_LOCALE_SGROUPING, "3;0"},        {DE_DE, PLAT_LOCALE_SMONGROUPING, "3;0"},
      {EN_US, PLAT_LOCALE_ICURRDIGITS, "2"},        {EN_US, PLAT_LOCALE_IDIGITS, "2"},
      {EN_US, PLAT_LOCALE_ICURRENCY, "0"},          {DE_DE, PLAT_LOCALE_ICURRENCY, "3"},
      {EN_US, PLAT_LOCALE_INEGCURR, "0"},           {DE_DE, PLAT_LOCALE_INEGCURR, "8"},
      {EN_US, PLAT_LOCALE_INEGNUMBER, "1"},         {DE_DE, PLAT_LOCALE_INEGNUMBER, "1"},
      {EN_US, PLAT_LOCALE_IFIRSTDAYOFWEEK, "6"},    {DE_DE, PLAT_LOCALE_IFIRSTDAYOFWEEK, "0"},
      {EN_US, PLAT_LOCALE_SABBREVLANGNAME, "ENU"},  {EN_US, PLAT_LOCALE_SABBREVCTRYNAME, "USA"},
      {DE_DE, PLAT_LOCALE_SABBREVCTRYNAME, "DEU"},  {DE_DE, PLAT_LOCALE_SENGLANGUAGE, "German"},
      {DE_DE, PLAT_LOCALE_SNATIVELANGNAME, "Deutsch"}, {DE_DE, PLAT_LOCALE_SENGCOUNTRY, "Germany"},
      {DE_DE, PLAT_LOCALE_SNATIVECTRYNAME, "Deutschland"}, {EN_US, PLAT_LOCALE_SDAYNAME1, "Monday"},
      {DE_DE, PLAT_LOCALE_SDAYNAME1 + 6, "Sonntag"}, {EN_US, PLAT_LOCALE_SMONTHNAME1 + 11, "December"},
      {DE_DE, PLAT_LOCALE_SMONTHNAME1 + 2, "März"}, {EN_US, PLAT_LOCALE_SABBREVMONTHNAME1, "Jan"},
      {EN_US, PLAT_LOCALE_S1159, "AM"},             {EN_US, PLAT_LOCALE_S2359, "PM"},
      {EN_US, PLAT_LOCALE_SNEGATIVESIGN, "-"},      {EN_US, PLAT_LOCALE_STIMEFORMAT, "h:mm:ss tt"},
      {DE_DE, PLAT_LOCALE_STIMEFORMAT, "HH:mm:ss"}, {DE_DE, PLAT_LOCALE_SLONGDATE, "dddd, d. MMMM yyyy"},
      {EN_US, PLAT_LOCALE_SMONTHNAME13, ""},
  };
  for (const Case& c : cases) {
    WString t;
    // ASSERT stops at the first item the platform does not know, since the text check after it
    // would mean nothing.
    ASSERT_TRUE(platLocaleInfo(c.id, c.item, &t)) << std::hex << c.id << " item " << c.item;
    EXPECT_EQ(utf8(t), c.text) << std::hex << c.id << " item " << c.item;
  }
  WString t;
  // Both an unknown identifier and an unknown item report failure rather than returning some
  // default.
  EXPECT_FALSE(platLocaleInfo(0x7777, PLAT_LOCALE_SCURRENCY, &t)) << "an identifier no locale has";
  EXPECT_FALSE(platLocaleInfo(EN_US, 0x9999, &t)) << "an item no locale has";
}

TEST_F(LocaleTest, SessionDefaultsFollowTheEnvironmentNameAndCMeansUsEnglish) {
  platLocaleSetDefault("de_DE");
  WString t;
  // PLAT_LOCALE_USER_DEFAULT and PLAT_LOCALE_NEUTRAL both resolve to the session default just set,
  // which is German.
  ASSERT_TRUE(platLocaleInfo(PLAT_LOCALE_USER_DEFAULT, PLAT_LOCALE_SCURRENCY, &t));
  EXPECT_EQ(utf8(t), "€");
  ASSERT_TRUE(platLocaleInfo(PLAT_LOCALE_NEUTRAL, PLAT_LOCALE_SDECIMAL, &t));
  EXPECT_EQ(utf8(t), ",");
  platLocaleSetDefault("");
  // LC_ALL is saved and restored so that the other tests see an unchanged environment.
  std::string saved = getenv("LC_ALL") ? getenv("LC_ALL") : "";
  setenv("LC_ALL", "C", 1);
  // C maps to en_US. A codeset and a modifier are stripped, so de_DE.UTF-8@euro gives de_DE, and a
  // name that is no locale falls back to en_US.
  EXPECT_EQ(platLocaleDefaultName(), "en_US");
  setenv("LC_ALL", "de_DE.UTF-8@euro", 1);
  EXPECT_EQ(platLocaleDefaultName(), "de_DE");
  setenv("LC_ALL", "de/x", 1);
  EXPECT_EQ(platLocaleDefaultName(), "en_US") << "not a locale name";
  if (saved.empty()) unsetenv("LC_ALL");
  else setenv("LC_ALL", saved.c_str(), 1);
}

// ---- Formatting ----

TEST_F(LocaleTest, NumbersAndCurrencyAmountsInUsEnglishAndGerman) {
  const double NaN = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // A worked rounding case: 0.45 with no decimals becomes 0.45 + 0.5555555555 = 1.0055555555,
  // which gives 1, while 0.44 becomes 0.9955555555 and gives 0. With two decimals, 1.9945 +
  // 0.0055555555 = 2.0000555555 gives 2.00. NO_ROUNDING only cuts, so 2.999 gives 2.99.
  struct Case {
    uint32_t id;
    int options;
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      // The formatter's own worked examples (US English).
      {EN_US, CURRENCY, 1234.5, nullptr, "$1,234.50"},
      {EN_US, CURRENCY, -1234.5, nullptr, "($1,234.50)"},
      {EN_US, NUMBER, 3.0, nullptr, "3"},
      {EN_US, NUMBER, 2.5, nullptr, "2.5"},
      {EN_US, NUMBER, -2.5, nullptr, "-2.5"},
      {EN_US, NUMBER, 1234567, ",.", "1,234,567.00"},
      // Rounding adds 0.5555555555 units of the last digit.
      {EN_US, NUMBER, 0.45, "#", "1"},
      {EN_US, NUMBER, 0.44, "#", "0"},
      {EN_US, NUMBER | NO_ROUNDING, 2.999, ".00", "2.99"},
      {EN_US, NUMBER, 1.994, ".00", "1.99"},
      {EN_US, NUMBER, 1.9945, ".00", "2.00"},
      // Signs: -0.0 is positive; a negative value rounding to zero keeps its sign.
      {EN_US, NUMBER, -0.0, ".00", "0.00"},
      {EN_US, NUMBER, -0.001, ".00", "-0.00"},
      {EN_US, NUMBER, 5, "00.0", "05.0"},
      {EN_US, NUMBER, 1.5, "0.0##", "1.5"},   // a '#' after the point allows trimming to none
      {EN_US, CURRENCY, 7, ".00", "7.00"},       // no '$' in the pattern: no symbol
      {EN_US, CURRENCY, -7, "$.00", "($7.00)"},
      {EN_US, NUMBER, 1e20, ",", "100,000,000,000,000,000,000"},
      // Values without a number: a defined text in the sign layout.
      {EN_US, NUMBER, NaN, nullptr, "NaN"},
      {EN_US, NUMBER, inf, nullptr, "Infinity"},
      {EN_US, CURRENCY, -inf, nullptr, "($Infinity)"},
      // German: comma decimals, dot groups, the symbol after the amount.
      {DE_DE, CURRENCY, 1234.5, nullptr, "1.234,50 €"},
      {DE_DE, CURRENCY, -1234.5, nullptr, "-1.234,50 €"},
      {DE_DE, NUMBER, 1234567.891, ",.00", "1.234.567,89"},
      {DE_DE, NUMBER, -2.5, nullptr, "-2,5"},
      {DE_DE, NUMBER, 1000, "#", "1000"},
  };
  // Each value goes through a fresh Double, and formatting must never leave an exception pending.
  for (const Case& c : cases) {
    std::string got = format(c.id, c.options, doubleHolder(c.value), c.pattern);
    EXPECT_EQ(got, c.text) << c.value << " pattern " << (c.pattern ? c.pattern : "(default)") << " locale " << std::hex
                         << c.id;
    EXPECT_EQ(pending(), "");
  }
  // Long values are formatted too. INT64_MIN must print its full magnitude with grouping.
  EXPECT_EQ(format(EN_US, NUMBER, longHolder(5), nullptr), "5");
  EXPECT_EQ(format(EN_US, NUMBER, longHolder(INT64_MIN), ","), "-9,223,372,036,854,775,808");
}

TEST_F(LocaleTest, FormatRefusesWhatItCannotFormat) {
  // A refused value gives a null String, which u8 shows as <null>. None of these raises an
  // exception.
  EXPECT_EQ(format(EN_US, NUMBER, str("12"), nullptr), "<null>") << "a String value";
  EXPECT_EQ(format(EN_US, 0, doubleHolder(1), nullptr), "<null>") << "kind 0";
  EXPECT_EQ(format(EN_US, 64, doubleHolder(1), nullptr), "<null>") << "an unknown kind";
  Var args[4] = {locale(EN_US), uint32_t(NUMBER), 0, 0};
  // r starts at 1, so the check shows the native wrote 0 for a null value rather than leaving r
  // alone.
  Var r = 1;
  localeFormat(&r, args);
  EXPECT_EQ(r, 0u) << "a null value";
  // A date needs a zub/sys/Time.
  EXPECT_EQ(format(EN_US, DATE, doubleHolder(1), nullptr), "<null>");
  EXPECT_EQ(pending(), "");
}

TEST_F(LocaleTest, PatternAnalysisIsKeptUntilThePatternChanges) {
  NumberFormatRecord r;
  // $,.00 gives two fixed decimals, grouping and a currency symbol.
  numberFormatAnalyse(&r, u"$,.00");
  EXPECT_EQ(r.fractionDigits, 2);
  EXPECT_EQ(r.keptDigits, 2);
  EXPECT_TRUE(r.grouping && r.currencySymbol);
  // noRounding is set by hand before the same pattern is analysed again; that it survives shows
  // the record was left as it was.
  r.noRounding = true;
  numberFormatAnalyse(&r, u"$,.00");
  EXPECT_TRUE(r.noRounding) << "the same pattern is not analysed again";
  // A different pattern is analysed afresh: #.# gives fractionDigits -1 and keptDigits 0 and
  // clears both flags.
  numberFormatAnalyse(&r, u"#.#");
  EXPECT_EQ(r.fractionDigits, -1);
  EXPECT_EQ(r.keptDigits, 0);
  EXPECT_FALSE(r.grouping || r.noRounding);
}

TEST_F(LocaleTest, GroupingTextsWithSeveralSizes) {
  // Starts from the US English conventions and swaps in grouping texts; the pattern , asks for
  // grouping with no decimals.
  NumberConventions c = numberConventionsOf(EN_US, false);
  NumberFormatRecord r;
  numberFormatAnalyse(&r, u",");
  // With 3;2;0 the last three digits form one group and the rest go in pairs, giving 12,34,56,789.
  c.grouping = u"3;2;0";
  EXPECT_EQ(utf8(numberFormatLayout(c, r, 123456789)), "12,34,56,789");
  c.grouping = u"3";
  EXPECT_EQ(utf8(numberFormatLayout(c, r, 123456789)), "123,456,789");
  c.grouping = u"0;3";
  EXPECT_EQ(utf8(numberFormatLayout(c, r, 123456789)), "123456789") << "a first size of 0 does not group";
  c.grouping = u"";
  EXPECT_EQ(utf8(numberFormatLayout(c, r, 1234)), "1234");
}

// ---- Parsing ----

TEST_F(LocaleTest, ParsingBackNumbersAndAmounts) {
  // Each row parses text into a Double or, when intoLong is set, into a Long, and every row must
  // answer 1. -12.9 into a Long truncates toward zero to -12. 1e400 into a Long stops at
  // INT64_MAX. $12 read as a plain number gives 0.0.
  struct Case {
    uint32_t id;
    int options;
    const char16_t* text;
    bool intoLong;
    double value;
  } cases[] = {
      {EN_US, NUMBER, u"1,234.5e2", false, 123450.0},
      {EN_US, NUMBER, u"$12", false, 0.0},
      {EN_US, NUMBER, u"-12.9", true, -12},
      {EN_US, CURRENCY, u"1,234.50", false, 1234.5},
      {EN_US, NUMBER, u"  -3.25", false, -3.25},
      {DE_DE, NUMBER, u"1.234,5", false, 1234.5},
      {DE_DE, CURRENCY, u"-1.234,50", true, -1234},
      {EN_US, NUMBER, u"1e400", true, 9223372036854775807.0},
  };
  for (const Case& c : cases) {
    // The destination starts at 77, so each row shows the parse really stored its value.
    ObjHandle dest = c.intoLong ? longHolder(77) : doubleHolder(77);
    pushNativeRef(dest);
    ObjHandle text = wstr(c.text);
    pushNativeRef(text);
    Var args[5] = {locale(c.id), text, uint32_t(c.options), dest, 0};
    Var r = 0;
    localeParse(&r, args);
    popNativeRef();
    popNativeRef();
    EXPECT_EQ(r, 1u) << utf8(c.text);
    const uint32_t* d = handleToPointer(dest);
    if (c.intoLong) {
      int64_t v = int64_t(uint64_t(d[1]) | (uint64_t(d[2]) << 32));
      // The INT64_MAX row is handled apart because 9223372036854775807.0 rounds to 2^63 as a
      // double, and converting that to int64_t is out of range.
      EXPECT_EQ(v, int64_t(c.value == 9223372036854775807.0 ? INT64_MAX : int64_t(c.value))) << utf8(c.text);
    } else {
      EXPECT_DOUBLE_EQ(langWordsToDouble(d[1], d[2]), c.value) << utf8(c.text);
    }
  }
  // Round trip: what German formatting writes reads back.
  std::string written = format(DE_DE, NUMBER, doubleHolder(-9876543.21), ",.00");
  ObjHandle dest = doubleHolder(0);
  pushNativeRef(dest);
  ObjHandle text = wstr(platFromUtf8(written));
  Var args[5] = {locale(DE_DE), text, uint32_t(NUMBER), dest, 0};
  Var r = 0;
  localeParse(&r, args);
  popNativeRef();
  EXPECT_DOUBLE_EQ(langWordsToDouble(handleToPointer(dest)[1], handleToPointer(dest)[2]), -9876543.21) << written;
}

// Each row is refused: a null text, a missing destination, kind 0 and DATE.
TEST_F(LocaleTest, ParseRefusesNullsAndUnknownKinds) {
  ObjHandle dest = doubleHolder(5);
  pushNativeRef(dest);
  struct Case {
    ObjHandle text;
    int options;
    bool withDest;
  } cases[] = {{0, NUMBER, true}, {str("1"), NUMBER, false}, {str("1"), 0, true}, {str("1"), DATE, true}};
  for (const Case& c : cases) {
    Var args[5] = {locale(EN_US), c.text, uint32_t(c.options), c.withDest ? dest : 0, 0};
    // r starts at 1 so each row shows the native answered 0. The destination keeping its 5
    // afterwards shows nothing was stored.
    Var r = 1;
    localeParse(&r, args);
    EXPECT_EQ(r, 0u);
  }
  popNativeRef();
  EXPECT_DOUBLE_EQ(langWordsToDouble(handleToPointer(dest)[1], handleToPointer(dest)[2]), 5.0);
}

// ---- Locale texts and names ----

TEST_F(LocaleTest, LocaleTextsBySelector) {
  struct Case {
    uint32_t id;
    int selector, index;
    const char* text;
  } cases[] = {
      {EN_US, 13, 0, "EN"},          // LANGUAGE_SHORT: "ENU" cut to two
      {EN_US, 9, 0, "7"},            // FIRST_DAY_OF_WEEK: Sunday
      {DE_DE, 9, 0, "1"},            // Monday
      {EN_US, 3, 1, "Sunday"},       // DAY_OF_WEEK counts from the first day
      {EN_US, 4, 2, "Mon"},
      {DE_DE, 3, 1, "Montag"},
      {EN_US, 3, 0, "???"},
      {EN_US, 3, 8, "???"},
      {EN_US, 14, 0, "???"},         // TIME_SEPARATOR
      {EN_US, 19, 0, "???"},         // MONTH_YEAR_FORMAT
      {EN_US, 99, 0, "???"},
      {EN_US, 1, 13, ""},            // no thirteenth month
      {EN_US, 2, 13, ""},
      {DE_DE, 1, 3, "März"},
      {DE_DE, 5, 0, "€"},
      {EN_US, 6, 1, "PM"},
      {EN_US, 7, 7, "Sunday"},
      {EN_US, 11, 0, "English"},
      {DE_DE, 22, 0, "Deutschland"},
      {DE_DE, 23, 0, "DEU"},
      {EN_US, 17, 0, "M/d/yy"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(getString(c.id, c.selector, c.index), c.text) << std::hex << c.id << std::dec << " selector "
                                                             << c.selector << " index " << c.index;
  EXPECT_EQ(getString(0x7777, 5, 0), "???") << "a locale the platform does not know";
}

TEST_F(LocaleTest, NamesAreFoundIgnoringCase) {
  // The native returns the index of the matched name, or -1. Selector 2 also matches march through
  // the full names, while selector 1 does not accept the short Dec.
  struct Case {
    uint32_t id;
    int selector;
    const char16_t* text;
    int index;
  } cases[] = {
      {EN_US, 2, u"march", 3},   // SHORT_MONTH through the full names
      {EN_US, 2, u"MAR", 3},
      {EN_US, 1, u"December", 12},
      {EN_US, 1, u"Dec", -1},
      {EN_US, 6, u"PM", 1},
      {EN_US, 6, u"am", 0},
      {EN_US, 8, u"mon", 1},
      {EN_US, 8, u"sunday", 7},
      {DE_DE, 7, u"SONNTAG", 7},
      {DE_DE, 1, u"märz", 3},
      {EN_US, 1, u"", -1},
      {EN_US, 5, u"$", -1},      // CURRENCY is no name run
  };
  for (const Case& c : cases) {
    WString t = c.text;
    EXPECT_EQ(fromString(c.id, c.selector, &t), c.index) << utf8(t);
  }
  // A null text gives -1 rather than raising.
  EXPECT_EQ(fromString(EN_US, 1, nullptr), -1);
}

TEST_F(LocaleTest, LocaleListAndDefaultLanguage) {
  Var r = 0;
  Var args[1] = {0};
  // Argument 0 lists locale identifiers as an int array, which must include both test locales;
  // argument 1 gives a list of more than ten.
  localeGetAllIDs(&r, args);
  ASSERT_NE(r, 0u);
  const uint32_t* a = handleToPointer(r);
  bool en = false, de = false;
  for (int32_t i = 0; i < arrayLength(a); i++) {
    en = en || uint32_t(langInts(const_cast<uint32_t*>(a))[i]) == EN_US;
    de = de || uint32_t(langInts(const_cast<uint32_t*>(a))[i]) == DE_DE;
  }
  EXPECT_TRUE(en && de);
  args[0] = 1;
  localeGetAllIDs(&r, args);
  EXPECT_GT(arrayLength(handleToPointer(r)), 10);

  // The default language comes from the command-line options, not from the locale. It is cleared
  // again so later tests see it empty.
  options.language = u"fr";
  localeGetDefaultLanguage(&r, args);
  EXPECT_EQ(u8(r), "fr");
  options.language.clear();
  localeGetDefaultLanguage(&r, args);
  EXPECT_EQ(u8(r), "");
}

// ---- Comparison ----

TEST_F(LocaleTest, RangeComparisonWithAndWithoutWildCards) {
  // Rows pass two char ranges and options. With 8 set, * and ? in the first range stand for any
  // run and any char, and abc against abcde gives -2 rather than -1. With 1 set, case is ignored,
  // and 9 combines both.
  struct Case {
    const char* a;
    const char* b;
    int options;
    int result;
  } cases[] = {
      {"ab*", "abcdef", 8, 0},
      {"a?c", "abc", 8, 0},
      {"abc", "abcde", 8, -2},
      {"abd", "abc", 8, 1},
      {"ABC", "abc", 9, 0},
      {"apple", "Banana", 0, -1},  // by collation, not by character code
      {"abc", "ABC", 1, 0},
      {"abc", "ABC", 0, -1},       // lower case first when case counts
      {"abc", "abcd", 0, -1},
  };
  for (const Case& c : cases) {
    // a is pushed while b is allocated and popped once both exist.
    ObjHandle a = charArray(c.a);
    pushNativeRef(a);
    ObjHandle b = charArray(c.b);
    popNativeRef();
    // Arguments are the locale, each array followed by its start and length, and then the options.
    Var args[8] = {locale(EN_US), a, 0, uint32_t(std::strlen(c.a)), b, 0, uint32_t(std::strlen(c.b)),
                   uint32_t(c.options)};
    // r starts at 99, so a result of 0 shows a real write.
    Var r = 99;
    localeCompareRanges(&r, args);
    EXPECT_EQ(int32_t(r), c.result) << c.a << " / " << c.b << " options " << c.options;
  }
}

TEST_F(LocaleTest, RangeComparisonEdgesAndBadRanges) {
  ObjHandle a = charArray("hello world");
  pushNativeRef(a);
  ObjHandle b = charArray("hello");
  pushNativeRef(b);
  ObjHandle self = locale(0);  // neutral: the system default collates
  pushNativeRef(self);
  auto cmp = [&](ObjHandle x, int32_t s1, int32_t n1, ObjHandle y, int32_t s2, int32_t n2) {
    Var args[8] = {self, x, uint32_t(s1), uint32_t(n1), y, uint32_t(s2), uint32_t(n2), 0};
    Var r = 99;
    localeCompareRanges(&r, args);
    return int32_t(r);
  };
  // The same array compares equal before any range is looked at, even though the two ranges hold
  // different text.
  EXPECT_EQ(cmp(a, 0, 5, a, 6, 5), 0) << "the same array compares equal whatever the ranges";
  EXPECT_EQ(cmp(0, 0, 0, 0, 0, 0), 0);
  // A null range sorts before any text, and two nulls are equal.
  EXPECT_EQ(cmp(0, 0, 0, b, 0, 5), -1);
  EXPECT_EQ(cmp(a, 0, 5, 0, 0, 0), 1);
  EXPECT_EQ(cmp(a, 0, 5, b, 0, 5), 0);
  EXPECT_EQ(pending(), "");
  // Each pair must raise ArrayIndexOutOfBoundsException. 0 + 12 runs past the 11 chars of a, 3 + 3
  // runs past the 5 of b, one start and one length are negative, and 0x7FFFFFFF + 2 overflows 32
  // bits and must not pass as in range.
  struct Bad {
    int32_t s1, n1, s2, n2;
  } bad[] = {{0, 12, 0, 5}, {-1, 2, 0, 5}, {0, 5, 3, 3}, {0, -1, 0, 5}, {0x7FFFFFFF, 2, 0, 1}};
  for (const Bad& c : bad) {
    // Clearing first makes each row's pending exception its own.
    clear();
    cmp(a, c.s1, c.n1, b, c.s2, c.n2);
    EXPECT_EQ(pending(), "java/lang/ArrayIndexOutOfBoundsException") << c.s1 << "," << c.n1 << " " << c.s2 << ","
                                                                      << c.n2;
  }
  clear();
  popNativeRef();
  popNativeRef();
  popNativeRef();
}

TEST_F(LocaleTest, TextComparisonIgnoresCaseWhenLengthsDiffer) {
  EXPECT_EQ(localeCompareText(EN_US, 0, u"a", 1, u"A", 1), -1);
  EXPECT_EQ(localeCompareText(EN_US, 0, u"Ab", 2, u"abc", 3), -1);
  EXPECT_EQ(localeCompareText(EN_US, 0, u"abc", -1, u"abc", -1), 0);
  EXPECT_EQ(localeCompareText(DE_DE, 0, u"Äpfel", -1, u"Birne", -1), -1) << "an umlaut sorts with its letter";
  EXPECT_EQ(localeCompareText(0x7777, 0, u"a", 1, u"b", 1), 1) << "a failed comparison counts as greater";
  // Arguments are the locale, the two chars and options. Without option 1, a sorts before B; with
  // it, b and B compare equal.
  Var args[4] = {locale(EN_US), 'a', 'B', 0};
  Var r = 0;
  localeCompareChars(&r, args);
  EXPECT_EQ(int32_t(r), -1);
  args[1] = 'b';
  args[2] = 'B';
  args[3] = 1;
  localeCompareChars(&r, args);
  EXPECT_EQ(int32_t(r), 0);
}

// ---- Case and classification ----

TEST_F(LocaleTest, CaseChangesBeyondLatin1) {
  struct Case {
    char16_t c;
    bool upper;
    char16_t result;
  } cases[] = {
      {0x03C3, true, 0x03A3},   // σ -> Σ
      {0x03A3, false, 0x03C3},
      {0x0436, true, 0x0416},   // ж -> Ж
      {0x0416, false, 0x0436},
      {0x00DF, true, 0x00DF},   // ß has no one-character upper case
      {0x0130, false, 0x0069},  // İ -> i
      {0x0131, true, 0x0049},   // ı -> I
      {0x01C6, true, 0x01C4},   // ǆ -> Ǆ
      {0x00E9, true, 0x00C9},
      {u'1', true, u'1'},
  };
  for (const Case& c : cases) {
    // A third argument of 1 asks for upper case and 0 for lower case.
    Var args[3] = {locale(EN_US), c.c, c.upper ? 1u : 0u};
    Var r = 0;
    localeChangeCaseChar(&r, args);
    EXPECT_EQ(r, c.result) << std::hex << int(c.c);
  }
  ObjHandle a = charArray(u"straße ΑΘΗΝΑ москва");
  // Upper-cases all 19 chars (6 + 1 + 5 + 1 + 6) with the German locale. ß stays as it is, having
  // no one-char upper case.
  Var args[5] = {locale(DE_DE), a, 0, 19, 1};
  Var r = 0;
  localeChangeCaseRange(&r, args);
  EXPECT_EQ(platToUtf8(reinterpret_cast<const char16_t*>(arrayData(handleToPointer(a))), 19),
            "STRAßE ΑΘΗΝΑ МОСКВА");
  // Index 7 is the first Greek letter after straße and a space, so start 7 and length 5 lower-case
  // only that word.
  args[2] = 7;
  args[3] = 5;
  args[4] = 0;
  localeChangeCaseRange(&r, args);
  EXPECT_EQ(platToUtf8(reinterpret_cast<const char16_t*>(arrayData(handleToPointer(a))), 19),
            "STRAßE αθηνα МОСКВА");
  EXPECT_EQ(pending(), "");
}

TEST_F(LocaleTest, CaseChangeOfABadRangeRaises) {
  ObjHandle a = charArray("abc");
  // A null array raises NullPointerException. Each range outside the 3 chars raises
  // ArrayIndexOutOfBoundsException, including 0x7FFFFFFF + 1, which overflows. Start 3 with length
  // 0 is an empty range at the end and is allowed.
  struct Case {
    ObjHandle array;
    int32_t start, length;
    const char* exception;
  } cases[] = {{0, 0, 0, "java/lang/NullPointerException"},
               {a, -1, 1, "java/lang/ArrayIndexOutOfBoundsException"},
               {a, 0, -1, "java/lang/ArrayIndexOutOfBoundsException"},
               {a, 2, 2, "java/lang/ArrayIndexOutOfBoundsException"},
               {a, 0x7FFFFFFF, 1, "java/lang/ArrayIndexOutOfBoundsException"},
               {a, 3, 0, ""}};
  for (const Case& c : cases) {
    clear();
    Var args[5] = {locale(EN_US), c.array, uint32_t(c.start), uint32_t(c.length), 1};
    Var r = 0;
    localeChangeCaseRange(&r, args);
    EXPECT_EQ(pending(), c.exception) << c.start << "," << c.length;
  }
  clear();
  // None of the calls changed the text: neither the refused ranges nor the empty one.
  EXPECT_EQ(arrayText(a, 0, 3), "abc");
}

TEST_F(LocaleTest, CharacterOperations) {
  // Ops of 100 and above return a char and are compared exactly. Below 100 the answer is a truth
  // value, compared only as zero or not.
  struct Case {
    char16_t c;
    int op, result;
  } cases[] = {
      {u'\t', 3, 0},   {u' ', 3, 1},     {0x1C, 4, 1},    {u'\t', 4, 1},   {0xA0, 4, 0},
      {u'A', 8, 0},    {0x01C5, 8, 0},   {u'A', 99, 0},
      {0x03A3, 1, 1},  {0x03C3, 1, 0},   {0x03C3, 2, 1},  {0x2167, 1, 1},  // Roman numeral eight is upper case
      {0x0416, 6, 1},  {0x0663, 5, 1},   {0x0663, 6, 0},  {0x0663, 7, 1},  // Arabic-Indic three
      {0x4E2D, 6, 1},  {0x4E2D, 1, 0},   {0x2013, 7, 0},
      {0x03C3, 101, 0x03A3}, {0x0416, 102, 0x0436}, {0x0130, 102, u'i'}, {0x01C6, 103, 0x01C4},
      {0x00DF, 101, 0x00DF}, {0x4E2D, 101, 0x4E2D},
  };
  for (const Case& c : cases) {
    Var args[2] = {c.c, uint32_t(c.op)};
    Var r = 77;
    characterCharOperation(&r, args);
    if (c.op >= 100) EXPECT_EQ(int32_t(r), c.result) << std::hex << int(c.c) << " op " << std::dec << c.op;
    else EXPECT_EQ(r != 0, c.result != 0) << std::hex << int(c.c) << " op " << std::dec << c.op;
  }
}

// ---- Time ----

TEST_F(LocaleTest, DayCountToDate) {
  struct Case {
    // Rows give a day count from 1 January of startYear and the date it yields. 59 days from 2000,
    // a leap year, is 29 February, but from 2001 it is 1 March. -5 gives day -4 of January, so a
    // negative count is not carried into the previous year.
    int32_t days, startYear, year, month, day;
  } cases[] = {
      {59, 2000, 2000, 2, 29}, {59, 2001, 2001, 3, 1},  {366, 2000, 2001, 1, 1},  {-5, 2000, 2000, 1, -4},
      {0, 1970, 1970, 1, 1},   {365, 1900, 1901, 1, 1}, {730485, 1, 2001, 1, 1}, {364, 2001, 2001, 12, 31},
  };
  for (const Case& c : cases) {
    ObjHandle t = objectOf("zub/sys/Time");
    // The hour is preset to 13 to show the native leaves it alone.
    handleToPointer(t)[1 + TIME_HOUR] = 13;
    Var args[3] = {t, uint32_t(c.days), uint32_t(c.startYear)};
    Var r = 0;
    // Arguments are the Time, the day count and the start year. Each field sits at word 1 plus its
    // index.
    timeNativeSetTime(&r, args);
    const uint32_t* p = handleToPointer(t);
    EXPECT_EQ(int32_t(p[1 + TIME_YEAR]), c.year) << c.days << " " << c.startYear;
    EXPECT_EQ(int32_t(p[1 + TIME_MONTH]), c.month) << c.days << " " << c.startYear;
    EXPECT_EQ(int32_t(p[1 + TIME_DAY]), c.day) << c.days << " " << c.startYear;
    EXPECT_EQ(p[1 + TIME_HOUR], 13u) << "other fields stay";
  }
}

TEST_F(LocaleTest, CurrentTimeFillsEveryField) {
  ObjHandle t = objectOf("zub/sys/Time");
  Var args[1] = {t};
  Var r = 0;
  timeNativeCreate(&r, args);
  const uint32_t* p = handleToPointer(t);
  // Only ranges are checked, since the clock moves between runs.
  EXPECT_GE(int32_t(p[1 + TIME_YEAR]), 2020);
  EXPECT_TRUE(p[1 + TIME_MONTH] >= 1 && p[1 + TIME_MONTH] <= 12);
  EXPECT_TRUE(p[1 + TIME_DAY] >= 1 && p[1 + TIME_DAY] <= 31);
  EXPECT_TRUE(p[1 + TIME_DAY_OF_WEEK] >= 1 && p[1 + TIME_DAY_OF_WEEK] <= 7) << "Sunday is 7, not 0";
  EXPECT_LE(p[1 + TIME_MILLIS], 999u);
}

}  // namespace
