// How a native calls a bytecode method (a comparator, a math function) and
// waits for it: through a caller the interpreter installs at start-up. The
// call runs as ordinary bytecode; an exception it raises is left pending.
#pragma once
#include "vm/exec/native.h"

// Runs `method` with the given argument slots (args[0] is the receiver for
// an instance method) and stores its result slots in result (may be null for
// a void method). Returns false when the call ended with an exception
// pending or could not be made.
typedef bool (*BytecodeCaller)(MethodRec* method, const Var* args, int argSlots, Var* result);

// The installed caller; null until the interpreter installs one, in which
// case natives that need it raise java/lang/InternalError.
extern BytecodeCaller nativeBytecodeCaller;

// Calls through nativeBytecodeCaller (raising InternalError when none is
// installed); returns false with an exception pending on failure.
bool nativeCallBytecode(MethodRec* method, const Var* args, int argSlots, Var* result);
