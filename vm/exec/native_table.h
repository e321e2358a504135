// The built-in native table and the class-hook table. The native table is
// generated at build time (tools/nativegen) from the ZUB_NATIVE lines of
// the VM's sources: rows sorted by native key, each with the full class,
// name and descriptor so that a key hit can be confirmed (different names
// can share a key).
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"
#include "vm/exec/native.h"

struct NativeRow {
  uint32_t key;        // NativeKey
  NativeFunc function;
  const char* cls;     // "java/lang/Throwable"
  const char* name;    // "fillInStackTrace"
  const char* desc;    // "(I)V"
};
extern const NativeRow builtinNatives[];
extern const uint32_t builtinNativeCount;

// (NameHash(class) & 0xFFFF) << 16 | (NameHash(name) + NameHash(descriptor)) & 0xFFFF.
uint32_t nativeKey(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                   const uint8_t* desc, uint32_t descLength);
// The row of a key in a sorted table of `rows` rows (binary search), or -1.
int32_t findNativeRow(const NativeRow* table, uint32_t rows, uint32_t key);
// The built-in native of class.name+descriptor, or null: the key is searched
// and a hit is confirmed by comparing the three texts in full.
NativeFunc findBuiltinNative(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                             const uint8_t* desc, uint32_t descLength);

// A row of the class-hook table.
struct ClassHook {
  const char* name;        // class name; null ends the table
  ClassHookFn destroy;     // destroy function, or null
  uint16_t extraWords;     // extra native words in every instance
};
extern const ClassHook classHooks[];
// The hook row of a class name (sixth character compared first); false when none.
bool findClassHook(const uint8_t* name, uint32_t length, ClassHookFn* hook, uint16_t* extraWords);
// The first extra native word of an instance of a class hooked as `hooked`
// (located from the hooked class's instance size, so subclasses with
// fields of their own find the same words): word index, or 0 when the class
// has no extra words.
uint32_t firstExtraWord(const ClassRec* hooked);
