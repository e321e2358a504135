// Constant-pool access: constants, member references, the resolution cache
// of class-file constant pools and the string-constant cache.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/memory.h"
#include "vm/classes/class_model.h"

// The 32-bit value of an Integer, Float or String constant (a String gives
// the handle of its cached java/lang/String) or, in the class-file form, of
// a Class constant (the handle of its java/lang/Class; the pooled form has
// none, the pool writer leaves such classes out); 0 for anything else.
uint32_t constantValue(ClassRec* cls, uint32_t index);
// The two words of a Long or Double constant, low word first; false (and
// zeros) when the entry is not one.
bool wideConstant(ClassRec* cls, uint32_t index, uint32_t words[2]);

// A pooled Class entry is a bare pool index: it cannot name an array type,
// and ldc cannot tell it from a string index. The pool writer therefore
// lists, in a class attribute of this name, every Class entry that ldc
// pushes (a class literal) or that names an array type: BE u16 count, then
// per entry its BE u16 constant-pool index and the BE u16 pool string index
// of its class name or array descriptor. The list of a pooled class, or
// null when it has none or the list does not fit its attribute.
constexpr const char* kClassNamesAttribute = "ClassNames";
const uint8_t* pooledClassNames(const ClassRec* cls);
// The name a pooled class's list gives for a constant-pool index, or null
// when the index is not listed.
const uint8_t* pooledClassName(const ClassRec* cls, uint32_t index, uint32_t* length);

// Name and descriptor of a member reference (field, method or interface
// method in the class-file form; interface method in the pooled form), of a
// Dynamic or InvokeDynamic entry, or of a name-and-type entry. False when the entry is not one.
bool memberNameAndType(const ClassRec* cls, uint32_t index, const uint8_t** name, uint32_t* nameLength,
                       const uint8_t** desc, uint32_t* descLength);
// The class constant-pool index a member reference names (class-file form),
// or 0.
uint16_t memberClassIndex(const ClassRec* cls, uint32_t index);
// The field a field reference of cls names (cached), or null with
// java/lang/NoSuchFieldError (or the resolution's exception) pending.
FieldRec* resolveFieldRef(ClassRec* cls, uint32_t index, ClassRec** declaring);
// Storage of a static field of either form.
uint32_t* fieldStaticStorage(const FieldRec* f);
// A pooled method reference: the class entry index and the method's position
// in that class's method index space. False when the entry is malformed.
bool pooledMethodRef(const ClassRec* cls, uint32_t index, uint16_t* classIndex, uint16_t* methodIndex);

// Resolution-cache words of class-file constant pools.
inline int32_t cacheWord(const ClassRec* cls, uint32_t index) {
  int32_t w;
  std::memcpy(&w, static_cast<const int32_t*>(cls->cpTable) + (index - 1), 4);
  return w;
}
inline void setCacheWord(ClassRec* cls, uint32_t index, int32_t word) {
  std::memcpy(static_cast<int32_t*>(cls->cpTable) + (index - 1), &word, 4);
}
inline bool cacheWordResolved(int32_t w) { return w < 0; }
// Encodes a resolved class or field address (even, below 4 GiB).
inline int32_t cacheEncodeAddress(const void* p) { return int32_t((platAddressWord(p) >> 1) | 0x80000000u); }
inline void* cacheDecodeAddress(int32_t w) { return platWordAddress(uint32_t(w) << 1); }
// The resolved cache word of a class-file entry, or 0 for a pooled class, an
// index outside the pool or an entry not resolved yet (the interpreter's
// fast path before the full resolution).
inline int32_t resolvedCacheWord(const ClassRec* cls, uint32_t index) {
  if (isPooled(cls) || index == 0 || index >= cls->cpCount) return 0;
  const int32_t w = cacheWord(cls, index);
  return cacheWordResolved(w) ? w : 0;
}
// Encodes a resolved method reference; false when the index does not fit.
bool cacheEncodeMethod(uint16_t classIndex, uint32_t methodIndex, int32_t* w);
inline uint16_t cacheMethodClassIndex(int32_t w) { return uint16_t(uint32_t(w) & 0xFFFF); }
inline uint32_t cacheMethodIndex(int32_t w) { return (uint32_t(w) >> 16) & 0x7FFF; }

// The string-constant cache: one entry per (class, index), each holding the
// interned String of its text, so equal literals of all classes are one object.
ObjHandle cachedString(ClassRec* cls, uint32_t index, const uint8_t* bytes, uint32_t length);
// The interned String of a text (modified UTF-8): the one already kept, else
// `candidate` is kept for it (0: only look).
ObjHandle internedString(const uint8_t* bytes, uint32_t length, ObjHandle candidate);
// Calls fn for every cached string handle (garbage-collection roots).
void forEachCachedString(void (*fn)(ObjHandle* handle, void* arg), void* arg);
// Drops the cached strings of one class.
void dropCachedStrings(const ClassRec* cls);
// Drops the cache (tests).
void resetStringCache();
