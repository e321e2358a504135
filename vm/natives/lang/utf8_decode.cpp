// UTF-8 decoding for String's constructors and InputStreamReader, natively:
// interpreting the decoder byte by byte made reading text the slowest thing
// a program did. The rules are those of the class library's decoder: a
// malformed sequence (a lead byte and the bytes that still form a valid
// beginning), a truncated one and an encoded surrogate each give one U+FFFD.
#include "vm/natives/lang/lang_natives.h"

namespace {

// Decodes b[0, count) into out (room for count characters); the number of
// characters written.
int32_t decodeUtf8(const uint8_t* b, int32_t count, char16_t* out) {
  int32_t n = 0, i = 0;
  while (i < count) {
    uint32_t c = b[i++];
    if (c < 0x80) {
      out[n++] = char16_t(c);
      continue;
    }
    int need;
    uint32_t cp, lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2;
      cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3;
      cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      out[n++] = 0xFFFD;
      continue;
    }
    int j = 0;
    for (; j < need && i < count; j++) {
      uint32_t d = b[i];
      if (d < lo || d > hi) break;
      lo = 0x80;
      hi = 0xBF;
      cp = (cp << 6) | (d & 0x3F);
      i++;
    }
    if (j < need || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out[n++] = 0xFFFD;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out[n++] = char16_t(0xD800 + (cp >> 10));
      out[n++] = char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out[n++] = char16_t(cp);
    }
  }
  return n;
}

}  // namespace

// decodeUtf8(bytes, offset, length, chars, charsOffset): the characters
// written; chars must have room for `length` of them from charsOffset.
ZUB_NATIVE("zub/util/Utils", "decodeUtf8", "([BII[CI)I", utilsDecodeUtf8Text)
Var* utilsDecodeUtf8Text(Var* result, Var* args) {
  result[0] = 0;
  uint32_t* src = langArray(args[0], TYPE_BYTE);
  uint32_t* dst = langArray(args[3], TYPE_CHAR);
  int32_t offset = int32_t(args[1]), length = int32_t(args[2]), dstOffset = int32_t(args[4]);
  if (!src || !dst) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (!langRangeOk(arrayLength(src), offset, length) || !langRangeOk(arrayLength(dst), dstOffset, length)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  const uint8_t* b = reinterpret_cast<const uint8_t*>(langBytes(src)) + offset;
  result[0] = uint32_t(decodeUtf8(b, length, langChars(dst) + dstOffset));
  return result;
}
