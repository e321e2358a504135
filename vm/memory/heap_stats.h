// What the memory natives of zub/sys/Vm report, as plain functions (the
// native table binds them).
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// getUsedMemory(Z)I: heapUsed + 12 * entryCount, after a full collection
// when asked.
int32_t getUsedMemory(bool collectFirst);
// countObjects(Z)I: occupied table slots, after a full collection when asked.
int32_t countObjects(bool collectFirst);
// getReferencedObjects()[Ljava/lang/Object;: collects, then a new Object[]
// of every live object in address order (the array itself excluded); 0 when
// memory runs out.
ObjHandle getReferencedObjects();
