// The one-time check of a method's bytecode before it first runs: every
// instruction, operand, jump target, local index, constant-pool reference
// and operand-stack depth must stay inside what the method declares, so
// malformed bytecode can never read or write outside its own frame.
#pragma once
#include "vm/classes/class_model.h"

// Checks a method once (remembered in its record). False with
// java/lang/VerifyError pending ("<class>.<method> - <what>").
bool verifyMethod(MethodRec* m, ClassRec* cls);
// The check itself, without remembering (tests).
bool verifyCode(MethodRec* m, ClassRec* cls, char* why, uint32_t whySize);
