// Text comparison for extensions (the compareText service): the locale
// comparison of the locale natives (the platform's collation with the given
// flags), -1, 0 or 1; locale 0 is the system default locale.
#include "vm/extensions/extensions.h"
#include "vm/natives/lang/locale_text.h"

int32_t extCompareText(const char16_t* a, int32_t lengthA, const char16_t* b, int32_t lengthB, uint32_t locale,
                       uint32_t flags) {
  if (!a || !b) return 1;  // a failed comparison
  return localeCompareText(locale, flags, a, lengthA < 0 ? -1 : lengthA, b, lengthB < 0 ? -1 : lengthB);
}
