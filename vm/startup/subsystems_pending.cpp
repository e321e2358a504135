// Answers for subsystems that are not part of the build yet. Each answer is
// the way a missing piece fails: there are no sockets.
#include "vm/startup/subsystems.h"


bool socketsStarted() { return false; }
int socketsCloseAll() { return 0; }
void socketsRelease() {}
