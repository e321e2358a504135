// Answers for subsystems that are not part of the build yet. Each answer is
// the way a missing piece fails: application windows get the default
// behaviour besides the scheduler's messages.
#include "vm/startup/subsystems.h"

#include "vm/coroutines/scheduler.h"

PlatResult applicationWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (schedHandleMessage(window, msg, wParam, lParam)) return 0;
  return platDefWindowProc(window, msg, wParam, lParam);
}
