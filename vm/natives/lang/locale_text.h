// Locale services the VM shares beyond the zub/sys/Locale natives: the text
// comparison that the locale natives, the native-extension interface and
// the record database sort use, and the locale texts by item.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Comparison option bits of zub/sys/Locale (only these two act natively).
constexpr int LOCALE_IGNORE_CASE = 1, LOCALE_HAS_WILD_CARDS = 8;

// Compares two texts by the locale's collation with the platform flags
// (PLAT_NORM_*) plus string sort; case is also ignored whenever the two
// lengths differ. A length of -1 means up to the terminating zero. Returns
// -1, 0 or 1; a comparison the platform cannot make counts as 1.
int localeCompareText(uint32_t localeId, uint32_t flags, const char16_t* text1, int32_t length1,
                      const char16_t* text2, int32_t length2);

// A locale item's text; false when the locale cannot give it.
bool localeItemText(uint32_t localeId, uint32_t item, WString* out);

// java/lang/Character.charOperation: 1-8 classify (non-zero for members),
// 101/103 upper-case, 102 lower-case; 0 for anything else.
int32_t characterOperation(char16_t c, int32_t operation);

// Installs the user locale's decimal point, signs and group separator as
// the VM's number characters (numberCharsSetFromLocale), for the value
// parsers to call on their first parse.
void localeInstallUserNumberChars();

// Forgets the date up-calls' class and methods (when the classes go away).
void localeForgetClasses();
