// Natives of zub/sys/Vm that reach the scheduler: timers, system-queue
// callbacks, identifiers and the scheduler's parameters.
#include "vm/coroutines/scheduler.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/startup/vm_state.h"

namespace {
// Parameter numbers that setParameter acts on; any other number changes nothing and returns 0.
enum {
  PARAM_TIMER_TICK = 1,
  PARAM_MAX_TIMER_ENTRIES = 3,
  PARAM_SET_NO_WINDOWS = 4,
  PARAM_SET_ALWAYS_SHOW_SIP_BUTTON = 5,
  PARAM_SET_USE_SIP = 10,
};
}

// args[0] is the TimerProc, args[1] the interval in ms and args[2] nonzero for a repeating timer;
// the result is the timer's identifier, which cancelTimer takes, or 0 with an exception pending.
ZUB_NATIVE("zub/sys/Vm", "requestTick", "(Lzub/sys/TimerProc;IZ)I", vmRequestTick)
Var* vmRequestTick(Var* result, Var* args) {
  *result = scheduleEntry(args[0], int32_t(args[1]), args[2] ? SCHED_REPEATING_TIMER : SCHED_SINGLE_TIMER, 0, 0);
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "cancelTimer", "(I)V", vmCancelTimer)
Var* vmCancelTimer(Var* result, Var* args) {
  *result = 0;
  // An identifier of 0, or one that names a coroutine entry, frees nothing.
  schedCancelTimer(args[0]);
  return result;
}

// args[0] is the Window, args[1] the CallBack and args[2] its data; the identifier is reduced to 1
// when the entry was made and 0 when it was not.
ZUB_NATIVE("zub/sys/Vm", "callInSystemQueue", "(Lzub/ui/Window;Lzub/sys/CallBack;Ljava/lang/Object;)I",
           vmCallInSystemQueue)
Var* vmCallInSystemQueue(Var* result, Var* args) {
  *result = scheduleEntry(args[1], 0, SCHED_SYSTEM_QUEUE_CALL, args[2], args[0]) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "amInSystemQueue", "()Z", vmAmInSystemQueue)
Var* vmAmInSystemQueue(Var* result, Var*) {
  *result = startup.inSystemQueue ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "getNewId", "()I", vmGetNewId)
Var* vmGetNewId(Var* result, Var*) {
  *result = schedNewId();
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "setParameter", "(II)I", vmSetParameter)
Var* vmSetParameter(Var* result, Var* args) {
  int32_t value = int32_t(args[1]);
  *result = 0;
  switch (int32_t(args[0])) {
    // Returns the previous tick. The scheduler thread reads the tick once, as its first wait, when
    // it starts, so a change after that start has no effect on it.
    case PARAM_TIMER_TICK:
      *result = uint32_t(schedParams.tick);
      schedParams.tick = value;
      break;
    // A value of 0 becomes 1 and 100000 becomes 65536.
    case PARAM_MAX_TIMER_ENTRIES:
      // Only before the table exists; kept between 1 and 65536 entries.
      if (!schedTable.entries) schedParams.initialEntries = uint32_t(value < 1 ? 1 : value > 65536 ? 65536 : value);
      break;
    case PARAM_SET_NO_WINDOWS:
      // This flag and the next are only ever set here, so a value of 0 leaves an earlier setting
      // in place.
      if (value) startup.vmFlags |= VM_FLAG_NO_WINDOWS;
      break;
    case PARAM_SET_ALWAYS_SHOW_SIP_BUTTON:
      if (value) startup.vmFlags |= VM_FLAG_SIP_BUTTON_ALWAYS_SHOWN;
      break;
    case PARAM_SET_USE_SIP:
      schedParams.useSip = value != 0;
      break;
    default:
      break;
  }
  return result;
}
