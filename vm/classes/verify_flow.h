// The type checker of class-file methods: a data-flow pass over the types
// of locals and operand stack (see verify_types.h) that proves every
// instruction gets operands of the kinds it needs. It runs after the
// structural check of the code (instruction boundaries, jump targets, local
// indexes, constant kinds and stack depths), so it relies on those.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"
#include "vm/classes/verify_types.h"

// Checks one method with code of a class-file class. False with "<what> at
// <offset>" in `why` when the code is not type-safe.
bool typeCheckMethod(ClassRec* cls, MethodRec* m, VerifyNames& names, char* why, uint32_t whySize);
