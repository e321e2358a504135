// Number and currency formatting by a locale's conventions: the analysed
// form of a format pattern (one record for numbers, one for currency
// amounts), the conventions loaded from a locale, the layout of a value,
// and the locale's characters for reading numbers back.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "vm/natives/lang/lang_natives.h"

// Format kinds (bits 4-7 of the options) and the no-rounding option.
constexpr int FORMAT_KIND_MASK = 0xF0, FORMAT_PARSE_NUMBER = 16, FORMAT_PARSE_CURRENCY = 32, FORMAT_PARSE_DATE = 48,
              FORMAT_NO_ROUNDING = 256;

// The analysed form of the last pattern used with one kind.
struct NumberFormatRecord {
  WString pattern;           // the pattern last analysed
  bool analysed = false;     // pattern holds an analysed text
  int minIntegerDigits = 0;  // '0's before the first '.'
  int fractionDigits = 0;    // -1: the locale's default count
  int keptDigits = 0;        // -1: no trimming; else fraction digits trimming must leave
  bool grouping = false;     // the pattern has ','
  bool currencySymbol = false;  // the pattern has '$'
  bool currencyMode = false;    // the currency record
  bool noRounding = false;      // set from the options on every call
};
// The VM's two records, created empty and kept for the run.
extern NumberFormatRecord numberFormatNumbers, numberFormatCurrency;

// Analyses a pattern into the record unless it is the one analysed last.
void numberFormatAnalyse(NumberFormatRecord* r, const WString& pattern);

// A locale's conventions for one mode (currency or plain numbers). Texts the
// locale cannot give are empty, numbers it cannot give 0.
struct NumberConventions {
  WString currencySymbol, groupSeparator, grouping, decimalSeparator, negativeSign;
  int defaultDigits = 0;
  int positiveCurrency = 0;  // the locale's positive currency layout code
  int negativeCurrency = 0;  // its negative currency layout row
  int negativeNumber = 0;    // its negative number layout code
};
NumberConventions numberConventionsOf(uint32_t localeId, bool currency);

// The text of a value laid out by the conventions and the record. NaN and
// the infinities are written as "NaN" and "Infinity" in the sign layout.
WString numberFormatLayout(const NumberConventions& c, const NumberFormatRecord& r, double value);

// The four characters reading a number in a locale: its decimal point,
// signs and group separator (low 8 bits each), else ". + - ,".
NumberChars numberParseChars(uint32_t localeId);

// The leading decimal number of a text (0 without digits).
int numberOfText(const WString& text);
