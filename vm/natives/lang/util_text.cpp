// zub/util natives over character ranges and linked objects: SubString
// comparison and search, LinkedListElement walks, IntArray search and
// DataParser's splitting of a line into typed fields.
#include <cstring>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/natives/lang/lang_natives.h"

// ---- SubString ----

static inline char16_t foldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Flag 1 folds ASCII a-z to upper case before comparing. Flag 2 accepts a first range at least as
// long as the second and compares only its first l2 characters, which makes this a prefix test.
// When either array or range is unusable the answer is false, with no exception.
ZUB_NATIVE("zub/util/SubString", "equals", "([CII[CIII)Z", subStringEquals)
Var* subStringEquals(Var* result, Var* args) {
  result[0] = 0;
  uint32_t* a1 = langArray(args[0], TYPE_CHAR);
  uint32_t* a2 = langArray(args[3], TYPE_CHAR);
  int32_t o1 = int32_t(args[1]), l1 = int32_t(args[2]), o2 = int32_t(args[4]), l2 = int32_t(args[5]);
  int32_t flags = int32_t(args[6]);
  if (!a1 || !a2 || !langRangeOk(arrayLength(a1), o1, l1) || !langRangeOk(arrayLength(a2), o2, l2)) return result;
  if ((flags & 2) ? l1 < l2 : l1 != l2) return result;
  const char16_t* c1 = langChars(a1) + o1;
  const char16_t* c2 = langChars(a2) + o2;
  // Flag 4 (compare from the end) gives the same answer; one direction will do.
  for (int32_t i = 0; i < l2; i++) {
    char16_t x = c1[i], y = c2[i];
    if (flags & 1) {
      x = foldAscii(x);
      y = foldAscii(y);
    }
    if (x != y) return result;
  }
  result[0] = 1;
  return result;
}

