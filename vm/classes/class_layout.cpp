// Call shapes of method descriptors and the virtual method table build.
#include "vm/classes/class_layout.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "vm/classes/class_lookup.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"

// Skips a class name "L...;" starting at i; returns the index after ';' or
// len when there is none.
static uint32_t skipClassName(const uint8_t* d, uint32_t len, uint32_t i) {
  while (i < len && d[i] != ';') i++;
  // Returns len + 1, one past the end, when no ';' exists. Callers detect this with i > len.
  return i < len ? i + 1 : len + 1;
}

ShapeResult parseDescriptorShape(const uint8_t* d, uint32_t len, int* argWords, uint16_t* wideMask) {
  *argWords = 0;
  *wideMask = 0;
  // Only the argument list is parsed, and the return type after ')' is never examined. Example:
  // "(IJ[Ljava/lang/String;D)V" gives words 1+2+1+2 = 6 and mask 0x0A, with bits 1 and 3 for J and
  // D.
  if (len == 0 || d[0] != '(') return SHAPE_INVALID;
  int words = 0, position = 0;
  uint16_t mask = 0;
  uint32_t i = 1;
  for (;;) {
    if (i >= len) return SHAPE_INVALID;  // no ')'
    uint8_t c = d[i];
    if (c == ')') break;
    switch (c) {
      case 'J':
      case 'D':
        words += 2;
        // Only the first 16 parameters can set a wide bit. Later long or double parameters still
        // count two words.
        if (position < 16) mask |= uint16_t(1u << position);
        i++;
        break;
      case 'L':
        i = skipClassName(d, len, i + 1);
        if (i > len) return SHAPE_INVALID;
        words += 1;
        break;
      // Any array, of primitives or objects and of any depth, is one reference word. A lone "[" at
      // the end is invalid.
      case '[':
        while (i < len && d[i] == '[') i++;
        if (i >= len) return SHAPE_INVALID;
        if (d[i] == 'L') {
          i = skipClassName(d, len, i + 1);
          if (i > len) return SHAPE_INVALID;
        } else {
          i++;
        }
        words += 1;
        break;
      case 'B': case 'C': case 'F': case 'I': case 'S': case 'Z':
        words += 1;
        i++;
        break;
      default:
        return SHAPE_INVALID;
    }
    position++;
  }
  // The size limit is checked only after the whole list parsed, so a malformed descriptor reports
  // SHAPE_INVALID even if it is large.
  if (words > MAX_ARG_WORDS) return SHAPE_TOO_LARGE;
  *argWords = words;
  *wideMask = mask;
  return SHAPE_OK;
}

uint16_t methodShapeWord(const uint8_t* name, uint32_t nameLength, const uint8_t* desc, uint32_t descLength,
                         int argWords) {
  // Layout: bits 8–11 hold the low four bits of argWords, bits 12–13 hold the result words, and
  // SHAPE_INITIALIZER marks names of three or more bytes starting "<i" or "<c".
  uint16_t shape = uint16_t((argWords & 0xF) << 8);
  if (nameLength > 2 && name[0] == '<' && (name[1] == 'i' || name[1] == 'c')) shape |= SHAPE_INITIALIZER;
  uint8_t last = descLength ? desc[descLength - 1] : 'V';
  // Classifies by the descriptor's last byte: 'D'/'J' → 2, 'V' → 0, anything else (e.g. ';' of an
  // object result) → 1. An empty descriptor counts as void.
  int result = (last == 'D' || last == 'J') ? 2 : last == 'V' ? 0 : 1;
  return uint16_t(shape | (result << 12));
}

static uint32_t methodKey(const ClassRec* owner, const MethodRec* m) {
  uint32_t n, d;
  const uint8_t* name = cpUtf8(owner, methodNameIndex(m), &n);
  const uint8_t* desc = cpUtf8(owner, methodDescIndex(m), &d);
  // Gives a bucket 0–126 for the 127-slot index in buildVirtualTable. Different signatures can
  // share a bucket.
  return (nameHash(name, n) + nameHash(desc, d)) % 127;
}

static bool sameSignature(const ClassRec* a, const MethodRec* ma, const ClassRec* b, const MethodRec* mb) {
  uint32_t an, bn, ad, bd;
  const uint8_t* aName = cpUtf8(a, methodNameIndex(ma), &an);
  const uint8_t* bName = cpUtf8(b, methodNameIndex(mb), &bn);
  if (an != bn || std::memcmp(aName, bName, an) != 0) return false;
  const uint8_t* aDesc = cpUtf8(a, methodDescIndex(ma), &ad);
  const uint8_t* bDesc = cpUtf8(b, methodDescIndex(mb), &bd);
  return ad == bd && std::memcmp(aDesc, bDesc, ad) == 0;
}

