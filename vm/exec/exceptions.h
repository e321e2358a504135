// Raising exceptions from native code and the interpreter: by class name
// (no constructor runs) or by exception code; fatal codes go to the
// fatal-error record.
#pragma once
#include <cstdint>
#include <string>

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

// Records the current stack, leaving out `skip` innermost frames, in word 2
// of the throwable (null: nothing happens). The text ("\n\tat
// class.method(File:line)" per frame, innermost first, "/" shown as ".") is
// made when first read through throwableTraceText; until then word 2 holds
// the frames.
void fillInStackTrace(ObjHandle throwable, int skip);
// The stack-trace text of a throwable as a String (made from the recorded
// frames on first use and kept in word 2), or 0 when none was recorded.
ObjHandle throwableTraceText(ObjHandle throwable);
// The text fillInStackTrace would store (tests and the error report).
std::string stackTraceText(int skip);
// Object memory's hook: every new throwable gets the current trace.
void recordStackTrace(ObjHandle throwable);
// The uncaught-exception report: clears the pending exception and asks
// whether to go on ("Exception Occured", Yes/No); true = continue. A note
// (optional) adds a line after the message. On a headless display the text
// names the class in Java form and asks nothing: the answer is to stop.
bool reportUncaught(const char* note = nullptr);
