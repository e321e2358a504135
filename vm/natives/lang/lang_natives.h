// Shared helpers of the core language natives (conversions, math, utilities,
// big numbers): checked access to arrays and object words, the number
// characters, and the number/text conversions that several natives share.
#pragma once
#include <cstdint>
#include <string>

#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"

// ---- Arrays and object words ----

// The address of an array handle whose element type code is `typeCode`
// (0: any array), or null for a null handle, a non-array or another type.
// A wrongly typed argument is thus refused instead of read with the wrong
// element size. Valid until the next allocation.
inline uint32_t* langArray(ObjHandle h, uint32_t typeCode = 0) {
  if (h == 0 || !isHandle(h)) return nullptr;
  uint32_t* a = handleToPointer(h);
  if (!isArrayBlock(a)) return nullptr;
  if (typeCode != 0 && a[1] != typeCode) return nullptr;
  return a;
}
// Whether start and count select a range inside an array of `length`
// elements (computed in 64 bits so no sum can wrap).
inline bool langRangeOk(int32_t length, int32_t start, int32_t count) {
  return start >= 0 && count >= 0 && int64_t(start) + count <= length;
}
// Typed element pointers of an array (no checks).
inline char16_t* langChars(uint32_t* a) { return reinterpret_cast<char16_t*>(arrayData(a)); }
inline int32_t* langInts(uint32_t* a) { return reinterpret_cast<int32_t*>(arrayData(a)); }
inline int8_t* langBytes(uint32_t* a) { return reinterpret_cast<int8_t*>(arrayData(a)); }
// Field slot s of an instance lives in word s + 1.
inline uint32_t& langField(ObjHandle obj, int slot) { return handleToPointer(obj)[slot + 1]; }
// A double or long stored in two words, low word first.
double langWordsToDouble(uint32_t lo, uint32_t hi);
void langDoubleToWords(double v, uint32_t* lo, uint32_t* hi);
// Double argument i (two slots) and double result.
double langDoubleArg(const Var* args, int i);
Var* langReturnDouble(Var* result, double v);
// Raises the named exception without a message.
inline void langThrow(const char* cls) { throwByName(cls, nullptr); }
// A new String holding ASCII text.
ObjHandle langStringFromAscii(const std::string& text);

// ---- Number characters ----

// The characters the lenient parsers and the double conversions use for the
// decimal point, the signs and digit grouping. They start as "." "+" "-" ","
// and are replaced by the user locale's once that is known.
struct NumberChars {
  char16_t point = u'.';
  char16_t plus = u'+';
  char16_t minus = u'-';
  char16_t group = u',';
};
extern NumberChars numberChars;
// Installs locale number characters; a 0 or space character keeps the
// current one (called by the locale natives when the user locale is read).
void numberCharsSetFromLocale(char16_t point, char16_t plus, char16_t minus, char16_t group);

// ---- Shared conversions ----

// Option bits of the double and long conversions.
constexpr int NUM_ZERO_FILL = 1, NUM_TRUNCATE = 2, NUM_HEX = 4, NUM_FREE_DECIMAL = 8, NUM_EXP_NOTATION = 16,
              NUM_NO_EXP_NOTATION = 32, NUM_AT_LEAST_ONE_DECIMAL = 64;

// The double-to-text conversion: value in a field of `width` (0: as long as
// needed) with `decimals` decimals (negative: up to that many, as needed) and
// the option bits. Never fails: a field too narrow is filled with '#'.
std::string doubleToText(double value, int width, int decimals, int options);
// The long-to-text conversion (decimal or HEX, width, ZERO_FILL).
std::string longToText(int64_t value, int width, int options);
// Lenient long reading: optional '-', then digits only, else 0; a value
// outside the long range also gives 0.
int64_t lenientParseLong(const char16_t* chars, int32_t count);
// Lenient decimal reading: leading spaces, optional sign, digits with group
// separators skipped, optional point and fraction, optional exponent read
// the same way; stops at the first other character. Never fails. Uses the
// given characters (default: the current number characters).
double lenientParseDouble(const char16_t* chars, int32_t count, const NumberChars& marks);
inline double lenientParseDouble(const char16_t* chars, int32_t count) {
  return lenientParseDouble(chars, count, numberChars);
}
// Correctly rounded value of clean ASCII decimal text (digits, optional '.',
// optional exponent); overflow gives infinity, underflow zero.
double decimalTextToDouble(const std::string& text);
