// Helpers shared by the files of the execution engine (not used elsewhere):
// the 32-bit frame words naming methods and classes, conversions, array
// type tests and the stack room check.
#pragma once
#include <cstdint>
#include <string>

#include "vm/classes/class_model.h"
#include "vm/exec/frames.h"
#include "vm/exec/interp_state.h"

// A frame's method word: the record's arena address, or 1-6 for the six
// built-in array methods (whose records live outside the arena).
uint32_t methodWord(const MethodRec* m);
MethodRec* wordMethod(uint32_t w);
// A frame's class word: the record's address, 0 for the array methods.
uint32_t classWord(const ClassRec* c);
// True for one of the built-in array methods.
bool isArrayMethod(const MethodRec* m);

// Float/double to int/long as standard Java converts: NaN gives 0, values
// outside the range saturate.
int32_t floatToInt(double v);
int64_t floatToLong(double v);
// frem: a - (float)(int)(a / b) * b while the quotient fits an int, the exact
// remainder otherwise.
float floatRemainder(float a, float b);

// Whether an object is an array matching a descriptor that begins with "[".
bool arrayTypeMatches(const uint32_t* obj, const uint8_t* desc, uint32_t length);
// The descriptor of an array object ("[I", "[Ljava/lang/String;").
std::string arrayDescriptor(const uint32_t* arr);

// Grows the current coroutine's stack so that `need` more slots fit; false
// when it cannot.
bool growStack(uint32_t need);
// Makes room for `need` slots above the count of the current stack, growing
// a coroutine stack; false when it cannot. Checked on every call.
inline bool ensureRoom(uint32_t need) {
  VarStack* st = exec.stack;
  if (uint64_t(st->count) + need < st->capacity) return true;
  return growStack(need);
}
// The method's name as a C string (for messages).
void methodNameText(const MethodRec* m, ClassRec* owner, char* out, uint32_t size);
