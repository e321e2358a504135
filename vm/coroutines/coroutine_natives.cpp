// Natives of zub/sys/Coroutine. Until the scheduler runs coroutines, all
// bytecode runs on the main stack, where there is no current coroutine.
#include "vm/exec/native.h"

ZUB_NATIVE("zub/sys/Coroutine", "getCurrent", "()Lzub/sys/Coroutine;", coroutineGetCurrent)
Var* coroutineGetCurrent(Var* result, Var*) {
  *result = 0;
  return result;
}
