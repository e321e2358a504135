// The process's standard streams and the wall clock, for command-line
// programs: writing to standard output or error, reading standard input.
#pragma once
#include "platform/types.h"

// Writes up to n bytes to descriptor 1 or 2 (interrupted writes retried);
// the count written, or -1 for another descriptor or an error. A closed
// pipe gives -1, never a signal.
int64_t platConsoleWrite(int fd, const void* bytes, size_t n);
// Reads up to n bytes of standard input: the count, 0 at its end, -1 on error.
int64_t platConsoleRead(void* bytes, size_t n);
// Milliseconds since 1970-01-01 00:00 UTC.
int64_t platWallClockMillis();
