// Start-up and shutdown of the VM (filled in step by step).
#include "vm/startup/zubmain.h"

int startupZubMain(PlatModule, PlatModule, const char16_t*, int, PlatModule, PlatModule) { return 0; }
