// Helpers shared by the file and stream natives (see io_support.h).
#include "vm/natives/io/io_support.h"

#include <cstring>
#include <string>

#include "platform/fs.h"
#include "vm/exec/exceptions.h"
#include "vm/memory/strings.h"

// Each UTF-16 unit is checked in turn; a null handle, or a string with no character data, counts
// as having no NUL.
bool ioStringHasNul(ObjHandle s) {
  if (s == 0) return false;
  int32_t n = stringLength(s);
  const char16_t* chars = stringChars(s);
  for (int32_t i = 0; chars && i < n; i++)
    if (chars[i] == 0) return true;
  return false;
}

bool ioRefuseInvalidPath(ObjHandle s) {
  if (!ioStringHasNul(s)) return false;
  throwByName("java/io/FileNotFoundException", "Invalid file path");
  return true;
}

// Only a null handle gives false; an empty String gives true with out left empty, so callers can
// tell the two apart.
bool ioStringText(ObjHandle s, WString* out) {
  out->clear();
  if (s == 0) return false;
  int32_t n = stringLength(s);
  const char16_t* chars = stringChars(s);
  if (chars && n > 0) out->assign(chars, size_t(n));
  return true;
}

bool ioStringToPath(ObjHandle s, const char16_t* suffix, WString* out) {
  out->clear();
  if (s == 0 || ioStringHasNul(s)) return false;
  int32_t n = stringLength(s);
  const char16_t* chars = stringChars(s);
  if (chars && n > 0) out->assign(chars, size_t(n));
  if (suffix && *suffix) {
    char16_t last = out->empty() ? 0 : out->back();
    bool endsWithSeparator = last == u'/' || last == u':' || last == u'\\';
    // Only one separator is dropped: "dir/" with suffix "/a" gives "dir/a", but with "//a" it
    // gives "dir//a".
    if (endsWithSeparator && (suffix[0] == u'\\' || suffix[0] == u'/')) suffix++;
    out->append(suffix);
  }
  return true;
}

bool ioIsByteArray(ObjHandle h) {
  if (h == 0 || !isHandle(h)) return false;
  uint32_t* a = handleToPointer(h);
  // Word 1 of an array block is compared with TYPE_BYTE, so arrays of other element types are
  // refused.
  return isArrayBlock(a) && a[1] == TYPE_BYTE;
}

void ioSetError(ObjHandle obj, const char* text) {
  ObjHandle s = newStringFromBytes(int32_t(std::strlen(text)), reinterpret_cast<const uint8_t*>(text));
  if (s) ioField(obj, 0) = s;
}

void ioSetErrorText(ObjHandle obj, const char* prefix, int code, const char* fallback) {
  std::string text = platFsErrorText(code);
  // One line only: cut at the first control character.
  for (size_t i = 0; i < text.size(); i++) {
    // Any byte below 28, which includes CR and LF, ends the text, so a trailing line break from
    // the host is dropped.
    if (uint8_t(text[i]) < 28) {
      text.resize(i);
      break;
    }
  }
  // Host text that is empty, or that begins with such a byte, is replaced by the fallback.
  if (text.empty()) text = fallback;
  std::string all = std::string(prefix ? prefix : "") + text;
  ObjHandle s = newStringFromUtf8(int32_t(all.size()), reinterpret_cast<const uint8_t*>(all.data()));
  if (s) ioField(obj, 0) = s;
}
