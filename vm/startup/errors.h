// The fatal-error recorder: the first unrecoverable condition of a run is
// kept (code and context texts) for the "Program Error" report.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Records a fatal error unless one is already recorded (first error wins):
// the code, and errDetail = a followed by b, cut to 127 bytes. cls, when
// given, names the class concerned.
void recordVmError(uint16_t code, const ClassRec* cls, const char* a, int aLen, const char* b, int bLen);
