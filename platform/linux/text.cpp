// UTF-16 <-> UTF-8 at the host boundary, and VM path to host path.
#include "platform/text.h"

std::string platToUtf8(const char16_t* s, size_t n) {
  std::string out;
  // Reserving n bytes fits ASCII exactly; longer encodings grow the string.
  out.reserve(n);
  for (size_t i = 0; i < n; i++) {
    uint32_t c = s[i];
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      i++;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    // Under 0x80 takes one byte, under 0x800 two, under 0x10000 three, else four: U+00E9 gives C3
    // A9.
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string platToUtf8(const WString& s) { return platToUtf8(s.data(), s.size()); }

WString platFromUtf8(const char* s, size_t n) {
  WString out;
  out.reserve(n);
  const auto* b = reinterpret_cast<const unsigned char*>(s);
  size_t i = 0;
  while (i < n) {
    uint32_t c = b[i];
    // The lead byte gives the count of continuation bytes; a stray continuation byte or F8..FF
    // gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || size_t(extra) >= n - i) {  // bad lead byte or cut short
      out += u'\xFFFD';
      i++;
      continue;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; k++) {
      if ((b[i + k] & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    // After a bad continuation only one byte is skipped, so the offending byte is decoded again as
    // a lead byte.
    if (!ok) {
      out += u'\xFFFD';
      i++;
      continue;
    }
    i += size_t(extra) + 1;
    // Code points above the BMP are split back into a surrogate pair.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out += char16_t(cp);
    }
  }
  return out;
}

WString platFromUtf8(const std::string& s) { return platFromUtf8(s.data(), s.size()); }

size_t platWideLen(const char16_t* s) {
  size_t n = 0;
  // A null pointer counts as length 0.
  if (s)
    while (s[n]) n++;
  return n;
}

std::string platHostPath(const WString& vmPath) {
  // A NUL would end the host's text early and name another file.
  if (vmPath.find(char16_t(0)) != WString::npos) return std::string();
  std::string p = platToUtf8(vmPath);
  // Backslashes become slashes: "dir\file.txt" gives "dir/file.txt".
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}
