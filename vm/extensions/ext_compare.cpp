// Text comparison for extensions (the compareText service): -1, 0 or 1.
//
// The ordering is a simple stand-in for locale collation until the locale
// services are part of the VM: characters are compared case-folded (ASCII
// and Latin-1 letters), and texts that are equal that way are ordered
// lower case first at the first position where their cases differ, unless
// case is ignored. Only collationOrder below needs to change to use a
// locale's collation; the locale argument is accepted and not used yet.
#include "vm/extensions/extensions.h"

namespace {

constexpr uint32_t kIgnoreCase = 1;

char16_t fold(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
  return c;
}

size_t lengthOf(const char16_t* s, int32_t length) {
  if (length >= 0) return size_t(length);
  size_t n = 0;
  while (s[n]) n++;
  return n;
}

// The comparison itself: negative, zero or positive.
int collationOrder(const char16_t* a, size_t la, const char16_t* b, size_t lb, uint32_t /*locale*/,
                   uint32_t flags) {
  size_t n = la < lb ? la : lb;
  for (size_t i = 0; i < n; i++) {
    char16_t fa = fold(a[i]), fb = fold(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (la != lb) return la < lb ? -1 : 1;
  if (flags & kIgnoreCase) return 0;
  for (size_t i = 0; i < n; i++)
    if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1;  // the lower-case letter has the larger code
  return 0;
}

}  // namespace

int32_t extCompareText(const char16_t* a, int32_t lengthA, const char16_t* b, int32_t lengthB, uint32_t locale,
                       uint32_t flags) {
  if (!a || !b) return 1;  // a failed comparison
  int c = collationOrder(a, lengthOf(a, lengthA), b, lengthOf(b, lengthB), locale, flags);
  return c < 0 ? -1 : (c == 0 ? 0 : 1);
}
