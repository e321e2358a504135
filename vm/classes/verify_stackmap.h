// Reading the StackMapTable of a class-file method (class files of version
// 50 and later) into the checker's frames, so that the method is type
// checked in one pass instead of having its frames inferred.
#pragma once
#include <cstdint>
#include <vector>

#include "vm/classes/class_model.h"
#include "vm/classes/verify_types.h"

// The frames the method's StackMapTable declares and their offsets, starting
// from the method's entry frame `entry`. 1 when the method has a table, 0
// when it has none (or its class file predates them), -1 with "<what> at
// <offset>" in `why` when the table is malformed.
int readStackMap(const ClassRec* cls, const MethodRec* m, VerifyNames& n, const VerifyFrame& entry,
                 std::vector<VerifyFrame>* frames, std::vector<uint32_t>* offsets, char* why, uint32_t whySize);
