// The fatal-error record and the "Program Error" report. The first recorded
// error wins; its context (class and method running, the class concerned, a
// detail text) is kept with it for the report.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct ClassRec;

// Records a fatal error unless one is already recorded. cls (optional) names
// the class concerned; a and b (optional, with lengths) form the detail text.
void recordVmError(uint16_t code, const ClassRec* cls, const char* a, int aLength, const char* b,
                   int bLength);
// Clears the record (start-up takes the error and clears it).
void clearVmError();
// The text of a fatal-error code ("" for unknown codes).
const char* vmErrorText(uint16_t code);
// The "Program Error" text for a code from the current record, at most 255
// characters; javaNames writes the class names with '.' for '/'.
WString programErrorText(uint16_t code, bool javaNames = false);
// Shows the "Program Error" dialog and leaves through exitVm; never returns.
[[noreturn]] void showProgramError(PlatHandle owner, uint16_t code);

// Where the running method is, for the error context: filled by the
// execution engine once it runs (class name, method name + descriptor).
typedef bool (*RunningMethodFn)(const char** cls, int* clsLength, const char** name, int* nameLength,
                                const char** desc, int* descLength);
extern RunningMethodFn runningMethodForErrors;
// The name of a class for the error context: filled by class loading.
typedef bool (*ClassNameFn)(const ClassRec* cls, const char** name, int* length);
extern ClassNameFn classNameForErrors;
