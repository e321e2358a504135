// The one-time check of a method's bytecode before it first runs: every
// instruction, operand, jump target, local index, constant-pool reference
// and operand-stack depth must stay inside what the method declares, and
// the type checker (vm/classes/verify_flow.h) proves that every
// instruction gets operands of its kinds, so malformed or ill-typed
// bytecode can never read or write outside its own frame or use an int as
// a reference.
#pragma once
#include "vm/classes/class_model.h"

// Checks every method of a class the first time one of them runs
// (remembered in the class's flags). False with java/lang/VerifyError
// pending ("<class>.<method> - <what>").
bool verifyClassMethods(ClassRec* cls);
// Called before every entry into bytecode, so the checked case is inline.
inline bool verifyMethod(MethodRec*, ClassRec* cls) {
  if (!cls || (cls->classFlags & CLASSFLAG_VERIFIED) || isPooled(cls)) return true;
  return verifyClassMethods(cls);
}
// The structural check itself, without remembering (tests).
bool verifyCode(MethodRec* m, ClassRec* cls, char* why, uint32_t whySize);
// The structural check and then the type check of one method (tests).
bool verifyMethodTypes(MethodRec* m, ClassRec* cls, char* why, uint32_t whySize);
