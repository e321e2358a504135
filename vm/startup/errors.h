// The fatal-error record: the first unrecoverable condition of the run, with
// the class, method and detail texts the "Program Error" dialog shows.
#pragma once
#include <cstdint>

struct ClassRec;

// Records fatal error `code` unless one is already recorded (the first wins).
// cls (optional) names the class concerned; a and b (optional, with their
// lengths) make up the detail text.
void recordVmError(uint16_t code, const ClassRec* cls, const char* a, int aLen, const char* b, int bLen);
