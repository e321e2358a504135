// Locale services of the host: the texts and numeric conventions of a locale
// named by its numeric locale identifier, the list of known locales, text
// collation, case mapping, character classification and the local time.
// The VM reaches the host's locale data (ICU on Linux) only through here.
#pragma once
#include <vector>

#include "platform/fs.h"
#include "platform/types.h"

// Identifiers that stand for a locale chosen by the session rather than one
// language: the neutral locale, the user's and the system's default (all
// three follow the process environment, LC_ALL then LANG; "C" and "POSIX"
// mean US English).
constexpr uint32_t PLAT_LOCALE_NEUTRAL = 0, PLAT_LOCALE_USER_DEFAULT = 0x400, PLAT_LOCALE_SYSTEM_DEFAULT = 0x800;

// Item numbers of locale texts (the numbering the VM's natives use). Items
// named I... are numbers written as decimal text.
enum PlatLocaleItem : uint32_t {
  PLAT_LOCALE_SLANGUAGE = 0x2,            // language name in the user's language
  PLAT_LOCALE_SABBREVLANGNAME = 0x3,      // 3 letters: language code + first letter of the region ("ENU")
  PLAT_LOCALE_SNATIVELANGNAME = 0x4,      // language name in the language itself
  PLAT_LOCALE_SCOUNTRY = 0x6,             // country name in the user's language
  PLAT_LOCALE_SABBREVCTRYNAME = 0x7,      // 3-letter country code ("USA")
  PLAT_LOCALE_SNATIVECTRYNAME = 0x8,      // country name in the locale's language
  PLAT_LOCALE_SDECIMAL = 0xE,
  PLAT_LOCALE_STHOUSAND = 0xF,
  PLAT_LOCALE_SGROUPING = 0x10,           // group sizes, rightmost first, ';'-separated, "0" repeats ("3;0")
  PLAT_LOCALE_IDIGITS = 0x11,             // default fraction digits of numbers
  PLAT_LOCALE_SCURRENCY = 0x14,
  PLAT_LOCALE_SMONDECIMALSEP = 0x16,
  PLAT_LOCALE_SMONTHOUSANDSEP = 0x17,
  PLAT_LOCALE_SMONGROUPING = 0x18,
  PLAT_LOCALE_ICURRDIGITS = 0x19,         // fraction digits of currency amounts
  PLAT_LOCALE_ICURRENCY = 0x1B,           // positive amount: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  PLAT_LOCALE_INEGCURR = 0x1C,            // negative amount: a row 0-15 of the VM's layout table
  PLAT_LOCALE_SSHORTDATE = 0x1F,          // date and time patterns: d M y h H m s t letters, '...' quotes
  PLAT_LOCALE_SLONGDATE = 0x20,
  PLAT_LOCALE_S1159 = 0x28,               // morning / afternoon designators
  PLAT_LOCALE_S2359 = 0x29,
  PLAT_LOCALE_SDAYNAME1 = 0x2A,           // to 0x30: Monday ... Sunday
  PLAT_LOCALE_SABBREVDAYNAME1 = 0x31,     // to 0x37
  PLAT_LOCALE_SMONTHNAME1 = 0x38,         // to 0x43, then 0x1007 for a thirteenth month
  PLAT_LOCALE_SABBREVMONTHNAME1 = 0x44,   // to 0x4F
  PLAT_LOCALE_SPOSITIVESIGN = 0x50,
  PLAT_LOCALE_SNEGATIVESIGN = 0x51,
  PLAT_LOCALE_SENGLANGUAGE = 0x1001,
  PLAT_LOCALE_SENGCOUNTRY = 0x1002,
  PLAT_LOCALE_STIMEFORMAT = 0x1003,
  PLAT_LOCALE_SMONTHNAME13 = 0x100E,
  PLAT_LOCALE_SABBREVMONTHNAME13 = 0x100F,
  PLAT_LOCALE_IFIRSTDAYOFWEEK = 0x100C,   // 0 = Monday ... 6 = Sunday
  PLAT_LOCALE_INEGNUMBER = 0x1010,        // negative number: 0 "(1)", 1 "-1", 2 "- 1", 3 "1-", 4 "1 -"
};

// The text of a locale item; false when the locale or the item is unknown.
// Calendars without a thirteenth month give an empty text for it.
bool platLocaleInfo(uint32_t localeId, uint32_t item, WString* out);

// The identifiers of the locales the host knows, in its order, as
// upper-case hexadecimal texts ("409"). which: 1 installed, 2 supported
// (the same list on this host).
std::vector<WString> platLocaleIds(int which);

// Collation flags.
constexpr uint32_t PLAT_NORM_IGNORECASE = 0x1, PLAT_NORM_IGNORENONSPACE = 0x2, PLAT_NORM_IGNORESYMBOLS = 0x4,
                   PLAT_SORT_STRINGSORT = 0x1000;
// Compares two texts by the locale's collation (a length of -1: up to the
// terminating zero): 1 less, 2 equal, 3 greater, 0 when the comparison
// cannot be made (unknown locale, collation unavailable).
int platCompareText(uint32_t localeId, uint32_t flags, const char16_t* text1, int32_t length1,
                    const char16_t* text2, int32_t length2);

// Upper- or lower-cases characters in place, one for one (simple case
// mapping; characters without a one-unit mapping stay as they are).
void platCharUpper(char16_t* chars, size_t count);
void platCharLower(char16_t* chars, size_t count);

// Character classes.
constexpr uint32_t PLAT_CHAR_UPPER = 0x1, PLAT_CHAR_LOWER = 0x2, PLAT_CHAR_ALPHA = 0x103, PLAT_CHAR_ALNUM = 0x107;
// Whether the character belongs to the class (one of PLAT_CHAR_*).
bool platCharIsClass(char16_t c, uint32_t charClass);

// The current local time, broken down (dayOfWeek 0 = Sunday).
bool platLocalTimeNow(PlatFsDateTime* out);

// The host locale name that the session defaults stand for (for example
// "en_US"); tests set it with platLocaleSetDefault. An empty name returns to
// the process environment.
std::string platLocaleDefaultName();
void platLocaleSetDefault(const std::string& name);
