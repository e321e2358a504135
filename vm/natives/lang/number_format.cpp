// Number and currency layout by a locale's conventions: pattern analysis,
// rounding, digit grouping, the sixteen sign/symbol layouts and the
// trimming of trailing fraction zeros.
#include "vm/natives/lang/number_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/locale.h"

NumberFormatRecord numberFormatNumbers, numberFormatCurrency = [] {
  NumberFormatRecord r;
  r.currencyMode = true;
  return r;
}();

namespace {

// How a signed amount is written: '$' the currency symbol, '-' the negative
// sign, '.' the number, anything else itself.
const char* const layoutRows[16] = {"($.)", "-$.",  "$-.",  "$.-",  "(.$)",  "-.$", ".-$", ".$-",
                                    "-. $", "-$ .", ". $-", "$ .-", "$ -.", ".- $", "($ .)", "(. $)"};

WString itemText(uint32_t localeId, uint32_t item) {
  WString t;
  if (!platLocaleInfo(localeId, item, &t)) t.clear();
  return t;
}

// The integer digits of a non-negative whole value, at least minDigits of
// them, grouped by the grouping text ("3;0", "3;2;0"; a first size of 0
// means no grouping).
WString integerText(double whole, int minDigits, bool group, const NumberConventions& c) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", whole);  // exact for every double
  std::string digits(buf);
  if (int(digits.size()) < minDigits) digits.insert(0, size_t(minDigits - int(digits.size())), '0');
  std::vector<int> sizes;
  if (group) {
    int v = 0;
    bool any = false;
    for (char16_t ch : c.grouping) {
      if (ch >= u'0' && ch <= u'9') {
        v = v * 10 + (ch - u'0');
        any = true;
        if (v > 1000) v = 1000;
      } else if (ch == u';') {
        sizes.push_back(any ? v : 0);
        v = 0;
        any = false;
      }
    }
    if (any) sizes.push_back(v);
  }
  if (sizes.empty() || sizes[0] <= 0) return WString(digits.begin(), digits.end());
  // Cut groups from the right; a size of 0 or a missing one repeats the last.
  std::vector<std::string> groups;
  size_t end = digits.size();
  size_t k = 0;
  int size = sizes[0];
  while (end > 0) {
    size_t take = size_t(size) < end ? size_t(size) : end;
    groups.push_back(digits.substr(end - take, take));
    end -= take;
    k++;
    if (k < sizes.size() && sizes[k] > 0) size = sizes[k];
  }
  WString out;
  for (size_t g = groups.size(); g-- > 0;) {
    out.append(groups[g].begin(), groups[g].end());
    if (g > 0) out += c.groupSeparator;
  }
  return out;
}

}  // namespace

int numberOfText(const WString& text) {
  int v = 0;
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') break;
    if (v < 100000000) v = v * 10 + (ch - u'0');
  }
  return v;
}

void numberFormatAnalyse(NumberFormatRecord* r, const WString& pattern) {
  if (r->analysed && r->pattern == pattern) return;
  r->pattern = pattern;
  r->analysed = true;
  r->minIntegerDigits = 0;
  r->fractionDigits = 0;
  r->keptDigits = 0;
  r->grouping = false;
  r->currencySymbol = false;
  r->noRounding = false;
  bool afterPoint = false;
  for (char16_t ch : pattern) {
    switch (ch) {
      case u'0':
        if (!afterPoint) {
          r->minIntegerDigits++;
        } else if (r->fractionDigits == -1) {
          r->fractionDigits = 1;
          r->keptDigits += 2;
        } else {
          r->fractionDigits++;
          r->keptDigits++;
        }
        break;
      case u'.':
        r->fractionDigits = -1;
        r->keptDigits = -1;
        afterPoint = true;
        break;
      case u'#':
        if (afterPoint) r->keptDigits = 0;
        break;
      case u',': r->grouping = true; break;
      case u'$': r->currencySymbol = true; break;
      default: break;
    }
  }
}

