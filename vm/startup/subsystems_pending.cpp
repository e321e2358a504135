// Answers for subsystems that are not part of the build yet. Each answer is
// the way a missing piece fails: nothing runs, there are no files
// to delete or sockets.
#include "vm/startup/subsystems.h"

bool socketsStarted() { return false; }
int socketsCloseAll() { return 0; }
void socketsRelease() {}

PlatResult applicationWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return platDefWindowProc(window, msg, wParam, lParam);
}
