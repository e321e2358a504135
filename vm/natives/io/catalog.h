// The destroy hook of zub/io/Catalog for the class-hook table.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Writes the selected record back (as well as it can: nobody is left to
// tell of a failure) and closes the catalog of an instance that dies open.
void catalogDestroyHook(ObjHandle obj, int32_t isFinalize);
