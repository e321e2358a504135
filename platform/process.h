// Other programs started by the VM: started directly from a program path and
// an argument vector (never through a shell), waited for, polled, ended.
#pragma once
#include <utility>
#include <vector>

#include "platform/types.h"

// Starts the program at `path` (a VM path: '\' becomes '/'; no search along
// PATH) with argv[0] = the path as given followed by `args`. The child
// inherits the standard streams and the environment. 0 when the program
// cannot be started (missing, not executable, a zero character in a text).
PlatHandle platProcessStart(const WString& path, const std::vector<WString>& args);
// Blocks until the process ends and gives its exit code.
int32_t platProcessWait(PlatHandle process);
// True (with the exit code) when the process has ended; false while it runs
// or for an unknown handle. Exit codes are those Linux reports (0-255), a
// process ended by a signal gives 128 + the signal number, and one ended by
// platProcessTerminate gives the code asked for there.
bool platProcessExitCode(PlatHandle process, int32_t* code);
// Ends a running process (SIGKILL); it then reports `exitCode`.
bool platProcessTerminate(PlatHandle process, int32_t exitCode);
// Forgets the handle; a process still running is reaped when it ends.
void platProcessClose(PlatHandle process);

// ---- The VM's own environment ----

// The value of one environment variable; false when it is not set.
bool platEnvVariable(const WString& name, WString* value);
// Every environment variable of the process as (name, value) pairs.
std::vector<std::pair<WString, WString>> platEnvironment();
