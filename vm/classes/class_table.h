// Names and the class tables: the name hash, the system and loader class
// tables, and reading names and Utf8 constants of a class in either form.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

constexpr int CLASS_TABLE_CHAINS = 255;

// Process-wide state of the loaded classes.
struct ClassSpace {
  ClassRec* systemTable[CLASS_TABLE_CHAINS];  // classes defined without a loader (and pooled ones)
  ClassRec* loaderTable[CLASS_TABLE_CHAINS];  // classes defined by a class loader
  uint32_t loadedCount;                       // classes whose definition completed
};
extern ClassSpace classSpace;

// The 32-bit name hash: "zub" counts as one unit worth 411, every other byte
// adds its signed value; result = count + 64 * sum.
uint32_t nameHash(const uint8_t* bytes, uint32_t length);
inline uint32_t nameHash(const char* s, uint32_t length) {
  return nameHash(reinterpret_cast<const uint8_t*>(s), length);
}
// True for names longer than 4 bytes that begin with "zub/" or "java/lang/".
bool isSystemName(const uint8_t* name, uint32_t length);

// Inserts a class at the head of its chain (system or loader table, by
// whether it has a loader) under the hash of `name`.
void addClass(ClassRec* cls, const uint8_t* name, uint32_t length);
// Unlinks a class from whichever chain holds it.
void removeClass(ClassRec* cls);
// The loaded class of that name: system table chain, then loader table chain.
ClassRec* findClassInTables(const uint8_t* name, uint32_t length);
inline ClassRec* findClassInTables(const char* name, uint32_t length) {
  return findClassInTables(reinterpret_cast<const uint8_t*>(name), length);
}
// Empties both tables (tests and the pool builder start from nothing).
void resetClassTables();

// String i of a string table; the empty string for an index or offsets out of range.
const uint8_t* stringTableGet(const StringTable* t, uint32_t index, uint32_t* length);
// A string table over bytes whose offset table starts at `base`; null when
// the first offset is malformed. Kept in class memory, one per distinct base.
const StringTable* makeStringTable(const uint8_t* base, uint32_t length);

// The bytes of a Utf8 constant (either form); empty for index 0, an index out
// of range or an entry that is not a Utf8 entry.
const uint8_t* cpUtf8(const ClassRec* cls, uint32_t index, uint32_t* length);
// True when entry `index` of a class-file constant pool is a Utf8 entry
// (plain or compact reference).
bool cpIsUtf8(const ClassRec* cls, uint32_t index);
// Tag byte of a class-file constant-pool entry that is not yet resolved; 0
// for index 0, out of range or a resolved entry.
uint8_t cpTag(const ClassRec* cls, uint32_t index);
// The class's own name.
const uint8_t* className(const ClassRec* cls, uint32_t* length);
// Equality of a byte string with a C string.
bool namesEqual(const uint8_t* a, uint32_t aLength, const char* b);
