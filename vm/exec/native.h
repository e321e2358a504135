// Built-in natives: the calling convention and how a native declares itself
// for the native table.
//
// A native receives a pointer to its result slot and a pointer to its first
// argument slot (for an instance method args[0] is `this`; long and double
// arguments take two slots, low word first) and returns the result pointer.
// A void native stores 0; a long/double native stores the low word in
// *result and the high word in interp.secondResultWord. A native that raises
// an exception (throwByName / throwByCode) returns at once.
//
// Every built-in native is declared once, in the file that implements it, by
//   ZUB_NATIVE("java/lang/Object", "hashCode", "()I", objectHashCode)
// followed by its definition `Var* objectHashCode(Var* result, Var* args)`.
// The build scans vm/natives/ and vm/ for these lines and generates the
// sorted native table from them.
#pragma once
#include "vm/exec/interp_state.h"

typedef Var* (*NativeFunc)(Var* result, Var* args);

// The aastore check: whether the non-null object `value` may be stored into
// the reference array at `arr`. May load classes (so it may allocate and
// leave an exception pending): re-fetch array addresses afterwards.
bool arrayStoreAllowed(uint32_t* arr, ObjHandle value);

#define ZUB_NATIVE(className, methodName, descriptor, function) Var* function(Var* result, Var* args);

// Helpers for natives: a long/double result and argument.
inline Var* nativeReturnLong(Var* result, int64_t v) {
  result[0] = uint32_t(uint64_t(v));
  interp.secondResultWord = uint32_t(uint64_t(v) >> 32);
  return result;
}
inline int64_t nativeLongArg(const Var* args, int i) {
  return int64_t(uint64_t(args[i]) | (uint64_t(args[i + 1]) << 32));
}
