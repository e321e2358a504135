// Raising exceptions from native code and the interpreter: by class name
// (no constructor runs) or by exception code; fatal codes go to the
// fatal-error record.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Creates an exception of the named class with the message (one character
// per byte; null: none) and makes it pending. Returns it, or 0 when it could
// not be created (another exception is then pending instead).
ObjHandle throwByName(const char* className, const char* message, int messageLength = -1);
// 16/17: NullPointerException, 18: ArrayIndexOutOfBoundsException,
// 28: StringIndexOutOfBoundsException, 19: ArithmeticException "/ by zero";
// any other code is a fatal error.
void throwByCode(int code);
// Whether an exception is pending.
bool exceptionPending();
// Clears the pending exception.
void clearPendingException();
