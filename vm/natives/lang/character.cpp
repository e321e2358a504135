// java/lang/Character.charOperation: classification and case changes of
// characters beyond Latin-1 by the platform's character tables.
#include "platform/locale.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/locale_text.h"

namespace {

// 0 unknown, 1 available, -1 unavailable (the platform does not even class
// 'A' as upper case): decided on first use.
int classification = 0;

}  // namespace

int32_t characterOperation(char16_t c, int32_t operation) {
  if (classification == 0) classification = platCharIsClass(u'A', PLAT_CHAR_UPPER) ? 1 : -1;
  if (classification < 0) return 0;
  switch (operation) {
    case 1: return platCharIsClass(c, PLAT_CHAR_UPPER);
    case 2: return platCharIsClass(c, PLAT_CHAR_LOWER);
    case 3: return c == 0x20;
    case 4: return (c >= 9 && c <= 13) || (c >= 28 && c <= 32);
    case 5: return platCharIsClass(c, PLAT_CHAR_ALNUM) && !platCharIsClass(c, PLAT_CHAR_ALPHA);
    case 6: return platCharIsClass(c, PLAT_CHAR_ALPHA);
    case 7: return platCharIsClass(c, PLAT_CHAR_ALNUM);
    case 101:
    case 103: platCharUpper(&c, 1); return c;
    case 102: platCharLower(&c, 1); return c;
    default: return 0;  // 8 (title case) and anything unknown
  }
}

ZUB_NATIVE("java/lang/Character", "charOperation", "(CI)I", characterCharOperation)
Var* characterCharOperation(Var* result, Var* args) {
  result[0] = uint32_t(characterOperation(char16_t(args[0]), int32_t(args[1])));
  return result;
}
