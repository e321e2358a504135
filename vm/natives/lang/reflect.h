// Shared parts of the reflection natives: the Wrapper slot of a type letter
// and the check that a reference fits a type descriptor.
#pragma once
#include <cstdint>
#include <string>

#include "vm/classes/class_model.h"

// Word of a zub/reflect/Wrapper that holds a value of that type letter
// (2 for B C I S Z, 3 F, 4 L and [, 6 J, 8 D), 0 for anything else.
int wrapperSlot(uint32_t letter);
// Whether a reference (0 fits everything) may be stored where the type
// descriptor ("Lname;" or an array descriptor) is expected.
bool reflectValueFitsType(ObjHandle value, const std::string& descriptor);
// Whether the code behind the current reflective request (the first frame
// outside zub/reflect, java/lang/reflect and java/lang/Class) is a system
// class: only those may write final fields and use constructors that are
// not public.
bool reflectCallerIsSystem();
