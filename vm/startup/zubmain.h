// The one entry point of the VM library, called by the launcher.
#pragma once
#include "platform/types.h"

// Runs the VM on the calling thread (which becomes the window thread): parses
// the command line, starts the application, pumps messages until it quits and
// tears down. Returns (and ends the process with) the application's exit code;
// -1 when the command line cannot be copied.
int startupZubMain(PlatModule instance, PlatModule prevInstance, const char16_t* commandLine,
                   int showCommand, PlatModule launcherModule, PlatModule vmModule);

// The same with the program's arguments as separate texts (argc of them, each
// zero-terminated), the way the launcher receives them: they reach the
// program exactly as given, never joined and split again.
int startupZubMainArgs(PlatModule instance, PlatModule prevInstance, int argc, const char16_t* const* argv,
                       int showCommand, PlatModule launcherModule, PlatModule vmModule);

// Signature of the exported ZubMain, as the launcher looks it up.
typedef int (*ZubMainFn)(PlatModule instance, PlatModule prevInstance, const char16_t* commandLine,
                         int showCommand, PlatModule launcherModule, PlatModule vmModule);

// Signature of the exported ZubMainArgs.
typedef int (*ZubMainArgsFn)(PlatModule instance, PlatModule prevInstance, int argc, const char16_t* const* argv,
                             int showCommand, PlatModule launcherModule, PlatModule vmModule);

// Keeps the time stamps of the first and the latest message retrieved.
void recordMessageTime(uint32_t time);
// How deeply window messages are being handled right now (0: none).
int windowProcNesting();
// The procedure registered with the application's window class (a class
// registered later as a copy of it uses the same).
#include "platform/window.h"
PlatWindowProc startupWindowProc();