// Identical handles, two nulls included, compare equal, and a null array orders before any
// non-null one.
ZUB_NATIVE("zub/util/SubString", "compare", "([CII[CII)I", subStringCompare)
Var* subStringCompare(Var* result, Var* args) {
  result[0] = 0;
  if (args[0] == args[3]) return result;
  if (args[0] == 0) {
    result[0] = uint32_t(-1);
    return result;
  }
  if (args[3] == 0) {
    result[0] = 1;
    return result;
  }
  uint32_t* a1 = langArray(args[0], TYPE_CHAR);
  uint32_t* a2 = langArray(args[3], TYPE_CHAR);
  int32_t o1 = int32_t(args[1]), l1 = int32_t(args[2]), o2 = int32_t(args[4]), l2 = int32_t(args[5]);
  // Here an unusable array or range raises ArrayIndexOutOfBoundsException instead of giving a
  // plain answer.
  if (!a1 || !a2 || !langRangeOk(arrayLength(a1), o1, l1) || !langRangeOk(arrayLength(a2), o2, l2)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  const char16_t* c1 = langChars(a1) + o1;
  const char16_t* c2 = langChars(a2) + o2;
  // The first differing code unit decides, by unsigned value. If one range is a prefix of the
  // other, the shorter is less, so "ab" against "abc" gives -1.
  int32_t n = l1 < l2 ? l1 : l2;
  for (int32_t i = 0; i < n; i++)
    if (c1[i] != c2[i]) {
      result[0] = c1[i] < c2[i] ? uint32_t(-1) : 1u;
      return result;
    }
  result[0] = l1 < l2 ? uint32_t(-1) : l1 > l2 ? 1u : 0u;
  return result;
}

// Returns the absolute array index of c, not an index relative to offset. The result is -1 when c
// is absent or any argument is out of range, an empty range included.
ZUB_NATIVE("zub/util/SubString", "indexOf", "(C[CIIII)I", subStringIndexOf)
Var* subStringIndexOf(Var* result, Var* args) {
  result[0] = uint32_t(-1);
  char16_t c = char16_t(args[0]);
  uint32_t* a = langArray(args[1], TYPE_CHAR);
  int32_t offset = int32_t(args[2]), length = int32_t(args[3]), from = int32_t(args[4]), flags = int32_t(args[5]);
  // from must lie inside [offset, offset + length); the sum is taken in 64 bits so it cannot wrap.
  if (!a || offset < 0 || length <= 0 || !langRangeOk(arrayLength(a), offset, length) || from < offset ||
      int64_t(from) >= int64_t(offset) + length)
    return result;
  const char16_t* chars = langChars(a);
  // Flag 4 scans backwards from `from` down to offset; otherwise the scan runs forwards to the end
  // of the range.
  if (flags & 4) {
    for (int32_t i = from; i >= offset; i--)
      if (chars[i] == c) {
        result[0] = uint32_t(i);
        return result;
      }
  } else {
    for (int32_t i = from; i < offset + length; i++)
      if (chars[i] == c) {
        result[0] = uint32_t(i);
        return result;
      }
  }
  return result;
}

// ---- LinkedListElement ----

// Words of the links.
enum { LINK_NEXT = 1, LINK_PREV = 2 };

// The link of an element (0 for a handle that is no longer an object).
static inline ObjHandle link(ObjHandle e, int word) { return isHandle(e) ? handleToPointer(e)[word] : 0; }

// No chain can hold more elements than the object table has entries: a walk
// longer than that is going round a cycle.
static inline uint64_t walkLimit() { return uint64_t(heap.entryCount) + 1; }

// Follows `word` count times from e (negative: to the end). onShort says what
// a chain that ends first gives: null (next) or the start (prev).
static ObjHandle walk(ObjHandle e, int32_t count, int word, bool startWhenShort) {
  // A null start gives null for any count.
  if (e == 0) return 0;
  ObjHandle cur = e;
  // A negative count gives the last element of the chain, or null once the walk exceeds
  // walkLimit() steps.
  if (count < 0) {
    uint64_t steps = 0;
    for (ObjHandle n = link(cur, word); n != 0; n = link(cur, word)) {
      cur = n;
      if (++steps > walkLimit()) return 0;  // a cycle has no end
    }
    return cur;
  }
  // Count 0 gives e itself. Example with next links A to B: walking 2 from A reaches B, finds no
  // further link and gives null, or A when startWhenShort is set.
  for (int32_t i = 0; i < count; i++) {
    ObjHandle n = link(cur, word);
    if (n == 0) return startWhenShort ? e : 0;
    cur = n;
  }
  return cur;
}

ZUB_NATIVE("zub/util/LinkedListElement", "getNext", "(Lzub/util/LinkedListElement;I)Lzub/util/LinkedListElement;",
           linkedListGetNext)
Var* linkedListGetNext(Var* result, Var* args) {
  result[0] = walk(args[0], int32_t(args[1]), LINK_NEXT, false);
  return result;
}

ZUB_NATIVE("zub/util/LinkedListElement", "getPrev", "(Lzub/util/LinkedListElement;I)Lzub/util/LinkedListElement;",
           linkedListGetPrev)
Var* linkedListGetPrev(Var* result, Var* args) {
  result[0] = walk(args[0], int32_t(args[1]), LINK_PREV, true);
  return result;
}

ZUB_NATIVE("zub/util/LinkedListElement", "countInRange",
           "(Lzub/util/LinkedListElement;Lzub/util/LinkedListElement;)I", linkedListCountInRange)
Var* linkedListCountInRange(Var* result, Var* args) {
  // Counts the elements from `from` up to and including `to` along next links, or to the end of
  // the chain when `to` is never met. Example on A, B, C: (A, B) gives 2 and (A, null) gives 3.
  ObjHandle from = args[0], to = args[1];
  result[0] = 0;
  if (from == 0) {
    // The walk would start at `to` and stop there at once.
    result[0] = to != 0 ? 1 : 0;
    return result;
  }
  uint64_t n = 0;
  for (ObjHandle cur = from; cur != 0; cur = link(cur, LINK_NEXT)) {
    n++;
    // A cycle that misses `to` stops after walkLimit() + 1 elements.
    if (cur == to || n > walkLimit()) break;
  }
  result[0] = uint32_t(n > INT32_MAX ? INT32_MAX : n);
  return result;
}

// ---- IntArray ----

ZUB_NATIVE("zub/util/IntArray", "nativeIndexOf", "(I)I", intArrayNativeIndexOf)
Var* intArrayNativeIndexOf(Var* result, Var* args) {
  // args[0] is the IntArray itself: word 1 holds its int[] and word 2 its used length. The result
  // is the first index of args[1] among the used elements, or -1.
  result[0] = uint32_t(-1);
  uint32_t* o = handleToPointer(args[0]);
  uint32_t* data = langArray(o[1], TYPE_INT);
  int32_t length = int32_t(o[2]);
  if (!data) return result;
  // The search stays inside the data array whatever `length` claims.
  if (length > arrayLength(data)) length = arrayLength(data);
  const int32_t* d = langInts(data);
  for (int32_t i = 0; i < length; i++)
    if (d[i] == int32_t(args[1])) {
      result[0] = uint32_t(i);
      return result;
    }
  return result;
}

// ---- DataParser ----

static inline bool isParserSpace(char16_t c) { return (c >= 9 && c <= 13) || (c >= 28 && c <= 32); }

// The element of an Object[] at i when it is an instance of cls, else null
// with NullPointerException (null) or ClassCastException pending.
static ObjHandle destinationOf(ObjHandle dests, int32_t i, ClassRec* cls) {
  ObjHandle d = ObjHandle(langInts(handleToPointer(dests))[i]);
  if (d == 0 || !isHandle(d)) {
    langThrow("java/lang/NullPointerException");
    return 0;
  }
  uint32_t* o = handleToPointer(d);
  if (isArrayBlock(o) || !isAssignable(classOf(o), cls)) {
    langThrow("java/lang/ClassCastException");
    return 0;
  }
  return d;
}

// Each int of formats describes one field, in order. The low byte is the type and the bits from 8
// up are a fixed width, with 0 meaning a whitespace-delimited field. Bit 0, which is also the low
// bit of the type, marks a field that is consumed but not stored. Stored fields fill dests in
// order: type 2 into a Long, 4 into a Double, any other into a SubString.
ZUB_NATIVE("zub/util/DataParser", "nativeParse", "([Ljava/lang/Object;[I[CII)V", dataParserNativeParse)
Var* dataParserNativeParse(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle dests = args[0], formats = args[1], text = args[2];
  int32_t start = int32_t(args[3]), length = int32_t(args[4]);
  uint32_t* d = langArray(dests);
  uint32_t* s = langArray(formats, TYPE_INT);
  uint32_t* t = langArray(text, TYPE_CHAR);
  // dests must hold references; a primitive array also raises NullPointerException.
  if (!d || !s || !t || (d[1] != TYPE_OBJECT && d[1] != TYPE_ARRAY)) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (!langRangeOk(arrayLength(t), start, length)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  // Each class is loaded only when the one before it loaded, and parsing stops at the first
  // failure.
  ClassRec* longClass = loadClassOrThrow("zub/sys/Long");
  ClassRec* doubleClass = longClass ? loadClassOrThrow("zub/sys/Double") : nullptr;
  ClassRec* subClass = doubleClass ? loadClassOrThrow("zub/util/SubString") : nullptr;
  if (!subClass) return result;
  // The lenient readers of DataParser always use the plain characters.
  NumberChars plain;
  int32_t end = start + length, pos = start, nextDest = 0;
  int32_t formatCount = arrayLength(handleToPointer(formats));
  for (int32_t k = 0; k < formatCount; k++) {
    uint32_t format = uint32_t(langInts(handleToPointer(formats))[k]);
    int type = int(format & 0xFF);
    int32_t width = int32_t(format >> 8);
    bool skip = (format & 1) != 0;
    const char16_t* chars = langChars(handleToPointer(text));
    // No text left for the next field raises IndexOutOfBoundsException, even when that field would
    // be skipped.
    if (pos >= end) {
      throwByName("java/lang/IndexOutOfBoundsException", "Cannot read element.");
      return result;
    }
    int32_t fieldStart, fieldLength;
    if (width > 0) {
      // A fixed-width field must end at or before end: pos 8, width 4 and end 10 raises. The sum
      // is taken in 64 bits so it cannot wrap.
      if (int64_t(pos) + width > end) {
        throwByName("java/lang/IndexOutOfBoundsException", "Cannot read element.");
        return result;
      }
      fieldStart = pos;
      fieldLength = width;
      pos += width;
    } else {
      while (pos < end && isParserSpace(chars[pos])) pos++;
      if (pos >= end) {
        throwByName("java/lang/IndexOutOfBoundsException", "Cannot read element.");
        return result;
      }
      fieldStart = pos;
      char16_t quote = chars[pos];
      // Types 10 and 11 may be quoted: the field runs from the opening quote to the next identical
      // quote, both quotes included, or to the end when the quote is unclosed. Example: 'a b' 3
      // gives the five-character field 'a b'.
      if ((type == 10 || type == 11) && (quote == u'\'' || quote == u'"')) {
        pos++;
        while (pos < end && chars[pos] != quote) pos++;
        if (pos < end) pos++;  // the closing quote belongs to the field
      } else {
        while (pos < end && !isParserSpace(chars[pos])) pos++;
      }
      fieldLength = pos - fieldStart;
    }
    if (skip) continue;
    // More stored fields than destinations raises ArrayIndexOutOfBoundsException; skipped fields
    // take no destination.
    if (nextDest >= arrayLength(handleToPointer(dests))) {
      langThrow("java/lang/ArrayIndexOutOfBoundsException");
      return result;
    }
    int32_t destIndex = nextDest++;
    if (type == 2) {
      ObjHandle l = destinationOf(dests, destIndex, longClass);
      if (!l) return result;
      // The 64-bit value goes low word into word 1 and high word into word 2.
      uint64_t v = uint64_t(lenientParseLong(chars + fieldStart, fieldLength));
      handleToPointer(l)[1] = uint32_t(v);
      handleToPointer(l)[2] = uint32_t(v >> 32);
    } else if (type == 4) {
      ObjHandle dbl = destinationOf(dests, destIndex, doubleClass);
      if (!dbl) return result;
      double v = lenientParseDouble(chars + fieldStart, fieldLength, plain);
      uint32_t* o = handleToPointer(dbl);
      langDoubleToWords(v, &o[1], &o[2]);
    } else {
      ObjHandle sub = destinationOf(dests, destIndex, subClass);
      if (!sub) return result;
      uint32_t* o = handleToPointer(sub);
      // The SubString shares the text array: word 1 gets the handle, word 2 the absolute start and
      // word 3 the length; nothing is copied.
      o[1] = text;
      o[2] = uint32_t(fieldStart);
      o[3] = uint32_t(fieldLength);
    }
  }
  return result;
}
