// Natives of zub/sys/Coroutine: creating a coroutine's scheduler entry,
// sleeping and joining (which make the interpreter suspend the coroutine
// when the native returns; the scheduler stores the real result when it
// resumes it), waking, and the current coroutine and count.
#include "vm/classes/class_lookup.h"
#include "vm/coroutines/coroutine_fields.h"
#include "vm/coroutines/sched_clock.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"

namespace {

// The coroutine that may suspend in this native: the current one, when the
// native was called from bytecode with a frame of its own. Only then does
// the slot below the caller's operand-stack top receive the native's result
// when the coroutine resumes; called any other way (through reflection, for
// instance) the slot holds something else, so the call is refused.
CoroutineRec* suspendableCoroutine(NativeFunc self) {
  CoroutineRec* co = interp.currentCoroutine;
  if (!co) return nullptr;
  MethodRec* m = execInnermostMethod();
  return m && methodNative(m) == reinterpret_cast<void*>(self) ? co : nullptr;
}

}  // namespace

ZUB_NATIVE("zub/sys/Coroutine", "_nativeCreate", "(I)V", coroutineNativeCreate)
Var* coroutineNativeCreate(Var* result, Var* args) {
  *result = 0;
  int32_t bytes = int32_t(args[1]);
  scheduleEntry(args[0], 0, SCHED_COROUTINE, 0, 0, bytes > 0 ? uint32_t(bytes) : 0);
  return result;
}

ZUB_NATIVE("zub/sys/Coroutine", "sleep", "(I)I", coroutineSleep)
Var* coroutineSleep(Var* result, Var* args) {
  *result = 0;
  CoroutineRec* co = suspendableCoroutine(coroutineSleep);
  if (!co) {
    throwByName("java/lang/RuntimeException", "Coroutine.sleep() can only be called from within a running Coroutine");
    return result;
  }
  co->joining = 0;
  co->waitRequest = int32_t(args[0]);
  if (co->object) handleToPointer(co->object)[COROUTINE_LAST_YIELD] = schedClockNow();
  interp.yieldRequested = true;
  return result;
}

ZUB_NATIVE("zub/sys/Coroutine", "join", "(Lzub/sys/Coroutine;I)I", coroutineJoin)
Var* coroutineJoin(Var* result, Var* args) {
  *result = 1;
  CoroutineRec* co = suspendableCoroutine(coroutineJoin);
  ObjHandle other = args[0];
  if (!co) {
    throwByName("java/lang/RuntimeException", "Coroutine.join() can only be called from within a running Coroutine");
    return result;
  }
  if (other && other == co->object) {
    throwByName("java/lang/RuntimeException", "a Coroutine cannot join itself");
    return result;
  }
  if (!other) {
    throwByName("java/lang/NullPointerException", nullptr);
    return result;
  }
  if (!schedCoroutineOf(other)) return result;  // not running: nothing to wait for
  co->joining = other;
  co->waitRequest = int32_t(args[1]);
  interp.yieldRequested = true;
  return result;
}

ZUB_NATIVE("zub/sys/Coroutine", "wakeup", "()V", coroutineWakeup)
Var* coroutineWakeup(Var* result, Var* args) {
  *result = 0;
  if (!args[0]) {
    throwByName("java/lang/NullPointerException", nullptr);
    return result;
  }
  wakeCoroutine(args[0], false);
  return result;
}

ZUB_NATIVE("zub/sys/Coroutine", "interrupt", "()V", coroutineInterrupt)
Var* coroutineInterrupt(Var* result, Var* args) {
  *result = 0;
  if (!args[0]) {
    throwByName("java/lang/NullPointerException", nullptr);
    return result;
  }
  wakeCoroutine(args[0], true);
  return result;
}

ZUB_NATIVE("zub/sys/Coroutine", "getCurrent", "()Lzub/sys/Coroutine;", coroutineGetCurrent)
Var* coroutineGetCurrent(Var* result, Var*) {
  CoroutineRec* co = interp.currentCoroutine;
  *result = co ? co->object : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Coroutine", "count", "()I", coroutineCount)
Var* coroutineCount(Var* result, Var*) {
  *result = uint32_t(schedCoroutineCount());
  return result;
}