NumberConventions numberConventionsOf(uint32_t localeId, bool currency) {
  NumberConventions c;
  c.currencySymbol = itemText(localeId, PLAT_LOCALE_SCURRENCY);
  c.groupSeparator = itemText(localeId, currency ? PLAT_LOCALE_SMONTHOUSANDSEP : PLAT_LOCALE_STHOUSAND);
  c.grouping = itemText(localeId, currency ? PLAT_LOCALE_SMONGROUPING : PLAT_LOCALE_SGROUPING);
  c.decimalSeparator = itemText(localeId, currency ? PLAT_LOCALE_SMONDECIMALSEP : PLAT_LOCALE_SDECIMAL);
  c.defaultDigits = numberOfText(itemText(localeId, currency ? PLAT_LOCALE_ICURRDIGITS : PLAT_LOCALE_IDIGITS));
  c.negativeSign = itemText(localeId, PLAT_LOCALE_SNEGATIVESIGN);
  if (currency) {
    c.positiveCurrency = numberOfText(itemText(localeId, PLAT_LOCALE_ICURRENCY));
    c.negativeCurrency = numberOfText(itemText(localeId, PLAT_LOCALE_INEGCURR));
  } else {
    c.negativeNumber = numberOfText(itemText(localeId, PLAT_LOCALE_INEGNUMBER));
  }
  return c;
}

// The layout: round by adding 0.5555555555 units of the last digit (not
// 0.5: the traditional rounding of this formatter), write the integer part
// grouped, the fraction digit by digit, place signs and symbol by the
// locale's layout row, then trim trailing zeros as the pattern allows.
WString numberFormatLayout(const NumberConventions& c, const NumberFormatRecord& r, double value) {
  const bool negative = value < 0;  // -0.0 is laid out as positive
  const bool finite = std::isfinite(value);
  double a = std::fabs(value);
  int digits = r.fractionDigits == -1 ? c.defaultDigits : r.fractionDigits;
  if (digits < 0) digits = 0;
  if (finite && !r.noRounding) {
    double unit = 0.5555555555;
    for (int i = 0; i < digits; i++) unit *= 0.1;
    a += unit;
  }
  WString numberText;
  if (!finite) {
    numberText = std::isnan(value) ? u"NaN" : u"Infinity";
  } else {
    double whole = std::floor(a);
    numberText = integerText(whole, r.minIntegerDigits, r.grouping, c);
    if (digits > 0) {
      numberText += c.decimalSeparator;
      double f = a - whole;
      for (int i = 0; i < digits; i++) {
        double x = f * 10;
        int digit = int(x) % 10;
        numberText.push_back(char16_t(u'0' + digit));
        f = x - digit;
      }
      if (r.keptDigits != -1 && r.keptDigits < digits) {
        int removable = digits - r.keptDigits, fractionLeft = digits;
        while (removable > 0 && numberText.back() == u'0') {
          numberText.pop_back();
          removable--;
          fractionLeft--;
        }
        if (fractionLeft == 0) numberText.resize(numberText.size() - c.decimalSeparator.size());
      }
    }
  }
  int row;
  if (r.currencyMode) {
    if (negative) {
      row = c.negativeCurrency;
    } else {
      static const int positiveRows[4] = {1, 5, 9, 8};
      row = c.positiveCurrency >= 0 && c.positiveCurrency < 4 ? positiveRows[c.positiveCurrency] : c.positiveCurrency;
    }
  } else if (negative) {
    static const int negativeRows[5] = {0, 1, 9, 6, 10};
    row = c.negativeNumber >= 0 && c.negativeNumber < 5 ? negativeRows[c.negativeNumber] : c.negativeNumber;
  } else {
    return numberText;
  }
  if (row < 0 || row > 15) row = 0;
  WString out;
  for (const char* p = layoutRows[row]; *p; p++) {
    switch (*p) {
      case '$':
        if (r.currencyMode && r.currencySymbol) out += c.currencySymbol;
        break;
      case '-':
        if (negative) out += c.negativeSign;
        break;
      case '.': out += numberText; break;
      default: out.push_back(char16_t(*p));
    }
  }
  return out;
}

NumberChars numberParseChars(uint32_t localeId) {
  NumberChars marks;
  const uint32_t items[4] = {PLAT_LOCALE_SDECIMAL, PLAT_LOCALE_SPOSITIVESIGN, PLAT_LOCALE_SNEGATIVESIGN,
                             PLAT_LOCALE_STHOUSAND};
  char16_t* fields[4] = {&marks.point, &marks.plus, &marks.minus, &marks.group};
  for (int i = 0; i < 4; i++) {
    WString t = itemText(localeId, items[i]);
    if (!t.empty() && t[0] != 0 && t[0] != u' ') *fields[i] = char16_t(t[0] & 0xFF);
  }
  return marks;
}
