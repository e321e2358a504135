// How natives that call back into bytecode (stream sources, comparators,
// math functions) reach the interpreter: one caller over runMethod,
// installed for each of them at start-up.
#include "vm/classes/class_lookup.h"
#include "vm/exec/frames.h"
#include "vm/natives/io/stream_source.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/startup/subsystems.h"

namespace {

// Runs a method to completion; a two-slot result's high word comes from
// secondResultWord. False when it ended with an exception pending.
bool callBytecode(MethodRec* method, const Var* args, int argSlots, Var* result) {
  Var first = 0;
  bool ok = runMethod(methodOwner(method), method, args, argSlots, &first, nullptr);
  if (result) {
    result[0] = first;
    if (shapeReturnWords(methodShape(method)) == 2) result[1] = interp.secondResultWord;
  }
  return ok && !interp.pendingException;
}

bool callStreamMethod(MethodRec* m, const uint32_t* args, int argCount, Var* resultOut) {
  return callBytecode(m, args, argCount, resultOut);
}

}  // namespace

void wireNativeCallers() {
  nativeBytecodeCaller = callBytecode;
  streamSourceSetCaller(callStreamMethod);
}