bool buildVirtualTable(ClassRec* cls) {
  auto* methods = static_cast<MethodRec*>(cls->methods);
  // 1. Private methods and initialisers go to the back.
  uint32_t end = cls->methodCount;
  for (uint32_t i = 0; i < end;) {
    // Swapping with the end does not keep source order. The swapped-in method is examined at the
    // same i before moving on.
    if ((methods[i].flags & ACC_PRIVATE) || (methods[i].shape & SHAPE_INITIALIZER)) {
      end--;
      std::swap(methods[i], methods[end]);
    } else {
      i++;
    }
  }
  // Methods [0, provisional) are the overridable ones. The rest are private methods and
  // initialisers.
  const uint32_t provisional = end;
  cls->vtableLength = 0;
  cls->vtable = nullptr;
  cls->newVirtualCount = uint16_t(provisional);
  // The root class keeps no table. All its overridable methods are new virtual methods at own
  // positions.
  if (cls->depth == 0) return true;  // java/lang/Object

  // 3. The table grows by the superclass's new virtual methods.
  const ClassRec* s = cls->superChain[cls->depth - 1];
  // Inherited positions are the superclass's whole table plus its new virtual methods, which now
  // become table entries.
  uint32_t v = uint32_t(s->vtableLength) + s->newVirtualCount;
  if (v + cls->methodCount >= MAX_METHOD_POSITIONS + 1) {
    uint32_t n;
    const uint8_t* name = className(cls, &n);
    char msg[256];
    std::snprintf(msg, sizeof msg, "%.*s- class too large for this VM", int(n < 200 ? n : 200), name);
    classThrow("java/lang/LinkageError", msg);
    return false;
  }
  // 4. Copy the superclass's table and append its new virtual methods.
  bool withLoader = !isPooled(cls) && cls->loader;
  // A class with a loader gets its table from that loader's memory. Pooled and loaderless classes
  // use general class memory.
  auto* table = static_cast<uint16_t*>(classAllocFor(withLoader, 2 * v));
  if (!table) return false;
  for (uint32_t i = 0; i < s->vtableLength; i++) table[i] = vtableEntry(s, i);
  for (uint32_t n = 0; n < s->newVirtualCount; n++)
    table[s->vtableLength + n] = uint16_t((n << 6) | (cls->depth - 1));
  cls->vtable = table;
  cls->vtableLength = uint16_t(v);

  // 5. Index the inherited positions by name and descriptor.
  uint16_t index[127] = {};
  for (uint32_t i = 0; i < v; i++) {
    ClassRec* owner;
    MethodRec* m = methodAt(cls, i, &owner);
    // On a bucket collision the later position overwrites the earlier. The signature check below
    // catches this and falls back to a full search.
    if (m) index[methodKey(owner, m)] = uint16_t(i + 1);
  }
  // 6. Own methods that override an inherited position take it over and
  // move behind the new ones.
  uint32_t moved = 0, c = 0;
  // An overriding method is swapped into the tail of [0, provisional), and c is not advanced so
  // the swapped-in method is examined next. The loop ends once checked plus moved methods cover
  // the region.
  while (c + moved < provisional) {
    MethodRec* own = &methods[c];
    uint16_t slot = index[methodKey(cls, own)];
    int match = -1;
    if (slot) {
      ClassRec* owner;
      MethodRec* m = methodAt(cls, slot - 1u, &owner);
      if (m && sameSignature(cls, own, owner, m)) {
        match = slot - 1;
      } else {
        uint32_t n, d;
        const uint8_t* name = cpUtf8(cls, own->nameIndex, &n);
        const uint8_t* desc = cpUtf8(cls, own->descIndex, &d);
        // FIND_VIRTUAL searches only the inherited positions, so a method whose bucket held
        // another signature still finds its slot. A descriptor ending in ')' would match by
        // arguments only.
        match = findMethod(cls, name, n, desc, d, FIND_VIRTUAL);
      }
    }
    if (match >= 0) {
      moved++;
      uint32_t to = provisional - moved;
      std::swap(methods[c], methods[to]);
      // The inherited slot now points at this class's own method, which is at its new index.
      table[match] = uint16_t((to << 6) | cls->depth);
    } else {
      c++;
    }
  }
  // Non-overriding methods stay first, in [0, newVirtualCount). Subclasses append exactly these to
  // their tables.
  cls->newVirtualCount = uint16_t(provisional - moved);
  return true;
}
